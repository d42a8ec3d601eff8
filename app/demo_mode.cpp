/*
 * Sets up demo mode and traffic logging by swapping the program-wide default HID backend. DemoMode
 * seeds a separate data tree per controller family and writes the family into its configuration.
 * Its attach builds a virtual mouse from the first device table entry, installs that backend as
 * the default and opens a control pipe for it. TrafficLog wraps whatever backend is the default
 * when it is built in a logging layer and installs that layer. Both set the default to null when
 * destroyed.
 */
#include "demo_mode.h"

#include "data_location.h"
#include "device_table_file.h"
#include "device/device_entry.h"
#include "device/hid_backend.h"
#include "device/traffic_logging_backend.h"
#include "device/virtual_mouse.h"
#include "device/virtual_mouse_backend.h"
#include "device/virtual_mouse_control.h"
#include "store/settings_save.h"

#include <QDebug>
#include <QDir>
#include <QSettings>

DemoMode::DemoMode(const QString &family)
    : m_family(family)
{
}

DemoMode::~DemoMode()
{
    // The control holds a reference to the backend, so it goes first. The default is cleared here,
    // in the body, before m_backend is freed, so the default never points at a freed backend; it
    // is cleared only if attach installed one.
    m_control.reset();
    if (m_backend)
        setDefaultHidBackend(nullptr);
}

QString DemoMode::prepareDataFolder(const QString &dataFolder)
{
    const QString demoFolder = dataFolder + QStringLiteral("/demo-") + m_family;
    // When seeding fails, the real data folder is returned, and the demo then runs on it.
    if (!DataLocation::seedUserTree(dataFolder + QStringLiteral("/modules"), demoFolder + QStringLiteral("/modules"))) {
        qWarning() << "demo: could not prepare" << demoFolder << "- using" << dataFolder;
        return dataFolder;
    }
    // A failed edit only warns; the seeded folder is still used with whatever family its
    // configuration holds.
    const bool familySet = editSettingsFile(demoFolder + QStringLiteral("/modules/setting/apConfig.bin"),
                                            QStringLiteral("demo configuration"), nullptr,
                                            [&](QSettings &config) { config.setValue(QStringLiteral("mouse/icType"), m_family); });
    if (!familySet)
        qWarning() << "demo: the mouse family" << m_family << "is not in the demo configuration";
    return demoFolder;
}

bool DemoMode::attach()
{
    const QList<DeviceEntry> table = loadDeviceTable();
    if (table.isEmpty()) {
        qWarning() << "demo: the device table is empty; no virtual mouse attached";
        return false;
    }
    m_backend = std::make_unique<VirtualMouseBackend>();
    // constFirst relies on the emptiness check above.
    m_mouse = m_backend->addMouse(VirtualMouseConfig::fromDeviceEntry(table.constFirst(), m_family));
    // Nobody reads the mouse's own record of its traffic here (--log-traffic
    // logs it as it goes): keeping it would only grow, e.g. under a stream
    // of commands through the control pipe.
    m_mouse->setTrafficRecording(false);
    setDefaultHidBackend(m_backend.get());
    m_control = std::make_unique<VirtualMouseControl>(*m_backend, m_mouse, VirtualMouseControl::defaultPipePath());
    qInfo("demo: virtual %s mouse attached; control it with: echo \"dpi 3\" > %s (also: unplug, plug)",
          qPrintable(m_family), qPrintable(m_control->pipePath()));
    return true;
}

QString DemoMode::controlPipe() const
{
    return m_control ? m_control->pipePath() : QString();
}

TrafficLog::TrafficLog()
    : m_logging(std::make_unique<TrafficLoggingBackend>(defaultHidBackend()))
{
    // m_logging was built around the previous default before it replaces it; the destructor sets
    // null rather than restoring that backend.
    setDefaultHidBackend(m_logging.get());
}

TrafficLog::~TrafficLog()
{
    setDefaultHidBackend(nullptr);
}
