#pragma once

#include "command_sets.h"
#include "device_entry.h"
#include "hid_transport.h"
#include "link_worker.h"
#include "report_cipher.h"
#include "shared_device_table.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <QVariantList>

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

class HidBackend;
class HidOwner;
class MouseProtocol;
class ProfileImages;
class QSettings;
class Sleeper;

// The device object: holds the device table, runs the rows of both command
// sets over the command interface of the current device, holds the protocol
// of the accepted mouse, and runs the listener for the mouse's own events on
// its event interface.
//
// Commands are carried out one after another on a private worker thread, in
// the order they were issued; the caller waits for its own command with the
// event loop running, then returns.
//
// Every device call has a time limit (HidTransport::kCallLimitMs; a read
// with a limit of its own gets that on top). A call that overruns it cannot
// be cancelled (hidraw), so its worker thread is given up and left to it: the
// command returns Outcome::Hung, a fresh worker serves later commands, and
// the mouse is treated as removed, as when it is unplugged. shutDown() gives
// up a call in flight at once; the destructor waits for the threads with a
// bound and then leaves them.
class Hid_Thread : public QObject
{
    Q_OBJECT

public:
    explicit Hid_Thread(HidBackend *backend = nullptr, QObject *parent = nullptr);
    ~Hid_Thread() override;

    void setOwner(HidOwner *owner);
    HidOwner *owner() const { return m_owner; }
    HidBackend &backend() const { return m_backend; }
    // Pauses of the protocol (tests pass a counting sleeper); null = real sleeps.
    void setSleeper(Sleeper *sleeper);
    // Time limit of one device call, HidTransport::kCallLimitMs unless set.
    void setCallLimit(int milliseconds);

    // Device table, replaced whole by the connection watch.
    void setDeviceTable(const QList<DeviceEntry> &table);
    QList<DeviceEntry> deviceTable() const;
    // Index all commands address; 1 until a handshake sets it.
    int currentDevice() const { return m_currentDevice.load(); }

    // Ready flag: true while the link is idle.
    void setReady(bool ready) { m_ready.store(ready); }
    bool isReady() const { return m_ready.load(); }

    // Running flag of the event listener.
    bool listenerRunning() const { return m_running.load(); }
    // Sets the event-report bit on the device, then starts the listener task
    // for table entry index (after any previous task has ended).
    void startListener(int index);
    // Tells the listener to end after its current pass.
    void stopListener();
    // Blocks until the listener task has ended, at most kListenerJoinLimitMs;
    // a listener stuck in a call then is given up and left to it.
    void waitForListener();
    // Quit: stops the listener and gives up a device call in flight at once
    // (its caller returns); later commands do nothing.
    void shutDown();

    // A read that returns nothing for this long ends the listener's pass.
    static constexpr int kListenerPassMs = 500;
    // Failed event reads in a row (a time-out is no failure) that count as a
    // removal.
    static constexpr int kMaxFailedEventReads = 3;
    // DPI switch reports held for the GUI thread: one queued call delivers
    // them; beyond this many the oldest are dropped.
    static constexpr int kMaxPendingStages = 8;
    static constexpr int kListenerJoinLimitMs = 3 * kListenerPassMs;
    // Worker threads left to stuck calls; while this many are still stuck,
    // commands return Hung at once instead of starting yet another one.
    static constexpr int kMaxStuckLinks = 4;

    // Connection watch step: runs the handshake on every entry with a command
    // path, in table order; returns the first accepted index or -1.
    int acceptFirstDevice();
    // The device side of one connection check: reads the device table from
    // settings, looks up its interfaces, replaces the table and accepts the
    // first entry that passes the handshake. On acceptance: "Device Connect",
    // link marked idle, "Detect Device" notice, listener started and the
    // protocol's images of a new connection read into images. Otherwise "Device DisConnect". Returns the accepted index or -1;
    // the caller then sets its connected flag, enables the view and starts
    // the scene, or hides the window.
    int checkDevice(QSettings &settings, ProfileImages *images);

    // The protocol of the mouse the last handshake accepted (chosen by the
    // owner's icType); null before any. Callers keep the pointer for the
    // length of their request.
    std::shared_ptr<MouseProtocol> protocol() const { return m_protocol; }

    // Handshake with table entry index: makes it the current device, sends
    // 00H with a random challenge and accepts the entry when the device
    // echoes it. On acceptance the protocol of the owner's family is chosen.
    bool chkDeviceIsEnCode(int index);

    // Hung: a device call did not return within its limit (or the link was
    // shut down while it ran); the mouse then counts as removed.
    enum class Outcome { Done, Busy, Failed, TimedOut, Hung };
    struct Result
    {
        Outcome outcome = Outcome::Busy;
        Report reply{};   // the reply report of a read (zeros when none came)
        QByteArray block; // the data block of a read
        bool done() const { return outcome == Outcome::Done; }
        // Result byte n (1..6) of the reply.
        uchar byte(int n) const { return reply[std::size_t(n + 1)]; }
    };
    // Sends one row of a command set with the values of its argument slots.
    // data: for a write, the bytes of its data block (zero padding up to the
    // row's length); for a read, the block's bytes before the read (input
    // reports that arrive replace them). Gives the row's failure text when
    // the link could not be taken or the device went silent; a call with the
    // wrong number of arguments or too little data sends nothing.
    Result run(const CommandSpec &command, std::initializer_list<uchar> args = {},
               const QByteArray &data = {});
    // Told of the outcome of every row run() carried out, on the calling
    // thread once the row has returned (the device engine keeps what was
    // written and what failed). Empty: nobody is told.
    using RunObserver = std::function<void(const CommandSpec &, Outcome)>;
    void setRunObserver(RunObserver observer) { m_runObserver = std::move(observer); }
    // A row the protocol must not send (what it would send is not known to
    // be right): nothing reaches the device, and the observer counts it as
    // failed, so the user is not told it was written.
    void refuse(const CommandSpec &command);

    // Rehearsal: run() sends nothing and tells the observer every row as
    // done at once, so a sequence can be counted row by row before it runs
    // (the device engine's progress). A read answers Busy to its caller, as
    // when the link could not be taken: nothing is learnt from the mouse.
    void setRehearsal(bool rehearsal) { m_rehearsal = rehearsal; }
    bool rehearsing() const { return m_rehearsal; }

private:
    using Params = std::array<uchar, 6>;
    struct Link;

    // The command's failure text when it could not take the link or its
    // device went silent.
    static void logFailure(const CommandSpec &command, Outcome outcome);
    bool isGun() const;

    Result execute(const CommandSpec &command, std::initializer_list<uchar> args,
                   const QByteArray &data);
    std::shared_ptr<Link> makeLink();
    // The link for the next command: a fresh one after a stuck call, unless
    // shutting down or too many threads are still stuck.
    const std::shared_ptr<Link> &currentLink();
    void linkHung(const std::shared_ptr<Link> &link);
    void pruneStuckLinks();
    void treatAsRemoved(const char *why);

    void listen(int index, QString eventPath, quint64 generation,
                const std::shared_ptr<CallWatch> &watch, int callLimit);
    void queueStage(int stage);
    void deliverStages();
    void handleDpiEvent(int stage);
    void handleRemoval(int index, const QString &eventPath, quint64 generation);
    void checkListener();

    HidBackend &m_backend;
    HidOwner *m_owner = nullptr;
    SharedDeviceTable m_table;
    std::atomic<int> m_currentDevice{1};
    std::atomic<bool> m_ready{true};
    std::atomic<bool> m_running{false};
    std::atomic<quint64> m_listenerGeneration{0};
    std::shared_ptr<MouseProtocol> m_protocol;
    RunObserver m_runObserver;
    Sleeper *m_sleeper;
    int m_callLimitMs;
    bool m_shuttingDown = false;
    bool m_handshaking = false;
    bool m_rehearsal = false;

    std::shared_ptr<Link> m_link;
    std::vector<std::shared_ptr<Link>> m_stuckLinks;

    BoundedThread m_listener;
    std::shared_ptr<CallWatch> m_listenerWatch;
    struct LeftListener
    {
        BoundedThread thread;
        std::shared_ptr<CallWatch> watch;
    };
    std::vector<LeftListener> m_leftListeners;
    QTimer m_listenerCheck; // looks for a listener call that overran its limit

    std::mutex m_stageMutex;
    std::deque<int> m_pendingStages;
    bool m_stagePosted = false;
};
