// GLib headers first: Qt's keyword macros would clash with their member names.
#include "gio_library.h"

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
bool keepsOnlyInMemory(const GioLibrary &gio)
{
    // The default backend comes back with a reference of its own, which is released once its type
    // name has been read.
    GSettingsBackend *backend = gio.settingsBackendGetDefault();
    const GType type = reinterpret_cast<GTypeInstance *>(backend)->g_class->g_type;
    const bool memory = std::strcmp(gio.typeName(type), "GMemorySettingsBackend") == 0;
    gio.objectUnref(backend);
    const char *requested = std::getenv("GSETTINGS_BACKEND");
    // A memory store counts only as a fallback: when GSETTINGS_BACKEND=memory is asked for
    // explicitly, keeping values in memory is what was wanted.
    return memory && !(requested && std::strcmp(requested, "memory") == 0);
}

} // namespace

std::unique_ptr<GnomeMouseSettings> GnomeMouseSettings::open(const char *schemaId)
{
    const GioLibrary *gio = GioLibrary::get();
    if (!gio)
        return nullptr;
    GSettingsSchemaSource *source = gio->schemaSourceGetDefault();
    if (!source)
        return nullptr;
    // Looking the schema up first, recursively through parent sources, lets a missing schema give
    // null instead of failing later.
    GSettingsSchema *schema = gio->schemaSourceLookup(source, schemaId, TRUE);
    if (!schema)
        return nullptr;
    const bool hasSpeed = gio->schemaHasKey(schema, kSpeedKey);
    const bool hasDoubleClick = gio->schemaHasKey(schema, kDoubleClickKey);
    // Either key is enough; for the missing one, the getter returns nothing and the setter false.
    if ((!hasSpeed && !hasDoubleClick) || keepsOnlyInMemory(*gio)) {
        gio->schemaUnref(schema);
        return nullptr;
    }
    // A null backend and path mean the default backend at the schema's own path; the schema
    // reference is dropped once the settings object exists.
    GSettings *settings = gio->settingsNewFull(schema, nullptr, nullptr);
    gio->schemaUnref(schema);
    return std::unique_ptr<GnomeMouseSettings>(new GnomeMouseSettings(*gio, settings, hasSpeed, hasDoubleClick));
}

GnomeMouseSettings::GnomeMouseSettings(const GioLibrary &gio, GSettings *settings, bool hasSpeed,
                                       bool hasDoubleClick)
    : m_gio(gio), m_settings(settings), m_hasSpeed(hasSpeed), m_hasDoubleClick(hasDoubleClick)
{
}

GnomeMouseSettings::~GnomeMouseSettings()
{
    // Flushes any writes still pending before the settings object is released.
    m_gio.settingsSync();
    m_gio.objectUnref(m_settings);
}

bool GnomeMouseSettings::setSpeed(double speed)
{
    // A locked key is refused before anything is written.
    if (!m_hasSpeed || !m_gio.settingsIsWritable(m_settings, kSpeedKey))
        return false;
    const bool written = m_gio.settingsSetDouble(m_settings, kSpeedKey, speed);
    // A store that fails to commit reverts the value: read it back.
    m_gio.settingsSync();
    // A double need not come back bit for bit, so the read-back is compared within a small
    // tolerance.
    return written && std::fabs(m_gio.settingsGetDouble(m_settings, kSpeedKey) - speed) < 1e-9;
}

std::optional<double> GnomeMouseSettings::speed() const
{
    if (!m_hasSpeed)
        return std::nullopt;
    // Reads the store even when the key is not writable, so a locked value still shows.
    return m_gio.settingsGetDouble(m_settings, kSpeedKey);
}

bool GnomeMouseSettings::setDoubleClick(int milliseconds)
{
    if (!m_hasDoubleClick || !m_gio.settingsIsWritable(m_settings, kDoubleClickKey))
        return false;
    const bool written = m_gio.settingsSetInt(m_settings, kDoubleClickKey, milliseconds);
    m_gio.settingsSync();
    // Integers are compared exactly after the sync, so a write the store reverted shows as false.
    return written && m_gio.settingsGetInt(m_settings, kDoubleClickKey) == milliseconds;
}

std::optional<int> GnomeMouseSettings::doubleClick() const
{
    if (!m_hasDoubleClick)
        return std::nullopt;
    return m_gio.settingsGetInt(m_settings, kDoubleClickKey);
}
