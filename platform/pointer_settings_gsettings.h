#pragma once

#include <memory>
#include <optional>

struct _GSettings;
struct GioLibrary;

// The desktop's mouse settings in GSettings ("speed" and "double-click" of
// the schema "org.gnome.desktop.peripherals.mouse").
class GnomeMouseSettings
{
public:
    static constexpr const char *kSchemaId = "org.gnome.desktop.peripherals.mouse";

    // Null when the schema is not installed (it is looked up first: opening
    // a missing schema would abort the process), when it lacks both keys, or
    // when GSettings would only keep the values in this process's memory
    // without having been asked to (no desktop store to change).
    static std::unique_ptr<GnomeMouseSettings> open(const char *schemaId = kSchemaId);
    ~GnomeMouseSettings();
    GnomeMouseSettings(const GnomeMouseSettings &) = delete;
    GnomeMouseSettings &operator=(const GnomeMouseSettings &) = delete;

    bool hasSpeed() const { return m_hasSpeed; }
    bool hasDoubleClick() const { return m_hasDoubleClick; }

    // -1..1; false when the key is missing or not writable.
    bool setSpeed(double speed);
    std::optional<double> speed() const;
    bool setDoubleClick(int milliseconds);
    std::optional<int> doubleClick() const;

private:
    GnomeMouseSettings(const GioLibrary &gio, _GSettings *settings, bool hasSpeed, bool hasDoubleClick);

    const GioLibrary &m_gio;
    _GSettings *m_settings;
    bool m_hasSpeed;
    bool m_hasDoubleClick;
};
