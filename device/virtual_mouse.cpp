/*
 * Simulates a mouse of either family behind two HID interfaces: a command interface that takes
 * feature reports (deciphered when isEncode is set), answers through getFeatureReport and accepts
 * data blocks as Output reports, and an event interface fed by queueEventReport. All state is
 * guarded by m_mutex, and m_changed wakes blocked reads when reports arrive, on unplug or on
 * releaseHeld. Command interface calls count operations, against which the configured fault
 * decides failures, hangs, delays or tampered replies. Recorded traffic can be turned back into
 * commands with receivedCommands, and the plug epoch makes reads begun before a replug fail.
 */
#include "virtual_mouse.h"

#include "device_entry.h"

#include <QDebug>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

bool is560(const VirtualMouseConfig &config)
{
    // Any family other than "560" gets the 553 command table.
    return config.family == QLatin1String("560");
}

// Initial profile image contents: recognisable, non-zero bytes.
QByteArray initialProfile(int number)
{
    QByteArray image(128, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((number * 37 + i * 3 + 1) & 0xFF);
    return image;
}

QByteArray bytes(std::initializer_list<uchar> values)
{
    QByteArray result;
    for (uchar v : values)
        result.append(char(v));
    return result;
}

void sleepMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

VirtualMouseConfig VirtualMouseConfig::fromDeviceEntry(const DeviceEntry &entry, const QString &family)
{
    VirtualMouseConfig config;
    config.family = family;
    config.isEncode = entry.isEncode;
    config.sCode = entry.sCode;
    config.reportLength = entry.reportLength;
    config.vid = entry.vid;
    config.pid = entry.pid;
    config.usagePage = entry.usagePage;
    config.usage = entry.usage;
    config.usagePage2 = entry.usagePage2;
    config.usage2 = entry.usage2;
    return config;
}

DeviceEntry VirtualMouseConfig::toDeviceEntry() const
{
    DeviceEntry entry;
    // The family is not part of the entry; type is always 1 here.
    entry.type = 1;
    entry.vid = vid;
    entry.pid = pid;
    entry.usagePage = usagePage;
    entry.usage = usage;
    entry.usagePage2 = usagePage2;
    entry.usage2 = usage2;
    entry.reportLength = reportLength;
    entry.isEncode = isEncode;
    entry.sCode = sCode;
    return entry;
}

QList<ReceivedCommand> receivedCommands(const QList<TrafficRecord> &traffic, const VirtualMouseConfig &config)
{
    CipherKey key{};
    // A secrecy code of the wrong length leaves the records read as plain even when isEncode is
    // set.
    const bool enciphered = config.isEncode && loadCipherKey(key, config.sCode);
    QList<ReceivedCommand> commands;
    for (const TrafficRecord &record : traffic) {
        if (record.direction != TrafficDirection::HostToDevice)
            continue;
        if (record.channel == TrafficChannel::FeatureSet) {
            // Reports shorter than 9 bytes or with a non-zero id are skipped, as sendFeatureReport
            // ignores them too.
            if (record.bytes.size() < kReportSize || record.bytes.at(0) != 0)
                continue;
            // Keeps the 8 bytes after the report id: command, six parameters and checksum.
            QByteArray plain = record.bytes.mid(1, kReportSize - 1);
            if (enciphered)
                decipherBlock(reinterpret_cast<uchar *>(plain.data()), key.data());
            commands.append({plain, {}});
        } else if (record.channel == TrafficChannel::Output && !commands.isEmpty()) {
            // Output reports carry the data block of the last command.
            commands.last().block += record.bytes.mid(1);
        }
    }
    // Output reports before any feature command are dropped; each block is then cut to the length
    // its command announced, which removes the zero padding of its last report.
    for (ReceivedCommand &command : commands) {
        if (!command.block.isEmpty())
            command.block.truncate(command.param(2));
    }
    return commands;
}

QList<int> commandCodes(const QList<ReceivedCommand> &commands)
{
    QList<int> codes;
    for (const ReceivedCommand &command : commands)
        codes.append(command.code());
    return codes;
}

VirtualMouse::VirtualMouse(const VirtualMouseConfig &config, const QByteArray &pathPrefix)
    : m_config(config), m_pathPrefix(pathPrefix)
{
    // The key is only used while isEncode is set.
    loadCipherKey(m_key, config.sCode);
    m_clock.start();
    // The 560 family keeps two option bytes, the 553 family four; setOptionBytes keeps whichever
    // size was chosen here.
    m_options = is560(config) ? QByteArray("\x01\x02", 2) : QByteArray("\x01\x02\x03\x04", 4);
    for (int n = 0; n < 5; ++n)
        m_profiles[n] = initialProfile(n);
}

QList<HidInterfaceInfo> VirtualMouse::interfaces() const
{
    if (!isPlugged())
        return {};
    // The command interface is number 0 with the first usage pair, the event interface number 1
    // with the second.
    HidInterfaceInfo command{commandPath(), m_config.vid, m_config.pid, m_config.usagePage,
                             m_config.usage, 0};
    HidInterfaceInfo event{eventPath(), m_config.vid, m_config.pid, m_config.usagePage2,
                           m_config.usage2, 1};
    return {command, event};
}

// ---- plugging, events, log, faults ------------------------------------------

void VirtualMouse::setUnpluggedLocked()
{
    // Called with m_mutex held.
    m_plugged = false;
    ++m_releases; // held calls fail, as the kernel's do on a removal
    // Queued reports and an unfinished data block are dropped, so a replug starts empty; the
    // notify wakes blocked reads, which then return -1.
    m_inputReports.clear();
    m_eventReports.clear();
    m_droppingEvents = false;
    m_pendingLength = 0;
    m_changed.notify_all();
}

void VirtualMouse::unplug()
{
    std::lock_guard lock(m_mutex);
    setUnpluggedLocked();
}

void VirtualMouse::plug()
{
    std::lock_guard lock(m_mutex);
    // The epoch rises only on a real transition, so plugging twice does not invalidate running
    // reads.
    if (!m_plugged) {
        m_plugged = true;
        ++m_epoch;
    }
}

bool VirtualMouse::isPlugged() const
{
    std::lock_guard lock(m_mutex);
    return m_plugged;
}

int VirtualMouse::plugEpoch() const
{
    std::lock_guard lock(m_mutex);
    return m_epoch;
}

void VirtualMouse::emitDpiSwitch(int stage)
{
    {
        std::lock_guard lock(m_mutex);
        // The 560 family keeps a current DPI per sub-index and a switch sets every slot; the 553
        // family keeps only slot 0.
        if (is560(m_config))
            std::fill(std::begin(m_currentDpi), std::end(m_currentDpi), stage);
        else
            m_currentDpi[0] = stage;
    }
    // The lock is dropped first because queueEventReport takes the same non-recursive mutex
    // itself.
    queueEventReport(QByteArray::fromRawData("\x06\x07\x00", 3) + char(stage));
}

void VirtualMouse::queueEventReport(const QByteArray &report)
{
    std::lock_guard lock(m_mutex);
    // Reports queued while unplugged are discarded.
    if (!m_plugged)
        return;
    if (m_eventReports.size() >= std::size_t(kMaxQueuedEventReports)) {
        // One line for the whole burst: it ends when a reader finds the
        // queue empty.
        if (!m_droppingEvents)
            qDebug("Virtual mouse: event queue full (%d reports); further reports are dropped "
                   "until the program has read them all",
                   kMaxQueuedEventReports);
        m_droppingEvents = true;
        return;
    }
    m_eventReports.push_back(report);
    m_changed.notify_all();
}

QList<TrafficRecord> VirtualMouse::traffic() const
{
    std::lock_guard lock(m_mutex);
    return m_traffic;
}

void VirtualMouse::clearTraffic()
{
    std::lock_guard lock(m_mutex);
    m_traffic.clear();
}

QList<ReceivedCommand> VirtualMouse::receivedCommands() const
{
    return ::receivedCommands(traffic(), m_config);
}

void VirtualMouse::setTrafficRecording(bool on)
{
    std::lock_guard lock(m_mutex);
    m_recordTraffic = on;
    // Turning recording off also throws away what was recorded.
    if (!on)
        m_traffic.clear();
}

void VirtualMouse::setFault(const VirtualFaultSpec &fault)
{
    std::lock_guard lock(m_mutex);
    m_fault = fault;
    // The operation count restarts, so atReport counts from the first call after setFault.
    m_operations = 0;
}

void VirtualMouse::setEventFault(VirtualEventFault fault)
{
    std::lock_guard lock(m_mutex);
    m_eventFault = fault;
}

void VirtualMouse::releaseHeld()
{
    std::lock_guard lock(m_mutex);
    // Bumping m_releases wakes every call held in holdLocked; Hang faults are cleared so the next
    // calls do not hang again.
    ++m_releases;
    if (m_fault.kind == VirtualFault::Hang)
        m_fault = {};
    if (m_eventFault == VirtualEventFault::Hang)
        m_eventFault = VirtualEventFault::None;
    m_changed.notify_all();
}

int VirtualMouse::heldCalls() const
{
    std::lock_guard lock(m_mutex);
    return m_held;
}

qint64 VirtualMouse::eventReportsRead() const
{
    std::lock_guard lock(m_mutex);
    return m_eventReads;
}

int VirtualMouse::holdLocked(std::unique_lock<std::mutex> &lock, const char *what)
{
    const int releases = m_releases;
    ++m_held;
    // One line per held call: whoever drives the mouse from outside (the
    // demo's control pipe) sees that the call is under way.
    qDebug("Virtual mouse: holding %s until released", what);
    // The wait releases m_mutex until releaseHeld or an unplug changes m_releases; the held call
    // then fails with -1.
    m_changed.wait(lock, [&] { return m_releases != releases; });
    --m_held;
    return -1;
}

int VirtualMouse::operationCount() const
{
    std::lock_guard lock(m_mutex);
    return m_operations;
}

bool VirtualMouse::deniesOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_fault.kind == VirtualFault::DenyOpen;
}

bool VirtualMouse::faultActive(VirtualFault kind) const
{
    // A negative atReport matches every operation; otherwise only the one whose zero-based index
    // equals it. countOperation has already incremented, hence the -1: atReport 2 hits the third
    // operation.
    return m_fault.kind == kind && (m_fault.atReport < 0 || m_fault.atReport == m_operations - 1);
}

VirtualMouse::FaultHit VirtualMouse::countOperation(std::unique_lock<std::mutex> &)
{
    // While unplugged a call fails without being counted.
    if (!m_plugged)
        return FaultHit::Unplugged;
    ++m_operations;
    // UnplugAt and FailReport need a non-negative atReport, so each fires on exactly one
    // operation.
    if (faultActive(VirtualFault::UnplugAt) && m_fault.atReport >= 0) {
        setUnpluggedLocked();
        return FaultHit::Unplugged;
    }
    if (faultActive(VirtualFault::FailReport) && m_fault.atReport >= 0)
        return FaultHit::Fail;
    return FaultHit::None;
}

void VirtualMouse::log(TrafficDirection direction, TrafficChannel channel, const uchar *data,
                       std::size_t length)
{
    if (!m_recordTraffic)
        return;
    m_traffic.append({direction, channel,
                      QByteArray(reinterpret_cast<const char *>(data), qsizetype(length)),
                      m_clock.nsecsElapsed()});
}

// ---- command interface -----------------------------------------------------------

int VirtualMouse::sendFeatureReport(const uchar *data, std::size_t length)
{
    std::unique_lock lock(m_mutex);
    if (countOperation(lock) != FaultHit::None)
        return -1;
    log(TrafficDirection::HostToDevice, TrafficChannel::FeatureSet, data, length);
    // The report is logged before this check, so malformed commands still appear in the traffic.
    if (length < std::size_t(kReportSize) || data[0] != 0x00) {
        qDebug() << "Virtual mouse: command report of" << length << "bytes ignored";
        return -1;
    }
    Report plain{};
    std::copy_n(data, kReportSize, plain.begin());
    // Only bytes 1 to 8 are enciphered; the report id stays plain.
    if (m_config.isEncode)
        decipherBlock(plain.data() + 1, m_key.data());
    // Any new command abandons a data block still being collected.
    m_pendingLength = 0;
    if (plain[8] != reportChecksum(plain.data() + 1)) {
        // Not a command this mouse understands: answer with zero result bytes.
        setReply(plain[1], {});
        return int(length);
    }
    execute(plain);
    return int(length);
}

int VirtualMouse::getFeatureReport(uchar *data, std::size_t length)
{
    std::unique_lock lock(m_mutex);
    if (countOperation(lock) != FaultHit::None)
        return -1;
    // These checks follow counting, so with a non-negative atReport they affect only that one
    // operation.
    if (faultActive(VirtualFault::NoReply))
        return -1;
    if (faultActive(VirtualFault::Hang))
        return holdLocked(lock, "a reply report");
    if (faultActive(VirtualFault::SlowReply)) {
        const int delay = m_fault.delayMs;
        // m_mutex is released during the delay so other calls can proceed; an unplug meanwhile
        // makes the reply fail.
        lock.unlock();
        sleepMs(delay);
        lock.lock();
        if (!m_plugged)
            return -1;
    }
    Report reply = m_reply;
    if (faultActive(VirtualFault::WrongReply)) {
        // Tamper with the plain reply, then encipher as the mouse would.
        Report plain = reply;
        if (m_config.isEncode)
            decipherBlock(plain.data() + 1, m_key.data());
        // Inverts the first result byte and recomputes the checksum, so the reply passes the
        // checksum but carries a wrong value.
        plain[2] = uchar(~plain[2]);
        plain[8] = reportChecksum(plain.data() + 1);
        if (m_config.isEncode)
            encipherBlock(plain.data() + 1, m_key.data());
        reply = plain;
    }
    // At most the 9 reply bytes are copied; a shorter buffer gets a prefix.
    const std::size_t count = std::min<std::size_t>(length, kReportSize);
    std::copy_n(reply.begin(), count, data);
    log(TrafficDirection::DeviceToHost, TrafficChannel::FeatureGet, data, count);
    return int(count);
}

int VirtualMouse::write(const uchar *data, std::size_t length)
{
    std::unique_lock lock(m_mutex);
    if (countOperation(lock) != FaultHit::None)
        return -1;
    log(TrafficDirection::HostToDevice, TrafficChannel::Output, data, length);
    // Output reports matter only while a block is expected. Byte 0 is the report id; each report
    // adds at most reportLength bytes and never more than are still missing. With a 128-byte block
    // and reportLength 64, two writes complete it and trigger applyDataBlock.
    if (m_pendingLength > 0 && length > 1) {
        const int wanted = m_pendingLength - int(m_pendingBlock.size());
        const int take = std::min({wanted, m_config.reportLength, int(length) - 1});
        m_pendingBlock.append(reinterpret_cast<const char *>(data) + 1, take);
        if (m_pendingBlock.size() >= m_pendingLength)
            applyDataBlock();
    }
    return int(length);
}

int VirtualMouse::readInput(uchar *data, std::size_t length, int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    if (countOperation(lock) != FaultHit::None)
        return -1;
    // The epoch is taken before any wait, so a replug during the wait is noticed.
    const int epoch = m_epoch;
    int waitMs = timeoutMs;
    if (faultActive(VirtualFault::Hang))
        return holdLocked(lock, "an input report");
    if (faultActive(VirtualFault::SlowReply)) {
        const int delay = m_fault.delayMs;
        // With a timeout the delay is capped by it: delay 30 and timeout 100 sleep 30 and leave 70
        // ms for the wait; delay 150 sleeps 100 and returns 0 as a timeout. A negative timeout
        // sleeps the full delay and then waits without limit.
        const int slept = timeoutMs >= 0 ? std::min(delay, timeoutMs) : delay;
        lock.unlock();
        sleepMs(slept);
        lock.lock();
        if (!m_plugged || m_epoch != epoch)
            return -1;
        if (timeoutMs >= 0 && delay >= timeoutMs)
            return 0;
        waitMs = timeoutMs >= 0 ? timeoutMs - slept : -1;
    }
    // NoReply makes ready ignore queued reports, so the read waits out its timeout and returns 0
    // with the queue untouched.
    const bool silent = faultActive(VirtualFault::NoReply);
    const bool shortRead = faultActive(VirtualFault::ShortRead);
    auto ready = [&] { return !m_plugged || m_epoch != epoch || (!silent && !m_inputReports.empty()); };
    if (waitMs < 0)
        m_changed.wait(lock, ready);
    else
        m_changed.wait_for(lock, std::chrono::milliseconds(waitMs), ready);
    if (!m_plugged || m_epoch != epoch)
        return -1;
    if (silent || m_inputReports.empty())
        return 0;
    QByteArray report = m_inputReports.front();
    m_inputReports.pop_front();
    // A 64-byte report comes back as 32 bytes.
    if (shortRead)
        report.truncate(report.size() / 2);
    const std::size_t count = std::min<std::size_t>(length, std::size_t(report.size()));
    std::copy_n(reinterpret_cast<const uchar *>(report.constData()), count, data);
    log(TrafficDirection::DeviceToHost, TrafficChannel::Input, data, count);
    return int(count);
}

// Event reads are not counted as operations and are checked against the caller's epoch, so a
// listener from an earlier plug fails.
int VirtualMouse::readEvent(uchar *data, std::size_t length, int timeoutMs, int epoch)
{
    std::unique_lock lock(m_mutex);
    // FailReads and Hang apply before any plug check; Flood checks plug and epoch itself.
    switch (m_eventFault) {
    case VirtualEventFault::None: break;
    case VirtualEventFault::FailReads: return -1;
    case VirtualEventFault::Hang: return holdLocked(lock, "an event read");
    case VirtualEventFault::Flood: {
        if (!m_plugged || m_epoch != epoch)
            return -1;
        // Flood answers at once, with no wait or traffic record, cycling stages 1 to 8: stage 8
        // wraps to 1.
        m_floodStage = m_floodStage % 8 + 1;
        const uchar report[4] = {0x06, 0x07, 0x00, uchar(m_floodStage)};
        const std::size_t count = std::min(length, sizeof report);
        std::copy_n(report, count, data);
        ++m_eventReads;
        return int(count);
    }
    }
    auto ready = [&] { return !m_plugged || m_epoch != epoch || !m_eventReports.empty(); };
    if (timeoutMs < 0)
        m_changed.wait(lock, ready);
    else
        m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    if (!m_plugged || m_epoch != epoch)
        return -1;
    // An empty queue after the wait is a timeout; it also ends a drop burst, so the next full
    // queue logs again.
    if (m_eventReports.empty()) {
        m_droppingEvents = false;
        return 0;
    }
    const QByteArray report = m_eventReports.front();
    m_eventReports.pop_front();
    ++m_eventReads;
    const std::size_t count = std::min<std::size_t>(length, std::size_t(report.size()));
    std::copy_n(reinterpret_cast<const uchar *>(report.constData()), count, data);
    log(TrafficDirection::DeviceToHost, TrafficChannel::Event, data, count);
    return int(count);
}

// ---- command execution -------------------------------------------------------------

void VirtualMouse::setReply(uchar command, std::array<uchar, 6> results)
{
    // The reply is enciphered once here, so getFeatureReport hands it out as stored.
    m_reply = buildCommandReport(command, results);
    if (m_config.isEncode)
        encipherBlock(m_reply.data() + 1, m_key.data());
}

void VirtualMouse::queueInputBlock(const QByteArray &block)
{
    const int chunk = m_config.reportLength;
    // The block is split into reportLength chunks with the last zero-padded: 128 bytes at 60 per
    // report give three reports, the last with 8 data bytes and 52 zeros.
    for (int at = 0; at < block.size(); at += chunk) {
        QByteArray report = block.mid(at, chunk);
        report.append(chunk - report.size(), '\0');
        m_inputReports.push_back(report);
    }
    m_changed.notify_all();
}

void VirtualMouse::execute(const Report &r)
{
    const uchar cmd = r[1];
    const uchar p1 = r[2], p2 = r[3], p3 = r[4], p4 = r[5], p5 = r[6];
    setReply(cmd, {}); // every command gets an answer; readers fill it below
    // Data-block commands carry the target index in p1 and the block length in p2, so a block
    // holds at most 255 bytes.
    auto expectBlock = [&](int length) {
        m_pendingCommand = cmd;
        m_pendingIndex = p1;
        m_pendingLength = length;
        m_pendingBlock.clear();
    };
    // p1 to p4 are echoed back; the last two result bytes stay zero.
    if (cmd == 0x00) { // secrecy handshake: echo
        setReply(cmd, {p1, p2, p3, p4, 0, 0});
        return;
    }
    if (!is560(m_config)) {
        switch (cmd) {
        case 0x01: m_reportRate[0] = p1; break;
        case 0x02: m_currentKeyMatrix = p1; break;
        case 0x03: m_options = bytes({p1, p2, p3, p4}); break;
        case 0x04: m_gunData = bytes({p2, p3, p4, p5}); break;
        case 0x0B: m_currentDpi[0] = p1; break;
        case 0x0C: m_fixColor = bytes({p1, p2, p3}); break;
        case 0x0D: m_ledEffect = bytes({p1, p2, p3}); break;
        case 0x10:
        case 0x11:
        case 0x12:
        case 0x13: expectBlock(p2); break;
        case 0x83:
            setReply(cmd, {uchar(m_options[0]), uchar(m_options[1]), uchar(m_options[2]),
                           uchar(m_options[3]), 0, 0});
            break;
        case 0x8B: setReply(cmd, {uchar(m_currentDpi[0]), 0, 0, 0, 0, 0}); break;
        default: qDebug() << "Virtual mouse 553: unknown command" << Qt::hex << cmd; break;
        }
        return;
    }
    switch (cmd) {
    case 0x01: m_options = bytes({p1, p2}); break;
    case 0x02: m_currentProfile = p1; break;
    // Sub-indexes above 4 all land in slot 4.
    case 0x03: m_reportRate[std::min<int>(p1, 4)] = p2; break;
    case 0x04: m_currentDpi[std::min<int>(p1, 4)] = p2; break;
    case 0x0C:
    case 0x0D:
    case 0x0F: expectBlock(p2); break;
    case 0x81: setReply(cmd, {uchar(m_options[0]), uchar(m_options[1]), 0, 0, 0, 0}); break;
    case 0x82: setReply(cmd, {uchar(m_currentProfile), 0, 0, 0, 0, 0}); break;
    case 0x84: setReply(cmd, {p1, uchar(m_currentDpi[std::min<int>(p1, 4)]), 0, 0, 0, 0}); break;
    case 0x8C:
        setReply(cmd, {p1, 0, 0, 0, 0, 0});
        // The reply echoes the image number and the image follows as input reports; a number of 5
        // or more reads as 128 zero bytes.
        queueInputBlock(p1 < 5 ? m_profiles[p1] : QByteArray(128, '\0'));
        break;
    default: qDebug() << "Virtual mouse 560: unknown command" << Qt::hex << cmd; break;
    }
}

void VirtualMouse::applyDataBlock()
{
    // The block is taken and the pending state reset before storing, so later Output reports are
    // ignored until the next data-block command.
    const QByteArray block = m_pendingBlock;
    const int index = m_pendingIndex;
    m_pendingLength = 0;
    m_pendingBlock.clear();
    if (!is560(m_config)) {
        switch (m_pendingCommand) {
        case 0x10: m_stageColors[index] = block; break;
        case 0x11: m_dpiStages[index] = block; break;
        case 0x12: m_keyMatrices[index] = block; break;
        case 0x13: m_macros[index] = block; break;
        default: break;
        }
        return;
    }
    switch (m_pendingCommand) {
    case 0x0C:
        // Profile uploads for numbers 5 and up are dropped; key matrices and macros are stored
        // under any index.
        if (index < 5)
            m_profiles[index] = block;
        break;
    case 0x0D: m_keyMatrices[index] = block; break;
    case 0x0F: m_macros[index] = block; break;
    default: break;
    }
}

// ---- state accessors -------------------------------------------------------------

#define QM_LOCKED_GETTER(expr) \
    std::lock_guard lock(m_mutex); \
    return expr

QByteArray VirtualMouse::optionBytes() const { QM_LOCKED_GETTER(m_options); }
void VirtualMouse::setOptionBytes(const QByteArray &bytes)
{
    std::lock_guard lock(m_mutex);
    // The new bytes are cut or zero-padded to the size fixed at construction.
    QByteArray sized = bytes.left(m_options.size());
    sized.append(m_options.size() - sized.size(), '\0');
    m_options = sized;
}
QByteArray VirtualMouse::keyMatrix(int index) const { QM_LOCKED_GETTER(m_keyMatrices.value(index)); }
QByteArray VirtualMouse::macro(int id) const { QM_LOCKED_GETTER(m_macros.value(id)); }
QByteArray VirtualMouse::dpiStage(int stage) const { QM_LOCKED_GETTER(m_dpiStages.value(stage)); }
QByteArray VirtualMouse::stageColors(int type) const { QM_LOCKED_GETTER(m_stageColors.value(type)); }
QByteArray VirtualMouse::fixColor() const { QM_LOCKED_GETTER(m_fixColor); }
QByteArray VirtualMouse::ledEffect() const { QM_LOCKED_GETTER(m_ledEffect); }
QByteArray VirtualMouse::gunData() const { QM_LOCKED_GETTER(m_gunData); }
int VirtualMouse::reportRate(int subIndex) const { QM_LOCKED_GETTER(m_reportRate[std::clamp(subIndex, 0, 4)]); }
int VirtualMouse::currentDpi(int subIndex) const { QM_LOCKED_GETTER(m_currentDpi[std::clamp(subIndex, 0, 4)]); }
int VirtualMouse::currentKeyMatrix() const { QM_LOCKED_GETTER(m_currentKeyMatrix); }
int VirtualMouse::currentProfile() const { QM_LOCKED_GETTER(m_currentProfile); }
QByteArray VirtualMouse::profileImage(int number) const
{
    QM_LOCKED_GETTER((number >= 0 && number < 5) ? m_profiles[number] : QByteArray());
}
void VirtualMouse::setProfileImage(int number, const QByteArray &bytes)
{
    std::lock_guard lock(m_mutex);
    if (number >= 0 && number < 5) {
        // Cut or zero-padded to 128 bytes.
        m_profiles[number] = bytes.left(128);
        m_profiles[number].append(128 - m_profiles[number].size(), '\0');
    }
}

#undef QM_LOCKED_GETTER
