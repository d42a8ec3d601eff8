// GLib headers first: Qt's keyword macros would clash with their member names.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include "pointer_settings_gsettings.h"

#include <QDebug>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char *kSpeedKey = "speed";
constexpr const char *kDoubleClickKey = "double-click";

// GSettings falls back to its memory backend when no persistent one is
// installed; values written there vanish with the process.
bool keepsOnlyInMemory()
{
    GSettingsBackend *backend = g_settings_backend_get_default();
    const bool memory = std::strcmp(G_OBJECT_TYPE_NAME(backend), "GMemorySettingsBackend") == 0;
    g_object_unref(backend);
    const char *requested = std::getenv("GSETTINGS_BACKEND");
    return memory && !(requested && std::strcmp(requested, "memory") == 0);
}

} // namespace

std::unique_ptr<GnomeMouseSettings> GnomeMouseSettings::open(const char *schemaId)
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, schemaId, TRUE);
    if (!schema)
        return nullptr;
    const bool hasSpeed = g_settings_schema_has_key(schema, kSpeedKey);
    const bool hasDoubleClick = g_settings_schema_has_key(schema, kDoubleClickKey);
    if ((!hasSpeed && !hasDoubleClick) || keepsOnlyInMemory()) {
        g_settings_schema_unref(schema);
        return nullptr;
    }
    GSettings *settings = g_settings_new_full(schema, nullptr, nullptr);
    g_settings_schema_unref(schema);
    return std::unique_ptr<GnomeMouseSettings>(new GnomeMouseSettings(settings, hasSpeed, hasDoubleClick));
}

GnomeMouseSettings::GnomeMouseSettings(GSettings *settings, bool hasSpeed, bool hasDoubleClick)
    : m_settings(settings), m_hasSpeed(hasSpeed), m_hasDoubleClick(hasDoubleClick)
{
}

GnomeMouseSettings::~GnomeMouseSettings()
{
    g_settings_sync();
    g_object_unref(m_settings);
}

bool GnomeMouseSettings::setSpeed(double speed)
{
    if (!m_hasSpeed || !g_settings_is_writable(m_settings, kSpeedKey))
        return false;
    const bool written = g_settings_set_double(m_settings, kSpeedKey, speed);
    // A store that fails to commit reverts the value: read it back.
    g_settings_sync();
    return written && std::fabs(g_settings_get_double(m_settings, kSpeedKey) - speed) < 1e-9;
}

std::optional<double> GnomeMouseSettings::speed() const
{
    if (!m_hasSpeed)
        return std::nullopt;
    return g_settings_get_double(m_settings, kSpeedKey);
}

bool GnomeMouseSettings::setDoubleClick(int milliseconds)
{
    if (!m_hasDoubleClick || !g_settings_is_writable(m_settings, kDoubleClickKey))
        return false;
    const bool written = g_settings_set_int(m_settings, kDoubleClickKey, milliseconds);
    g_settings_sync();
    return written && g_settings_get_int(m_settings, kDoubleClickKey) == milliseconds;
}

std::optional<int> GnomeMouseSettings::doubleClick() const
{
    if (!m_hasDoubleClick)
        return std::nullopt;
    return g_settings_get_int(m_settings, kDoubleClickKey);
}
