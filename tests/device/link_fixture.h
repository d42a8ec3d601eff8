#pragma once

// Shared set-up for the device link tests: a virtual mouse on its own
// backend, a device object wired to it, a sleeper that counts pauses instead
// of waiting, and an owner that records what reaches the user interface.

#include "device_entry.h"
#include "hid_owner.h"
#include "hid_thread.h"
#include "report_cipher.h"
#include "sleeper.h"
#include "virtual_mouse_backend.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

class CountingSleeper final : public Sleeper
{
public:
    void sleepMs(int milliseconds) override
    {
        std::lock_guard lock(m_mutex);
        m_sleeps.push_back(milliseconds);
    }
    std::vector<int> sleeps() const
    {
        std::lock_guard lock(m_mutex);
        return m_sleeps;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_sleeps.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_sleeps;
};

class RecordingOwner final : public HidOwner
{
public:
    QString family = QStringLiteral("553");
    bool gun = false;
    QStringList notices;
    QList<int> stages;
    int removals = 0;

    QString icType() const override { return family; }
    bool isGun() const override { return gun; }
    void showTrayNotice(const QString &title, const QString &text) override
    {
        notices << title + QLatin1Char('|') + text;
    }
    void dpiStageReported(int stage) override { stages << stage; }
    void deviceRemoved() override { ++removals; }
};

struct LinkFixture
{
    explicit LinkFixture(const VirtualMouseConfig &config)
        : mouse(backend.addMouse(config)), hid(&backend)
    {
        owner.family = config.family;
        hid.setOwner(&owner);
        hid.setSleeper(&sleeper);
        QList<DeviceEntry> table{config.toDeviceEntry()};
        lookupInterfaces(backend, table);
        hid.setDeviceTable(table);
    }

    // Makes entry 0 current (as an accepting handshake does) and forgets
    // the handshake's traffic and pauses.
    bool connect()
    {
        const bool accepted = hid.chkDeviceIsEnCode(0);
        mouse->clearTraffic();
        sleeper.clear();
        return accepted;
    }

    QList<TrafficRecord> sentToDevice() const
    {
        QList<TrafficRecord> sent;
        for (const TrafficRecord &record : mouse->traffic())
            if (record.direction == TrafficDirection::HostToDevice)
                sent << record;
        return sent;
    }

    VirtualMouseBackend backend;
    std::shared_ptr<VirtualMouse> mouse;
    CountingSleeper sleeper;
    RecordingOwner owner;
    Hid_Thread hid;
};

inline VirtualMouseConfig mouseConfig(const QString &family, bool encoded, int reportLength,
                                      const QString &sCode = QStringLiteral("371592"))
{
    VirtualMouseConfig config;
    config.family = family;
    config.isEncode = encoded;
    config.reportLength = reportLength;
    config.sCode = sCode;
    return config;
}

// The command report as it must appear on the wire: the plain bytes with the
// checksum, enciphered with the device's code when the device is encoded.
inline QByteArray wireCommand(const QByteArray &plainEight, bool encoded, const QString &sCode)
{
    QByteArray report(1, '\0');
    report += plainEight;
    if (encoded) {
        CipherKey key{};
        loadCipherKey(key, sCode);
        encipherBlock(reinterpret_cast<uchar *>(report.data()) + 1, key.data());
    }
    return report;
}
