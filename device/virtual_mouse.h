#pragma once

#include "device_entry.h"
#include "hid_backend.h"
#include "report_cipher.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>

// How a virtual mouse presents itself and speaks.
struct VirtualMouseConfig
{
    QString family = QStringLiteral("553"); // "553" or "560"
    bool isEncode = false;
    QString sCode = QStringLiteral("371592");
    int reportLength = 32;
    quint16 vid = 0x3151;
    quint16 pid = 0x4011;
    quint16 usagePage = 0xFF00; // command interface
    quint16 usage = 0xFF00;
    quint16 usagePage2 = 0xFF01; // event interface
    quint16 usage2 = 0xFF01;

    // A mouse that matches a device table entry, for the demo mode.
    static VirtualMouseConfig fromDeviceEntry(const DeviceEntry &entry, const QString &family);
    // The device table entry (type 1, as in the installed table) that the
    // interface lookup matches to this mouse; its paths are left empty.
    DeviceEntry toDeviceEntry() const;

    bool operator==(const VirtualMouseConfig &) const = default;
};

enum class TrafficDirection { HostToDevice, DeviceToHost };
enum class TrafficChannel {
    FeatureSet, // command report received
    FeatureGet, // reply report handed out
    Output,     // output report of a data block received
    Input,      // input report of a data block handed out
    Event,      // event report handed out on the event interface
};

// One report as the mouse saw it: bytes exactly as they crossed the link.
struct TrafficRecord
{
    TrafficDirection direction;
    TrafficChannel channel;
    QByteArray bytes;
    qint64 elapsedNs; // since the mouse was created
};

// One command as the mouse received it, in plain: the command report
// without its report id (command byte, six parameters, checksum) and the data
// block the output reports after it carried, cut to the length the command
// announces in its second parameter, as the mouse takes it.
struct ReceivedCommand
{
    QByteArray command; // 8 bytes
    QByteArray block;   // empty for a command without a data block

    int code() const { return uchar(command.at(0)); }
    int param(int n) const { return uchar(command.at(n)); } // n = 1..6

    bool operator==(const ReceivedCommand &) const = default;
};

// The commands in a traffic log, in order, deciphered with the secrecy code
// of config when it speaks enciphered. Reports the mouse would ignore (too
// short, or another report id) are left out, and so are reports it sent.
QList<ReceivedCommand> receivedCommands(const QList<TrafficRecord> &traffic, const VirtualMouseConfig &config);
// Their command bytes, in order.
QList<int> commandCodes(const QList<ReceivedCommand> &commands);

enum class VirtualFault {
    None,
    NoReply,     // reply reports fail, input reports never come
    WrongReply,  // the first result byte of every reply is inverted
    ShortRead,   // input reports carry half their bytes
    FailReport,  // command-interface operation number atReport fails
    UnplugAt,    // the mouse is unplugged at operation number atReport
    SlowReply,   // replies and input reports come delayMs late
    Hang,        // replies and input reports are held, whatever the time limit,
                 // until releaseHeld() (or an unplug); they then fail
    DenyOpen,    // its interfaces are listed but refuse every open with
                 // "permission denied" (a hidraw node without the udev rule)
};

// Faults of the event interface (the command interface's faults do not count
// its reads).
enum class VirtualEventFault {
    None,
    FailReads, // every read fails at once (the interface still opens)
    Flood,     // every read returns a DPI switch report at once, without end
    Hang,      // reads are held, whatever the time limit, until releaseHeld()
};

struct VirtualFaultSpec
{
    VirtualFault kind = VirtualFault::None;
    int atReport = -1; // operation number counted from when the fault was set; -1 = every one
    int delayMs = 0;
};

// A mouse of the "553" or "560" family, as seen through its two HID
// interfaces. It deciphers command reports with its own secrecy code, checks
// their checksum (a wrong one gets zero result bytes), keeps the settings it
// is sent, answers the reading commands, and hands out input reports without
// a report id byte, as hidraw does for devices without numbered reports.
// Thread-safe: commands and the event listener use it at the same time.
class VirtualMouse
{
public:
    explicit VirtualMouse(const VirtualMouseConfig &config, const QByteArray &pathPrefix);

    const VirtualMouseConfig &config() const { return m_config; }
    QByteArray commandPath() const { return m_pathPrefix + "/command"; }
    QByteArray eventPath() const { return m_pathPrefix + "/event"; }
    QList<HidInterfaceInfo> interfaces() const;

    // Plugging.
    void unplug();
    void plug();
    bool isPlugged() const;
    // Number of times the mouse has been plugged in (handles of an earlier
    // plug-in stop working).
    int plugEpoch() const;

    // Events on the event interface. Like the kernel's buffer of a real
    // mouse, the queue holds at most kMaxQueuedEventReports reports that
    // nobody has read; what comes beyond is dropped, with one debug line per
    // burst (until the queue has room again).
    static constexpr int kMaxQueuedEventReports = 64;
    void emitDpiSwitch(int stage);
    void queueEventReport(const QByteArray &report);

    // Traffic log, kept from the start unless switched off (a long-running
    // demo has no reader for it, and it would grow without end).
    QList<TrafficRecord> traffic() const;
    void clearTraffic();
    void setTrafficRecording(bool on);
    // The traffic log read as plain commands (see receivedCommands()).
    QList<ReceivedCommand> receivedCommands() const;
    // Faults; setting one restarts the operation count.
    void setFault(const VirtualFaultSpec &fault);
    void clearFault() { setFault({}); }
    int operationCount() const;
    // Whether an open of its interfaces is refused now (fault DenyOpen).
    bool deniesOpen() const;
    void setEventFault(VirtualEventFault fault);
    // Lets every held call return (failing) and ends the Hang faults.
    void releaseHeld();
    // Calls being held right now.
    int heldCalls() const;
    // Event reports handed out so far (flood reports included, which the
    // traffic log leaves out).
    qint64 eventReportsRead() const;

    // Device state.
    QByteArray optionBytes() const; // 4 ("553") or 2 ("560") bytes
    void setOptionBytes(const QByteArray &bytes);
    QByteArray keyMatrix(int index) const;
    QByteArray macro(int id) const;
    QByteArray dpiStage(int stage) const;
    QByteArray stageColors(int type) const;
    QByteArray fixColor() const;
    QByteArray ledEffect() const; // effect, option1, option2
    QByteArray gunData() const;
    int reportRate(int subIndex = 0) const;
    int currentDpi(int subIndex = 0) const;
    int currentKeyMatrix() const;
    int currentProfile() const;
    QByteArray profileImage(int number) const;
    void setProfileImage(int number, const QByteArray &bytes);

    // The HID calls on its interfaces.
    int sendFeatureReport(const uchar *data, std::size_t length);
    int getFeatureReport(uchar *data, std::size_t length);
    int write(const uchar *data, std::size_t length);
    int readInput(uchar *data, std::size_t length, int timeoutMs); // timeoutMs < 0: blocking
    int readEvent(uchar *data, std::size_t length, int timeoutMs, int epoch);

private:
    enum class FaultHit { None, Fail, Unplugged };
    FaultHit countOperation(std::unique_lock<std::mutex> &lock);
    bool faultActive(VirtualFault kind) const;
    // Holds the caller until releaseHeld() or an unplug; -1 then.
    int holdLocked(std::unique_lock<std::mutex> &lock, const char *what);
    void log(TrafficDirection direction, TrafficChannel channel, const uchar *data, std::size_t length);
    void setUnpluggedLocked();
    void execute(const Report &plain);
    void applyDataBlock();
    void setReply(uchar command, std::array<uchar, 6> results);
    void queueInputBlock(const QByteArray &block);

    const VirtualMouseConfig m_config;
    const QByteArray m_pathPrefix;
    CipherKey m_key{};
    QElapsedTimer m_clock;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_plugged = true;
    int m_epoch = 1;
    QList<TrafficRecord> m_traffic;
    bool m_recordTraffic = true;
    VirtualFaultSpec m_fault;
    int m_operations = 0;
    VirtualEventFault m_eventFault = VirtualEventFault::None;
    int m_releases = 0;
    int m_held = 0;
    qint64 m_eventReads = 0;
    int m_floodStage = 0;

    Report m_reply{};
    uchar m_pendingCommand = 0;
    uchar m_pendingIndex = 0;
    int m_pendingLength = 0;
    QByteArray m_pendingBlock;
    std::deque<QByteArray> m_inputReports;
    std::deque<QByteArray> m_eventReports;
    bool m_droppingEvents = false;

    QByteArray m_options;
    QMap<int, QByteArray> m_keyMatrices;
    QMap<int, QByteArray> m_macros;
    QMap<int, QByteArray> m_dpiStages;
    QMap<int, QByteArray> m_stageColors;
    QByteArray m_fixColor = QByteArray(3, '\0');
    QByteArray m_ledEffect = QByteArray(3, '\0');
    QByteArray m_gunData = QByteArray(4, '\0');
    int m_reportRate[5] = {};
    int m_currentDpi[5] = {};
    int m_currentKeyMatrix = 0;
    int m_currentProfile = 1;
    QByteArray m_profiles[5];
};
