/*
 * Turns libudev netlink events of one subsystem into deviceChanged signals. The constructor picks
 * the source from whether the control path exists. watch then builds the udev context, a monitor
 * filtered to the subsystem, and a socket notifier on the monitor's descriptor. When any step
 * fails, no notifier exists and isWatching is false. Each time the descriptor becomes readable,
 * readNotifications drains the queue.
 */
#include "udev_device_change_monitor.h"

#include <QDebug>
#include <QFileInfo>
#include <QSocketNotifier>

#include <libudev.h>

#include <cstring>

UdevDeviceChangeMonitor::UdevDeviceChangeMonitor(QObject *parent, const QString &udevControlPath,
                                                 const QByteArray &subsystem)
    : DeviceChangeMonitor(parent)
    , m_source(sourceFor(udevControlPath))
{
    if (!watch(subsystem))
        qDebug("device change notifications unavailable (%s source, %s subsystem); devices are "
               "found at start only", m_source.constData(), subsystem.constData());
}

UdevDeviceChangeMonitor::~UdevDeviceChangeMonitor()
{
    // The notifier is deleted first, so nothing watches the descriptor once the monitor that owns
    // it is unreferenced; handles left behind by a watch that failed midway are freed here too.
    delete m_notifier;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

QByteArray UdevDeviceChangeMonitor::sourceFor(const QString &udevControlPath)
{
    return QFileInfo::exists(udevControlPath) ? QByteArrayLiteral("udev") : QByteArrayLiteral("kernel");
}

bool UdevDeviceChangeMonitor::watch(const QByteArray &subsystem)
{
    m_udev = udev_new();
    if (!m_udev)
        return false;
    m_monitor = udev_monitor_new_from_netlink(m_udev, m_source.constData());
    if (!m_monitor)
        return false;
    if (udev_monitor_filter_add_match_subsystem_devtype(m_monitor, subsystem.constData(), nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor) < 0)
        return false;
    const int fd = udev_monitor_get_fd(m_monitor);
    if (fd < 0)
        return false;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UdevDeviceChangeMonitor::readNotifications);
    return true;
}

void UdevDeviceChangeMonitor::readNotifications()
{
    // The socket does not block: read everything that is queued.
    while (udev_device *device = udev_monitor_receive_device(m_monitor)) {
        const char *action = udev_device_get_action(device);
        // Only add and remove count; change, bind and any other action, or a device with no action
        // at all, is dropped after being unreferenced.
        const bool attachedOrRemoved =
            action && (std::strcmp(action, "add") == 0 || std::strcmp(action, "remove") == 0);
        udev_device_unref(device);
        if (attachedOrRemoved)
            emit deviceChanged();
    }
}
