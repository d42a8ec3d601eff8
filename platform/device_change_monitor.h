#pragma once

#include <QObject>

// Tells when a HID device was attached or removed. The main widget restarts
// its device-check timer on every notice while no event listener runs.
class DeviceChangeMonitor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~DeviceChangeMonitor() override;

signals:
    void deviceChanged();
};

// The platform's monitor, already watching. When the system offers no
// notifications it still returns a monitor (that never signals) and says so
// in a debug line.
DeviceChangeMonitor *createDeviceChangeMonitor(QObject *parent = nullptr);
