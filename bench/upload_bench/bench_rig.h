#pragma once

// What the upload benchmarks measure against: an encoded virtual mouse of one
// family on its own backend, a device object that has accepted it, and a
// sleeper that waits for real while adding up the pauses the protocol asks for.

#include "hid_owner.h"
#include "hid_thread.h"
#include "sleeper.h"
#include "virtual_mouse_backend.h"

#include <memory>
#include <mutex>
#include <utility>

// Sleeps for real and adds up what the protocol asked for.
class FloorSleeper final : public Sleeper
{
public:
    void sleepMs(int milliseconds) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_total += milliseconds;
        }
        threadSleeper().sleepMs(milliseconds);
    }
    // The pauses asked for since the last call, in milliseconds.
    qint64 takeTotal()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_total, 0);
    }

private:
    std::mutex m_mutex;
    qint64 m_total = 0;
};

// An owner that answers the family and gun flag and ignores every report.
class QuietOwner final : public HidOwner
{
public:
    QuietOwner(const QString &family, bool gun) : m_family(family), m_gun(gun) {}
    QString icType() const override { return m_family; }
    bool isGun() const override { return m_gun; }
    void showTrayNotice(const QString &, const QString &) override {}
    void dpiStageReported(int) override {}
    void deviceRemoved() override {}

private:
    QString m_family;
    bool m_gun;
};

enum class BenchMouse { Plain, Gun };

struct BenchRig
{
    BenchRig(const QString &family, int reportLength, BenchMouse kind = BenchMouse::Plain)
        : owner(family, kind == BenchMouse::Gun), hid(&backend)
    {
        VirtualMouseConfig config;
        config.family = family;
        config.isEncode = true;
        config.reportLength = reportLength;
        mouse = backend.addMouse(config);
        hid.setOwner(&owner);
        QList<DeviceEntry> table{config.toDeviceEntry()};
        lookupInterfaces(backend, table);
        hid.setDeviceTable(table);
        hid.chkDeviceIsEnCode(0);
        hid.setSleeper(&sleeper);
    }

    VirtualMouseBackend backend;
    std::shared_ptr<VirtualMouse> mouse;
    QuietOwner owner;
    FloorSleeper sleeper;
    Hid_Thread hid;
};
