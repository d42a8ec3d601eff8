#pragma once

#include "hid_backend.h"
#include "report_cipher.h"

#include <QByteArray>

#include <atomic>

class SharedDeviceTable;
class Sleeper;
struct DeviceEntry;

enum class TransferResult {
    Ok,
    Failed,   // no path, open failed, or hidapi reported an error
    TimedOut, // an input report of a data block did not arrive in time
};

// Moves one command at a time over the command interface of a device entry:
// the ready flag, the 9-byte command and reply reports, data blocks cut into
// reports of reportLength + 1 bytes, and the settle pauses. Runs on the link
// worker thread only; each report travels through a freshly opened handle.
class HidTransport
{
public:
    static constexpr int kAcquireAttempts = 255;
    static constexpr int kAcquireSleepMs = 8;
    static constexpr int kSettleHalfMs = 64;
    static constexpr int kReportSpacingMs = 120;
    static constexpr int kInputReportTimeoutMs = 1000;
    static constexpr int kMaxBlock = 512;

    HidTransport(HidBackend &backend, SharedDeviceTable &table, std::atomic<bool> &ready);

    void setSleeper(Sleeper *sleeper) { m_sleeper = sleeper; }
    Sleeper &sleeper() const { return *m_sleeper; }

    // Takes the ready flag: up to 255 attempts, 8 ms apart.
    bool acquire();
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

private:
    HidHandle openCommand(int index, const DeviceEntry &entry);
    void closeCommand();
    TransferResult finish(TransferResult result);

    HidBackend &m_backend;
    SharedDeviceTable &m_table;
    std::atomic<bool> &m_ready;
    Sleeper *m_sleeper;
    HidHandle m_command = nullptr;
    CipherKey m_key{};
};
