#pragma once

#include <QString>
#include <memory>

class TrafficLoggingBackend;
class VirtualMouse;
class VirtualMouseBackend;
class VirtualMouseControl;

// Attaches a virtual mouse (--demo) so the program can be tried without the
// hardware. The mouse is built from the first entry of the installed device
// table and found through the normal connection watch. The demo keeps its
// own copy of the data tree ("demo-553/" or "demo-560/" beside the real
// one), so trying things never changes the user's real profiles, and the
// copy names the demo's controller family.
class DemoMode
{
public:
    explicit DemoMode(const QString &family);
    ~DemoMode();

    // Prepares the demo data folder below `dataFolder` and returns it.
    QString prepareDataFolder(const QString &dataFolder);

    // Creates the virtual mouse and makes it the HID backend of the program.
    // Call with the demo data folder current.
    bool attach();

    VirtualMouseBackend *backend() const { return m_backend.get(); }
    QString controlPipe() const;

private:
    QString m_family;
    std::unique_ptr<VirtualMouseBackend> m_backend;
    std::shared_ptr<VirtualMouse> m_mouse;
    std::unique_ptr<VirtualMouseControl> m_control;
};

// Logs every report and enumerated interface (--log-traffic) by putting a
// logging layer in front of the program's HID backend.
class TrafficLog
{
public:
    TrafficLog();
    ~TrafficLog();

private:
    std::unique_ptr<TrafficLoggingBackend> m_logging;
};
