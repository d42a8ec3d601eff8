// Upload benchmark: runs every upload kind of both command sets against the
// virtual mouse with the real protocol pauses and prints, per kind, the wall
// time, the protocol floor (the sum of the pauses the protocol requires) and
// their ratio, plus the longest stall of the event loop during the upload.
// Finally the CPU use of an idle process whose event listener runs, over 10 s.

#include "device_entry.h"
#include "hid_owner.h"
#include "hid_thread.h"
#include "sleeper.h"
#include "virtual_mouse_backend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>

namespace {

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
    qint64 takeTotal()
    {
        std::lock_guard lock(m_mutex);
        const qint64 total = m_total;
        m_total = 0;
        return total;
    }

private:
    std::mutex m_mutex;
    qint64 m_total = 0;
};

class QuietOwner final : public HidOwner
{
public:
    QString family;
    QString icType() const override { return family; }
    bool isGun() const override { return false; }
    void showTrayNotice(const QString &, const QString &) override {}
    void dpiStageReported(int) override {}
    void deviceRemoved() override {}
};

struct Rig
{
    Rig(const QString &family, int reportLength)
        : hid(&backend)
    {
        VirtualMouseConfig config;
        config.family = family;
        config.isEncode = true;
        config.reportLength = reportLength;
        mouse = backend.addMouse(config);
        owner.family = family;
        hid.setOwner(&owner);
        DeviceEntry entry;
        entry.vid = config.vid;
        entry.pid = config.pid;
        entry.usagePage = config.usagePage;
        entry.usage = config.usage;
        entry.usagePage2 = config.usagePage2;
        entry.usage2 = config.usage2;
        entry.reportLength = reportLength;
        entry.isEncode = true;
        QList<DeviceEntry> table{entry};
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

uchar g_block[128] = {};

void measure(const char *name, const QString &family, int reportLength,
             const std::function<void(Hid_Thread &)> &upload)
{
    Rig rig(family, reportLength);
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QElapsedTimer clock;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });
    rig.sleeper.takeTotal();
    clock.start();
    ticker.start();
    upload(rig.hid);
    const qint64 wallNs = clock.nsecsElapsed();
    ticker.stop();
    longestStall = std::max(longestStall, wallNs - lastTick);
    const qint64 floorMs = rig.sleeper.takeTotal();
    std::printf("%-34s rl%-3d %9.1f %9lld %7.3f %9.1f\n", name, reportLength, wallNs / 1e6,
                static_cast<long long>(floorMs), floorMs ? (wallNs / 1e6) / floorMs : 0.0,
                longestStall / 1e6);
    std::fflush(stdout);
}

// The same stall measurement with nothing but the event loop running for the
// length of a profile image upload: the scheduling noise of this machine.
void baselineStall()
{
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QElapsedTimer clock;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });
    clock.start();
    ticker.start();
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 736)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    std::printf("%-34s %-5s %9.1f %9s %7s %9.1f\n", "(idle event loop, no upload)", "", 736.0, "-",
                "-", longestStall / 1e6);
}

void full553(Hid_Thread &h)
{
    for (uchar m = 1; m <= 4; ++m)
        h.hid553_12H_SetKeyMatrix(g_block, m);
    for (uchar id = 1; id <= 12; ++id)
        h.hid553_13H_SetMacroKey(id, g_block);
    for (uchar s = 0; s < 8; ++s)
        h.hid553_11H_SetDPISet(s, g_block);
    h.hid553_01H_SetReportRate(3);
    h.hid553_0BH_SetCurrentDPI(2);
    h.hid553_0DH_SetRGBLedEffect(1, 2, 3);
    h.hid553_10H_SetLED8StageColor(0, g_block);
    h.hid553_02H_SetCurrentKeyMatrix(1);
}

void full560(Hid_Thread &h)
{
    for (uchar m = 1; m <= 4; ++m)
        h.hid560_0DH_SetKeyMatrix(g_block, m);
    for (uchar id = 1; id <= 12; ++id)
        h.hid560_0FH_SetMacroKey(id, g_block);
    for (uchar p = 0; p < 5; ++p)
        h.hid560_0CH_setProfile(g_block, p);
    h.hid560_03H_SetReportRate(3);
    h.hid560_04H_SetCurrentDPI(2);
    h.hid560_02H_SetCurrentProfile(1);
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void idleListenerCpu()
{
    Rig rig(QStringLiteral("553"), 32);
    rig.hid.startListener(0);
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(10000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    const double cpu = processCpuSeconds() - cpuBefore;
    const double seconds = wall.nsecsElapsed() / 1e9;
    std::printf("\nidle with event listener: %.3f s CPU over %.1f s = %.3f %% of one core\n", cpu,
                seconds, 100.0 * cpu / seconds);
    rig.hid.stopListener();
    rig.hid.waitForListener();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    for (int i = 0; i < 128; ++i)
        g_block[i] = uchar(i * 3);

    std::printf("%-34s %-5s %9s %9s %7s %9s\n", "upload", "len", "wall ms", "floor ms", "ratio",
                "stall ms");
    baselineStall();
    for (int rl : {32, 64}) {
        measure("553 12H key matrix", "553", rl, [](Hid_Thread &h) { h.hid553_12H_SetKeyMatrix(g_block, 1); });
        measure("553 13H macro", "553", rl, [](Hid_Thread &h) { h.hid553_13H_SetMacroKey(1, g_block); });
        measure("553 11H DPI stage", "553", rl, [](Hid_Thread &h) { h.hid553_11H_SetDPISet(1, g_block); });
        measure("553 10H LED stage colours", "553", rl, [](Hid_Thread &h) { h.hid553_10H_SetLED8StageColor(0, g_block); });
        measure("553 01H report rate", "553", rl, [](Hid_Thread &h) { h.hid553_01H_SetReportRate(2); });
        measure("553 03H option bytes", "553", rl, [](Hid_Thread &h) { h.hid553_03H_SetKeyboardoption(1, 2, 3, 4); });
        measure("560 0CH profile image", "560", rl, [](Hid_Thread &h) { h.hid560_0CH_setProfile(g_block, 1); });
        measure("560 0DH key matrix", "560", rl, [](Hid_Thread &h) { h.hid560_0DH_SetKeyMatrix(g_block, 1); });
        measure("560 0FH macro", "560", rl, [](Hid_Thread &h) { h.hid560_0FH_SetMacroKey(1, g_block); });
        measure("560 03H report rate (4 writes)", "560", rl, [](Hid_Thread &h) { h.hid560_03H_SetReportRate(2); });
        if (!quick) {
            measure("553 full profile upload", "553", rl, full553);
            measure("560 full profile upload", "560", rl, full560);
        }
    }
    if (!quick)
        idleListenerCpu();
    return 0;
}
