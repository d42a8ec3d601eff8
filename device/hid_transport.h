#pragma once

#include "hid_backend.h"
#include "report_cipher.h"

#include <QByteArray>

#include <atomic>
#include <memory>

class CallWatch;
class SharedDeviceTable;
class Sleeper;
struct DeviceEntry;

enum class TransferResult {
    Ok,
    Failed,   // no path, open failed, or hidapi reported an error
    TimedOut, // an input report of a data block did not arrive in time
    GivenUp,  // the link was given up during the transfer (a stuck call, quit)
};

// Moves one command at a time over the command interface of a device entry:
// the ready flag, the 9-byte command and reply reports, data blocks cut into
// reports of reportLength + 1 bytes, and the settle pauses. Runs on the link
// worker thread only; each report travels through a freshly opened handle.
//
// Every device call goes through the worker's CallWatch with a time limit.
// Once the link is given up, the transfer ends at the next call: it closes
// its handle (while the device object is there) and touches neither the
// ready flag nor the device table, which belong to the link that replaced it.
class HidTransport
{
public:
    static constexpr int kAcquireAttempts = 255;
    static constexpr int kAcquireSleepMs = 8;
    static constexpr int kSettleHalfMs = 64;
    static constexpr int kReportSpacingMs = 120;
    static constexpr int kInputReportTimeoutMs = 1000;
    static constexpr int kMaxBlock = 512;
    // Time limit of one device call (for a read with a time limit of its
    // own: on top of that limit).
    static constexpr int kCallLimitMs = 3000;

    HidTransport(HidBackend &backend, SharedDeviceTable &table, std::atomic<bool> &ready,
                 std::shared_ptr<CallWatch> watch);

    void setCallLimit(int milliseconds) { m_callLimitMs = milliseconds; }

    void setSleeper(Sleeper *sleeper) { m_sleeper = sleeper; }
    Sleeper &sleeper() const { return *m_sleeper; }

    // Takes the ready flag: up to 255 attempts, 8 ms apart (fewer when the
    // link is given up meanwhile).
    bool acquire();
    // A pause of the protocol; none once the link is given up.
    void pause(int milliseconds);
    // 128 ms, as two sleeps of 64 ms.
    void settlePause();

    // Sends the command report, then the n bytes of data (n = data.size()).
    TransferResult write(int index, Report command, const QByteArray &data, bool wait);
    // Sends the command report and reads the reply report; with block
    // non-empty, then gathers block.size() bytes from input reports into it
    // (chunks that arrived before a failure stay in place).
    TransferResult read(int index, Report command, Report &reply, QByteArray &block);

    // Cipher key block; written by the handshake, used for encoded devices.
    CipherKey &cipherKey() { return m_key; }
    // Table index the commands address; written by the handshake.
    int device() const { return m_device; }
    void setDevice(int index) { m_device = index; }

private:
    enum class Open { Ok, Failed, GivenUp };
    Open openCommand(int index, const DeviceEntry &entry);
    void closeCommand();
    TransferResult finish(TransferResult result);
    // The end of a transfer whose link was given up.
    TransferResult givenUp();
    // One watched device call; false when the link was given up.
    template <typename Call>
    bool watched(int limitMs, int &result, Call call);

    HidBackend &m_backend;
    SharedDeviceTable &m_table;
    std::atomic<bool> &m_ready;
    Sleeper *m_sleeper;
    std::shared_ptr<CallWatch> m_watch;
    int m_callLimitMs = kCallLimitMs;
    HidHandle m_command = nullptr;
    CipherKey m_key{};
    int m_device = 1;
};
