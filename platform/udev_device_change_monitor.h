#pragma once

#include "device_change_monitor.h"

#include <QByteArray>
#include <QString>

struct udev;
struct udev_monitor;
class QSocketNotifier;

// Device notifications from the kernel through libudev: "add" and "remove"
// of the hidraw subsystem (the nodes hidapi opens).
//
// Without a udev daemon nothing is ever sent on the "udev" source, so that
// source is only used where the daemon's control socket exists; otherwise the
// monitor listens to the kernel's own notifications (which may come before
// the daemon has set a node's permissions).
class UdevDeviceChangeMonitor : public DeviceChangeMonitor
{
    Q_OBJECT
public:
    static constexpr const char *kUdevControlPath = "/run/udev/control";

    explicit UdevDeviceChangeMonitor(QObject *parent = nullptr,
                                     const QString &udevControlPath = QString::fromLatin1(kUdevControlPath),
                                     const QByteArray &subsystem = QByteArrayLiteral("hidraw"));
    ~UdevDeviceChangeMonitor() override;

    // "udev" when the daemon's control socket exists, else "kernel".
    static QByteArray sourceFor(const QString &udevControlPath);

    QByteArray source() const { return m_source; }
    bool isWatching() const { return m_notifier != nullptr; }

private:
    bool watch(const QByteArray &subsystem);
    void readNotifications();

    QByteArray m_source;
    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
};
