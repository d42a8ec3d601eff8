#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// The single-shot timer of the device check. Every device-change notice
// restarts it, so a burst of notices leads to one check after the last one.
// The interface lets tests drive time by hand.
class DeviceCheckTimer
{
public:
    static constexpr int IntervalMs = 2048;

    virtual ~DeviceCheckTimer() = default;
    virtual void restart() = 0;
    virtual bool isActive() const = 0;

    std::function<void()> onTimeout;
};

class QtDeviceCheckTimer final : public DeviceCheckTimer
{
public:
    QtDeviceCheckTimer()
    {
        m_timer.setInterval(IntervalMs);
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (onTimeout)
                onTimeout();
        });
    }
    void restart() override { m_timer.start(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
