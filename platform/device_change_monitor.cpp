#include "device_change_monitor.h"

#include "udev_device_change_monitor.h"

DeviceChangeMonitor::~DeviceChangeMonitor() = default;

DeviceChangeMonitor *createDeviceChangeMonitor(QObject *parent)
{
    return new UdevDeviceChangeMonitor(parent);
}
