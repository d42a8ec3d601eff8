// Upload benchmark: runs every upload kind of both command sets against the
// virtual mouse with the real protocol pauses and prints, per kind, the wall
// time, the protocol floor (the sum of the pauses the protocol requires) and
// their ratio, plus the longest stall of the event loop during the upload
// and how often the loop stalls over 50 ms, against the idle loop.
// Finally the CPU use of an idle process whose event listener runs, over 10 s.

#include "bench_rig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// The longest gap between ticks of a 1 ms timer while it runs: how long the
// event loop was kept from running. A gap has two causes: this thread kept
// outside its event loop (what the program controls), and the machine not
// running the process at all (other processes, or a virtual machine's host
// taking its CPU). To tell them apart, every watch also counts its gaps over
// 50 ms into a tally of its kind (idle or upload): uploads that stall the
// loop show more such gaps per second than the idle loop on the same machine.
struct GapTally
{
    qint64 longGaps = 0;
    double seconds = 0;
    double perMinute() const { return seconds > 0 ? 60.0 * double(longGaps) / seconds : 0.0; }
};
GapTally g_idleGaps;
GapTally g_uploadGaps;

class StallWatch
{
public:
    explicit StallWatch(GapTally &tally) : m_tally(tally)
    {
        m_ticker.setInterval(1);
        m_ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_ticker.start();
    }
    // Stops the watch; returns the time since the start in nanoseconds.
    qint64 stop()
    {
        const qint64 elapsed = m_clock.nsecsElapsed();
        m_ticker.stop();
        note(elapsed - m_lastTick);
        m_tally.seconds += elapsed / 1e9;
        return elapsed;
    }
    double longestStallMs() const { return m_longest / 1e6; }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        note(now - m_lastTick);
        m_lastTick = now;
    }
    void note(qint64 gap)
    {
        m_longest = std::max(m_longest, gap);
        if (gap > 50'000'000)
            ++m_tally.longGaps;
    }

    GapTally &m_tally;
    QElapsedTimer m_clock;
    QTimer m_ticker;
    qint64 m_lastTick = 0;
    qint64 m_longest = 0;
};

uchar g_block[128] = {};

void measure(const char *name, const QString &family, int reportLength,
             const std::function<void(Hid_Thread &)> &upload)
{
    BenchRig rig(family, reportLength);
    rig.sleeper.takeTotal();
    StallWatch watch(g_uploadGaps);
    upload(rig.hid);
    const qint64 wallNs = watch.stop();
    const qint64 floorMs = rig.sleeper.takeTotal();
    std::printf("%-34s rl%-3d %9.1f %9lld %7.3f %9.1f\n", name, reportLength, wallNs / 1e6,
                static_cast<long long>(floorMs), floorMs ? (wallNs / 1e6) / floorMs : 0.0,
                watch.longestStallMs());
    std::fflush(stdout);
}

// The same stall measurement with nothing but the event loop running, for
// as long as the uploads of one report length take: what this machine's
// scheduling alone does to a 1 ms timer.
void baselineStall(int milliseconds)
{
    StallWatch watch(g_idleGaps);
    // A real idle wait (processEvents with a time limit would spin).
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    watch.stop();
    std::printf("%-34s %-5s %9.1f %9s %7s %9.1f\n", "(idle event loop, no upload)", "",
                double(milliseconds), "-", "-", watch.longestStallMs());
}

using KeyMatrixUpload = void (Hid_Thread::*)(uchar *, uchar);
using MacroUpload = void (Hid_Thread::*)(uchar, uchar *);

// The four key matrices and twelve macros that start a full profile upload.
void keysAndMacros(Hid_Thread &h, KeyMatrixUpload keyMatrix, MacroUpload macro)
{
    for (uchar m = 1; m <= 4; ++m)
        (h.*keyMatrix)(g_block, m);
    for (uchar id = 1; id <= 12; ++id)
        (h.*macro)(id, g_block);
}

void full553(Hid_Thread &h)
{
    keysAndMacros(h, &Hid_Thread::hid553_12H_SetKeyMatrix, &Hid_Thread::hid553_13H_SetMacroKey);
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
    keysAndMacros(h, &Hid_Thread::hid560_0DH_SetKeyMatrix, &Hid_Thread::hid560_0FH_SetMacroKey);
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
    BenchRig rig(QStringLiteral("553"), 32);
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
    baselineStall(quick ? 2000 : 10000);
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
    baselineStall(quick ? 2000 : 10000);
    std::printf("event-loop gaps over 50 ms: idle %.1f per minute (%lld in %.1f s), uploads %.1f per minute "
                "(%lld in %.1f s)\n",
                g_idleGaps.perMinute(), static_cast<long long>(g_idleGaps.longGaps), g_idleGaps.seconds,
                g_uploadGaps.perMinute(), static_cast<long long>(g_uploadGaps.longGaps), g_uploadGaps.seconds);
    if (!quick)
        idleListenerCpu();
    return 0;
}
