#pragma once

#include "command_sets.h"
#include "device_entry.h"
#include "hid_transport.h"
#include "link_worker.h"
#include "report_cipher.h"
#include "shared_device_table.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QVariantList>

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>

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
    // Blocks until the listener task has ended.
    void waitForListener();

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

    enum class Outcome { Done, Busy, Failed, TimedOut };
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

private:
    using Params = std::array<uchar, 6>;

    // The command's failure text when it could not take the link or its
    // device went silent.
    static void logFailure(const CommandSpec &command, Outcome outcome);
    bool isGun() const;

    void listen(int index, QString eventPath, quint64 generation);
    void handleDpiEvent(int stage);
    void handleRemoval(int index, const QString &eventPath, quint64 generation);

    HidBackend &m_backend;
    HidOwner *m_owner = nullptr;
    SharedDeviceTable m_table;
    std::atomic<int> m_currentDevice{1};
    std::atomic<bool> m_ready{true};
    std::atomic<bool> m_running{false};
    std::atomic<quint64> m_listenerGeneration{0};
    QFuture<void> m_listener;
    std::shared_ptr<MouseProtocol> m_protocol;
    RunObserver m_runObserver;
    HidTransport m_transport;
    LinkWorker m_worker; // last: stopped first on destruction
};
