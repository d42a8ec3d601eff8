#include "hid_transport.h"

#include "shared_device_table.h"
#include "sleeper.h"

#include <QDebug>

#include <algorithm>
#include <vector>

HidTransport::HidTransport(HidBackend &backend, SharedDeviceTable &table, std::atomic<bool> &ready)
    : m_backend(backend), m_table(table), m_ready(ready), m_sleeper(&threadSleeper())
{
}

bool HidTransport::acquire()
{
    for (int attempt = 0; attempt < kAcquireAttempts; ++attempt) {
        bool expected = true;
        if (m_ready.compare_exchange_strong(expected, false))
            return true;
        m_sleeper->sleepMs(kAcquireSleepMs);
    }
    return false;
}

void HidTransport::settlePause()
{
    m_sleeper->sleepMs(kSettleHalfMs);
    m_sleeper->sleepMs(kSettleHalfMs);
}

HidHandle HidTransport::openCommand(int index, const DeviceEntry &entry)
{
    if (entry.commandPath.isEmpty())
        return nullptr;
    closeCommand();
    HidHandle handle = m_backend.open(entry.commandPath.toLocal8Bit());
    if (!handle) {
        // The device counts as gone for commands until the watch finds it again.
        m_table.clearCommandPath(index, entry.commandPath);
        return nullptr;
    }
    m_backend.setNonblocking(handle, false);
    m_command = handle;
    return handle;
}

void HidTransport::closeCommand()
{
    if (m_command) {
        m_backend.close(m_command);
        m_command = nullptr;
    }
}

TransferResult HidTransport::finish(TransferResult result)
{
    closeCommand();
    m_ready.store(true);
    return result;
}

TransferResult HidTransport::write(int index, Report command, const QByteArray &data, bool wait)
{
    const std::optional<DeviceEntry> found = m_table.entry(index);
    if (!found || !openCommand(index, *found))
        return finish(TransferResult::Failed);
    const DeviceEntry &entry = *found;
    if (entry.isEncode)
        encipherBlock(command.data() + 1, m_key.data());

    HidHandle handle = openCommand(index, entry);
    if (!handle || m_backend.sendFeatureReport(handle, command.data(), command.size()) < 0)
        return finish(TransferResult::Failed);
    if (wait)
        settlePause();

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
        handle = openCommand(index, entry);
        if (!handle || m_backend.write(handle, buffer.data(), buffer.size()) < 0)
            return finish(TransferResult::Failed);
        m_sleeper->sleepMs(kReportSpacingMs);
    }
    if (wait)
        settlePause();
    return finish(TransferResult::Ok);
}

TransferResult HidTransport::read(int index, Report command, Report &reply, QByteArray &block)
{
    const uchar code = command[1];
    const std::optional<DeviceEntry> found = m_table.entry(index);
    if (!found || !openCommand(index, *found))
        return finish(TransferResult::Failed);
    const DeviceEntry &entry = *found;
    if (entry.isEncode)
        encipherBlock(command.data() + 1, m_key.data());

    HidHandle handle = openCommand(index, entry);
    if (!handle || m_backend.sendFeatureReport(handle, command.data(), command.size()) < 0)
        return finish(TransferResult::Failed);
    reply[0] = 0x00; // ask for report id 0
    handle = openCommand(index, entry);
    if (!handle || m_backend.getFeatureReport(handle, reply.data(), reply.size()) < 0)
        return finish(TransferResult::Failed);

    const int n = std::min<int>(static_cast<int>(block.size()), kMaxBlock);
    if (n == 0) {
        finish(TransferResult::Ok);
        if (entry.isEncode)
            decipherBlock(reply.data() + 1, m_key.data());
        return TransferResult::Ok;
    }

    const int chunk = std::min(n, entry.reportLength);
    std::vector<uchar> buffer(static_cast<std::size_t>(entry.reportLength) + 1);
    for (int gathered = 0; gathered < n; gathered += chunk) {
        std::fill(buffer.begin(), buffer.end(), uchar(0));
        handle = openCommand(index, entry);
        if (!handle)
            return finish(TransferResult::Failed);
        const int got = m_backend.readTimeout(handle, buffer.data(), buffer.size(),
                                              kInputReportTimeoutMs);
        const int count = std::min(chunk, n - gathered);
        if (got < 0)
            return finish(TransferResult::Failed);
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
