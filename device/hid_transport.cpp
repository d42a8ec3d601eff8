/*
 * Carries out one command transfer at a time over the command interface of a table entry, where
 * every backend call runs under a CallWatch that can give the transfer up when a call overruns its
 * limit. A transfer looks up its entry, opens the command path afresh before each device call,
 * sends the command as a feature report (enciphered first for entries marked isEncode), then moves
 * a data block in input or output reports. finish() closes the handle and sets the shared ready
 * flag back to true. A transfer that was given up ends through givenUp() instead and leaves the
 * flag alone.
 */
#include "hid_transport.h"

#include "link_worker.h"
#include "shared_device_table.h"
#include "sleeper.h"

#include <QDebug>

#include <algorithm>
#include <vector>

HidTransport::HidTransport(HidBackend &backend, SharedDeviceTable &table, std::atomic<bool> &ready,
                           std::shared_ptr<CallWatch> watch)
    : m_backend(backend), m_table(table), m_ready(ready), m_sleeper(&threadSleeper()),
      m_watch(std::move(watch))
{
}

template <typename Call>
bool HidTransport::watched(int limitMs, int &result, Call call)
{
    // A call normally takes what its limit adds to the call limit (the time
    // limit of a read), or next to nothing.
    if (!m_watch->begin(limitMs, limitMs - m_callLimitMs))
        return false;
    // The result is stored even when end() then reports the call was given up; callers return
    // before they look at it.
    result = call();
    return m_watch->end();
}

bool HidTransport::acquire()
{
    // The shared ready flag is the link's lock: swapping true for false takes it, and finish()
    // stores true to release it. The loop gives up after kAcquireAttempts sleeps, or at once once
    // the watch has given up.
    for (int attempt = 0; attempt < kAcquireAttempts; ++attempt) {
        if (m_watch->givenUp())
            return false;
        bool expected = true;
        if (m_ready.compare_exchange_strong(expected, false))
            return true;
        m_sleeper->sleepMs(kAcquireSleepMs);
    }
    return false;
}

void HidTransport::pause(int milliseconds)
{
    // Once the link has been given up, no further sleeping is done, so an abandoned worker winds
    // down without waiting.
    if (!m_watch->givenUp())
        m_sleeper->sleepMs(milliseconds);
}

void HidTransport::settlePause()
{
    // The settle wait is split in two, so a give-up between the halves skips the second half.
    pause(kSettleHalfMs);
    pause(kSettleHalfMs);
}

HidTransport::Open HidTransport::openCommand(int index, const DeviceEntry &entry)
{
    if (entry.commandPath.isEmpty())
        return Open::Failed;
    // Closing first means each open leaves at most one command handle held.
    closeCommand();
    HidHandle handle = nullptr;
    const QByteArray path = entry.commandPath.toLocal8Bit();
    if (!m_watch->begin(m_callLimitMs))
        return Open::GivenUp;
    handle = m_backend.open(path);
    // If the open was given up while it ran, the handle is still kept so that givenUp() can close
    // it through the watch.
    if (!m_watch->end()) {
        m_command = handle;
        return Open::GivenUp;
    }
    if (!handle) {
        // The device counts as gone for commands until the watch finds it again.
        m_table.clearCommandPath(index, entry.commandPath);
        return Open::Failed;
    }
    m_command = handle;
    int ignored = 0;
    // Sets the handle to blocking, so reads wait up to their own time-out.
    if (!watched(m_callLimitMs, ignored, [&] { return m_backend.setNonblocking(handle, false); }))
        return Open::GivenUp;
    return Open::Ok;
}

void HidTransport::closeCommand()
{
    if (m_command) {
        HidHandle handle = m_command;
        m_command = nullptr;
        if (m_watch->begin(m_callLimitMs)) {
            m_backend.close(handle);
            m_watch->end();
        } else {
            // When the watch will not start a new call, the close goes through ifAttached instead
            // of running as a watched call.
            m_watch->ifAttached([&] { m_backend.close(handle); });
        }
    }
}

TransferResult HidTransport::finish(TransferResult result)
{
    // Checked both before and after the close, since the close is itself a watched call that may
    // be given up. Only a transfer that was not given up releases the ready flag.
    if (m_watch->givenUp())
        return givenUp();
    closeCommand();
    if (m_watch->givenUp())
        return givenUp();
    m_ready.store(true);
    return result;
}

TransferResult HidTransport::givenUp()
{
    if (m_command) {
        HidHandle handle = m_command;
        m_command = nullptr;
        m_watch->ifAttached([&] { m_backend.close(handle); });
    }
    return TransferResult::GivenUp;
}

// Opens the command path anew; ends the transfer when that fails.
#define QM_OPEN_OR_END(index, entry) \
    switch (openCommand(index, entry)) { \
    case Open::Ok: break; \
    case Open::Failed: return finish(TransferResult::Failed); \
    case Open::GivenUp: return givenUp(); \
    }

// Makes one watched device call into `got`; ends the transfer when the link
// was given up meanwhile.
#define QM_CALL_OR_END(limit, got, expression) \
    if (!watched(limit, got, [&] { return expression; })) \
        return givenUp();

TransferResult HidTransport::write(int index, Report command, const QByteArray &data, bool wait)
{
    // A missing entry still ends through finish(), so the ready flag is released.
    const std::optional<DeviceEntry> found = m_table.entry(index);
    if (!found)
        return finish(TransferResult::Failed);
    const DeviceEntry &entry = *found;
    QM_OPEN_OR_END(index, entry)
    if (entry.isEncode)
        encipherBlock(command.data() + 1, m_key.data());

    int got = 0;
    QM_OPEN_OR_END(index, entry)
    QM_CALL_OR_END(m_callLimitMs, got, m_backend.sendFeatureReport(m_command, command.data(), command.size()))
    if (got < 0)
        return finish(TransferResult::Failed);
    if (wait)
        settlePause();

    // The block is cut at kMaxBlock. For example, with 100 bytes and a reportLength of 64, the
    // chunk is 64 and two reports go out, carrying 64 and 36 bytes. Each buffer is 65 bytes: byte
    // 0 stays 0, and the unused tail is zero padding.
    const int n = std::min<int>(static_cast<int>(data.size()), kMaxBlock);
    if (n == 0)
        return finish(TransferResult::Ok);

    const int chunk = std::min(n, entry.reportLength);
    std::vector<uchar> buffer(static_cast<std::size_t>(entry.reportLength) + 1);
    for (int sent = 0; sent < n; sent += chunk) {
        std::fill(buffer.begin(), buffer.end(), uchar(0));
        const int count = std::min(chunk, n - sent);
        std::copy_n(reinterpret_cast<const uchar *>(data.constData()) + sent, count,
                    buffer.begin() + 1);
        QM_OPEN_OR_END(index, entry)
        QM_CALL_OR_END(m_callLimitMs, got, m_backend.write(m_command, buffer.data(), buffer.size()))
        if (got < 0)
            return finish(TransferResult::Failed);
        // Leaves kReportSpacingMs between output reports.
        pause(kReportSpacingMs);
    }
    if (wait)
        settlePause();
    return finish(TransferResult::Ok);
}

TransferResult HidTransport::read(int index, Report command, Report &reply, QByteArray &block)
{
    const uchar code = command[1];
    const std::optional<DeviceEntry> found = m_table.entry(index);
    if (!found)
        return finish(TransferResult::Failed);
    const DeviceEntry &entry = *found;
    QM_OPEN_OR_END(index, entry)
    if (entry.isEncode)
        encipherBlock(command.data() + 1, m_key.data());

    int got = 0;
    QM_OPEN_OR_END(index, entry)
    QM_CALL_OR_END(m_callLimitMs, got, m_backend.sendFeatureReport(m_command, command.data(), command.size()))
    if (got < 0)
        return finish(TransferResult::Failed);
    // The reply is read into a copy: a call given up may still write to it.
    Report answer = reply;
    answer[0] = 0x00; // ask for report id 0
    QM_OPEN_OR_END(index, entry)
    QM_CALL_OR_END(m_callLimitMs, got, m_backend.getFeatureReport(m_command, answer.data(), answer.size()))
    reply = answer;
    if (got < 0)
        return finish(TransferResult::Failed);

    const int n = std::min<int>(static_cast<int>(block.size()), kMaxBlock);
    if (n == 0) {
        // The handle is closed and the link released first; deciphering uses only m_key and makes
        // no device call.
        if (finish(TransferResult::Ok) == TransferResult::GivenUp)
            return TransferResult::GivenUp;
        if (entry.isEncode)
            decipherBlock(reply.data() + 1, m_key.data());
        return TransferResult::Ok;
    }

    const int chunk = std::min(n, entry.reportLength);
    std::vector<uchar> buffer(static_cast<std::size_t>(entry.reportLength) + 1);
    // The block is gathered in input reports of up to reportLength bytes, each read waiting up to
    // kInputReportTimeoutMs. Its watch limit adds that wait to the call limit.
    for (int gathered = 0; gathered < n; gathered += chunk) {
        std::fill(buffer.begin(), buffer.end(), uchar(0));
        QM_OPEN_OR_END(index, entry)
        QM_CALL_OR_END(kInputReportTimeoutMs + m_callLimitMs, got,
                       m_backend.readTimeout(m_command, buffer.data(), buffer.size(), kInputReportTimeoutMs))
        const int count = std::min(chunk, n - gathered);
        if (got < 0)
            return finish(TransferResult::Failed);
        // A read that returns 0 bytes got no report within the time-out. gathered / chunk gives
        // the number of the missing report, so the third report of 64-byte chunks is report 2.
        if (got == 0) {
            qDebug().noquote() << "Input report" << gathered / chunk << "of command"
                               << Qt::hex << code << "did not arrive within"
                               << Qt::dec << kInputReportTimeoutMs << "ms";
            return finish(TransferResult::TimedOut);
        }
        if (got < count) {
            qDebug().noquote() << "Input report" << gathered / chunk << "is short:" << got
                               << "bytes instead of" << count;
            return finish(TransferResult::Failed);
        }
        std::copy_n(buffer.begin(), count, reinterpret_cast<uchar *>(block.data()) + gathered);
    }
    return finish(TransferResult::Ok);
}

#undef QM_CALL_OR_END
#undef QM_OPEN_OR_END
