// Upload benchmark: runs every upload kind of both command sets against the
// virtual mouse with the real protocol pauses and prints, per kind, the wall
// time, the protocol floor (the sum of the pauses the protocol requires) and
// their ratio, plus the longest stall of the event loop during the upload,
// as seen and as the program's own share (without the spans in which the
// machine took the CPU away), and how often the loop stalls over 50 ms,
// against the idle loop.
// Finally the CPU use of an idle process whose event listener runs, over 10 s.

#include "bench_rig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

using SteadyClock = std::chrono::steady_clock;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch()).count();
}

// The spans in which the event loop's CPU ran nothing at all. A virtual
// machine's host stops a virtual CPU for tens of milliseconds at a time; the
// event loop's thread then stands still without the program being at fault.
// The watched thread and a monitor thread are pinned to the same CPU; the
// monitor sleeps 1 ms at a time and notes every wake-up that came more than
// 10 ms late as a span in which the CPU was taken away. While the watched
// thread itself is busy the monitor still runs (the scheduler lets a waking
// sleeper in within a few milliseconds), so a stall of the program's own is
// not mistaken for one of the host; shorter stops are left in the figures.
class CpuStopMonitor
{
public:
    CpuStopMonitor()
    {
#ifdef __linux__
        const int cpu = sched_getcpu();
        m_pinned = cpu >= 0 && sched_getaffinity(0, sizeof m_oldMask, &m_oldMask) == 0;
        if (m_pinned) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            m_pinned = sched_setaffinity(0, sizeof one, &one) == 0;
        }
        if (m_pinned)
            m_thread = std::thread([this] { watch(); });
#endif
    }
    ~CpuStopMonitor() { finish(); }

    // Ends the watch: after it every stop of the watched span is noted (a
    // stop is noted only when the monitor wakes after it, which may be just
    // after the watched thread woke) and the calling thread runs where it
    // ran before.
    void finish()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
#ifdef __linux__
        if (m_pinned && !m_restored)
            sched_setaffinity(0, sizeof m_oldMask, &m_oldMask);
        m_restored = true;
#endif
    }
    CpuStopMonitor(const CpuStopMonitor &) = delete;
    CpuStopMonitor &operator=(const CpuStopMonitor &) = delete;

    bool active() const { return m_pinned; }

    // How much of [from, to] (steady clock, ns) fell in noted stops.
    qint64 stoppedWithin(qint64 from, qint64 to)
    {
        std::lock_guard lock(m_mutex);
        qint64 total = 0;
        for (const auto &[a, b] : m_stops)
            total += std::max<qint64>(0, std::min(b, to) - std::max(a, from));
        return total;
    }

private:
    void watch()
    {
        // The monitor thread inherits the pinned affinity of its creator.
        qint64 last = nowNs();
        while (m_running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const qint64 now = nowNs();
            if (now - last > 11'000'000) {
                std::lock_guard lock(m_mutex);
                m_stops.emplace_back(last + 1'000'000, now);
            }
            last = now;
        }
    }

#ifdef __linux__
    cpu_set_t m_oldMask{};
    bool m_restored = false;
#endif
    bool m_pinned = false;
    std::atomic<bool> m_running{true};
    std::mutex m_mutex;
    std::vector<std::pair<qint64, qint64>> m_stops;
    std::thread m_thread;
};

// The longest gap between ticks of a 1 ms timer while it runs: how long the
// event loop was kept from running. A gap has two causes: this thread kept
// outside its event loop (what the program controls), and the machine not
// running the process at all (other processes, or a virtual machine's host
// taking its CPU). Every gap is therefore measured twice: as seen, and
// without the spans in which the CPU stop monitor saw its CPU taken away
// (the program's own share). Each watch also counts its gaps over 50 ms into
// a tally of its kind (idle or upload): uploads that stall the loop show more
// such gaps per second than the idle loop on the same machine.
struct GapTally
{
    qint64 longGaps = 0;
    qint64 longOwnGaps = 0;
    double seconds = 0;
    double perMinute() const { return seconds > 0 ? 60.0 * double(longGaps) / seconds : 0.0; }
};
GapTally g_idleGaps;
GapTally g_uploadGaps;
GapTally g_calibrationGaps;

class StallWatch
{
public:
    explicit StallWatch(GapTally &tally) : m_tally(tally)
    {
        m_ticker.setInterval(1);
        m_ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { tick(); });
        m_start = m_lastTick = nowNs();
        m_ticker.start();
    }
    // Stops the watch; returns the time since the start in nanoseconds.
    qint64 stop()
    {
        const qint64 now = nowNs();
        m_ticker.stop();
        note(m_lastTick, now);
        m_monitor.finish();
        for (const auto &[from, to] : m_gaps) {
            const qint64 own = (to - from) - m_monitor.stoppedWithin(from, to);
            m_longestOwn = std::max(m_longestOwn, own);
            if (own > 50'000'000)
                ++m_tally.longOwnGaps;
        }
        m_tally.seconds += double(now - m_start) / 1e9;
        return now - m_start;
    }
    double longestStallMs() const { return double(m_longest) / 1e6; }
    // The longest stall without the spans in which the CPU was taken away.
    double longestOwnStallMs() const { return double(m_longestOwn) / 1e6; }
    bool tellsCpuStops() const { return m_monitor.active(); }

private:
    void tick()
    {
        const qint64 now = nowNs();
        note(m_lastTick, now);
        m_lastTick = now;
    }
    void note(qint64 from, qint64 to)
    {
        const qint64 gap = to - from;
        m_longest = std::max(m_longest, gap);
        if (gap > 50'000'000)
            ++m_tally.longGaps;
        // Their own shares are worked out when the watch stops.
        m_gaps.emplace_back(from, to);
    }

    GapTally &m_tally;
    CpuStopMonitor m_monitor;
    QTimer m_ticker;
    qint64 m_start = 0;
    qint64 m_lastTick = 0;
    qint64 m_longest = 0;
    qint64 m_longestOwn = 0;
    std::vector<std::pair<qint64, qint64>> m_gaps;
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
    std::printf("%-34s rl%-3d %9.1f %9lld %7.3f %9.1f %9.1f\n", name, reportLength, wallNs / 1e6,
                static_cast<long long>(floorMs), floorMs ? (wallNs / 1e6) / floorMs : 0.0,
                watch.longestStallMs(), watch.longestOwnStallMs());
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
    std::printf("%-34s %-5s %9.1f %9s %7s %9.1f %9.1f\n", "(idle event loop, no upload)", "",
                double(milliseconds), "-", "-", watch.longestStallMs(), watch.longestOwnStallMs());
}

// Proof that the CPU stop monitor does not hide the program's own stalls:
// the event loop's thread busy for 80 ms must show a stall of its own of
// about 80 ms.
void calibrationStall()
{
    constexpr qint64 busyNs = 80'000'000;
    StallWatch watch(g_calibrationGaps);
    QEventLoop loop;
    QTimer::singleShot(20, Qt::PreciseTimer, &loop, [] {
        const qint64 start = nowNs();
        volatile unsigned spin = 0;
        while (nowNs() - start < busyNs)
            spin = spin + 1;
    });
    QTimer::singleShot(200, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    watch.stop();
    if (!watch.tellsCpuStops())
        std::printf("(no CPU stop monitor on this system: own stalls are the stalls as seen)\n");
    std::printf("%-34s %-5s %9.1f %9s %7s %9.1f %9.1f\n", "(event loop busy 80 ms on purpose)", "",
                200.0, "-", "-", watch.longestStallMs(), watch.longestOwnStallMs());
}

QByteArray block()
{
    return QByteArray(reinterpret_cast<const char *>(g_block), int(sizeof g_block));
}

// The four key matrices and twelve macros that start a full profile upload.
void keysAndMacros(Hid_Thread &h, const CommandSpec &keyMatrix, const CommandSpec &macro)
{
    for (uchar m = 1; m <= 4; ++m)
        h.run(keyMatrix, {m}, block());
    for (uchar id = 1; id <= 12; ++id)
        h.run(macro, {id}, block());
}

void full553(Hid_Thread &h)
{
    keysAndMacros(h, Commands553::SetKeyMatrix, Commands553::SetMacroKey);
    for (uchar s = 0; s < 8; ++s)
        h.run(Commands553::SetDPISet, {s}, block());
    h.run(Commands553::SetReportRate, {3});
    h.run(Commands553::SetCurrentDPI, {2});
    h.run(Commands553::SetRGBLedEffect, {1, 2, 3});
    h.run(Commands553::SetLED8StageColor, {0}, block());
    h.run(Commands553::SetCurrentKeyMatrix, {1});
}

void full560(Hid_Thread &h)
{
    keysAndMacros(h, Commands560::SetKeyMatrix, Commands560::SetMacroKey);
    for (uchar p = 0; p < 5; ++p)
        h.run(Commands560::SetProfile, {p}, block());
    h.run(Commands560::SetReportRate, {3});
    h.run(Commands560::SetCurrentDPI, {2});
    h.run(Commands560::SetCurrentProfile, {1});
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

    std::printf("%-34s %-5s %9s %9s %7s %9s %9s\n", "upload", "len", "wall ms", "floor ms", "ratio",
                "stall ms", "own ms");
    calibrationStall();
    baselineStall(quick ? 2000 : 10000);
    for (int rl : {32, 64}) {
        measure("553 12H key matrix", "553", rl, [](Hid_Thread &h) { h.run(Commands553::SetKeyMatrix, {1}, block()); });
        measure("553 13H macro", "553", rl, [](Hid_Thread &h) { h.run(Commands553::SetMacroKey, {1}, block()); });
        measure("553 11H DPI stage", "553", rl, [](Hid_Thread &h) { h.run(Commands553::SetDPISet, {1}, block()); });
        measure("553 10H LED stage colours", "553", rl, [](Hid_Thread &h) { h.run(Commands553::SetLED8StageColor, {0}, block()); });
        measure("553 01H report rate", "553", rl, [](Hid_Thread &h) { h.run(Commands553::SetReportRate, {2}); });
        measure("553 03H option bytes", "553", rl, [](Hid_Thread &h) { h.run(Commands553::SetKeyboardoption, {1, 2, 3, 4}); });
        measure("560 0CH profile image", "560", rl, [](Hid_Thread &h) { h.run(Commands560::SetProfile, {1}, block()); });
        measure("560 0DH key matrix", "560", rl, [](Hid_Thread &h) { h.run(Commands560::SetKeyMatrix, {1}, block()); });
        measure("560 0FH macro", "560", rl, [](Hid_Thread &h) { h.run(Commands560::SetMacroKey, {1}, block()); });
        measure("560 03H report rate (4 writes)", "560", rl, [](Hid_Thread &h) { h.run(Commands560::SetReportRate, {2}); });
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
    std::printf("own gaps over 50 ms (beyond CPU stops): idle %lld, uploads %lld\n",
                static_cast<long long>(g_idleGaps.longOwnGaps), static_cast<long long>(g_uploadGaps.longOwnGaps));
    if (!quick)
        idleListenerCpu();
    return 0;
}
