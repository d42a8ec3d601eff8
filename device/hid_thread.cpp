#include "hid_thread.h"

#include "dpi_notice_texts.h"
#include "hid_backend.h"
#include "hid_owner.h"
#include "mouse_protocol.h"
#include "profile_images.h"
#include "sleeper.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

constexpr int kEventReportSize = 4;
constexpr int kListenerPassMs = 500;
constexpr int kLastSceneStage = 8;

} // namespace

Hid_Thread::Hid_Thread(HidBackend *backend, QObject *parent)
    : QObject(parent),
      m_backend(backend ? *backend : defaultHidBackend()),
      m_transport(m_backend, m_table, m_ready)
{
}

Hid_Thread::~Hid_Thread()
{
    stopListener();
    waitForListener();
}

void Hid_Thread::setOwner(HidOwner *owner)
{
    m_owner = owner;
}

void Hid_Thread::setSleeper(Sleeper *sleeper)
{
    Sleeper *chosen = sleeper ? sleeper : &threadSleeper();
    m_worker.runAndWait([this, chosen] { m_transport.setSleeper(chosen); });
}

void Hid_Thread::setDeviceTable(const QList<DeviceEntry> &table)
{
    m_table.replace(table);
}

QList<DeviceEntry> Hid_Thread::deviceTable() const
{
    return m_table.entries();
}

bool Hid_Thread::isGun() const
{
    return m_owner && m_owner->isGun();
}

// ---- the runner ----------------------------------------------------------------

void Hid_Thread::logFailure(const CommandSpec &command, Outcome outcome)
{
    if (outcome == Outcome::Busy || outcome == Outcome::TimedOut)
        qDebug().noquote() << command.failureText;
}

Hid_Thread::Result Hid_Thread::run(const CommandSpec &command, std::initializer_list<uchar> args,
                                   const QByteArray &data)
{
    Result result;
    if (int(args.size()) != command.argumentCount()) {
        qDebug().noquote() << command.failureText << "- called with" << args.size()
                           << "arguments instead of" << command.argumentCount();
        return result;
    }
    const uchar arg0 = args.size() > 0 ? *args.begin() : 0;
    const int blockLength = command.block.lengthFor(arg0);
    const int given = command.block.givenFor(arg0);
    const bool isRead = command.transfer == CommandTransfer::Read;
    if (!isRead && data.size() < given) {
        qDebug().noquote() << command.failureText << "- data block of" << data.size()
                           << "bytes instead of" << given;
        return result;
    }
    QByteArray block = data.left(isRead ? blockLength : given);
    block.append(blockLength - block.size(), '\0');

    auto params = [&](uchar subIndex) {
        Params p{};
        for (std::size_t i = 0; i < p.size(); ++i) {
            const ParamByte &byte = command.params[i];
            switch (byte.kind) {
            case ParamByte::Kind::Fixed: p[i] = byte.value; break;
            case ParamByte::Kind::Argument: p[i] = *(args.begin() + byte.value); break;
            case ParamByte::Kind::SubIndex: p[i] = subIndex; break;
            case ParamByte::Kind::BlockLength: p[i] = uchar(blockLength); break;
            }
        }
        return p;
    };

    m_worker.runAndWait([&] {
        if (!m_transport.acquire())
            return;
        const int device = m_currentDevice.load();
        if (isRead) {
            switch (m_transport.read(device, buildCommandReport(command.code, params(0)), result.reply,
                                     block)) {
            case TransferResult::Ok: result.outcome = Outcome::Done; break;
            case TransferResult::Failed: result.outcome = Outcome::Failed; break;
            case TransferResult::TimedOut: result.outcome = Outcome::TimedOut; break;
            }
            return;
        }
        if (!command.perSubIndex) {
            const TransferResult sent = m_transport.write(
                device, buildCommandReport(command.code, params(0)), block, command.settle);
            if (command.pauseAfter)
                m_transport.sleeper().sleepMs(8);
            result.outcome = sent == TransferResult::Ok ? Outcome::Done : Outcome::Failed;
            return;
        }
        result.outcome = Outcome::Done;
        for (uchar k = 1; k <= 4; ++k) {
            if (m_transport.write(device, buildCommandReport(command.code, params(k)), block,
                                  command.settle)
                != TransferResult::Ok)
                result.outcome = Outcome::Failed;
            if (isGun())
                break;
        }
    });
    if (isRead)
        result.block = block;
    logFailure(command, result.outcome);
    if (m_runObserver)
        m_runObserver(command, result.outcome);
    return result;
}

// ---- handshake -------------------------------------------------------------------

bool Hid_Thread::chkDeviceIsEnCode(int index)
{
    const quint32 random = QRandomGenerator::global()->generate();
    const uchar challenge[4] = {uchar(random), uchar(random >> 8), uchar(random >> 16),
                                uchar(random >> 24)};

    m_worker.runAndWait([&] {
        m_currentDevice.store(index);
        if (const std::optional<DeviceEntry> entry = m_table.entry(index))
            loadCipherKey(m_transport.cipherKey(), entry->sCode);
    });
    const Result reply = run(Commands553::GetSecrecyCode,
                             {challenge[0], challenge[1], challenge[2], challenge[3]});
    // Only a device that took the command and echoed the challenge counts.
    const bool accepted = reply.outcome == Outcome::Done
                          && std::equal(std::begin(challenge), std::end(challenge), reply.reply.begin() + 2);
    if (accepted) {
        const QString icType = m_owner ? m_owner->icType() : QString();
        // One protocol per family for the life of the link: requests still
        // running keep theirs.
        if (!m_protocol || m_protocol->icType() != MouseProtocol::familyOf(icType))
            m_protocol = MouseProtocol::forIcType(icType, *this);
    }
    return accepted;
}

int Hid_Thread::acceptFirstDevice()
{
    const QList<DeviceEntry> table = m_table.entries();
    for (int j = 0; j < table.size(); ++j) {
        if (table.at(j).commandPath.isEmpty())
            continue;
        if (chkDeviceIsEnCode(j))
            return j;
    }
    return -1;
}

int Hid_Thread::checkDevice(QSettings &settings, ProfileImages *images)
{
    QList<DeviceEntry> table = readDeviceTable(settings);
    lookupInterfaces(m_backend, table);
    setDeviceTable(table);

    const int accepted = acceptFirstDevice();
    if (accepted < 0) {
        qDebug() << "Device DisConnect";
        return -1;
    }
    qDebug() << "Device Connect";
    setReady(true);
    if (m_owner)
        m_owner->showTrayNotice(QStringLiteral("Info"), QStringLiteral("Detect Device"));
    startListener(currentDevice());
    if (images && m_protocol)
        m_protocol->readImagesOnConnection(*images);
    return accepted;
}

// ---- event listener ------------------------------------------------------------

void Hid_Thread::startListener(int index)
{
    if (m_running.exchange(false))
        qDebug() << "Event listener restarted";
    // Never let two listener tasks overlap.
    waitForListener();

    if (m_protocol)
        m_protocol->enableEventReports();

    const std::optional<DeviceEntry> entry = m_table.entry(index);
    const QString eventPath = entry ? entry->eventPath : QString();
    if (eventPath.isEmpty()) {
        // Nothing to listen to: leave the flag clear so the watch checks again.
        qDebug() << "Event listener: device" << index << "has no event interface";
        return;
    }
    m_running.store(true);
    const quint64 generation = ++m_listenerGeneration;
    m_listener = QtConcurrent::run(QThreadPool::globalInstance(), [this, index, eventPath,
                                                                   generation] {
        listen(index, eventPath, generation);
    });
}

void Hid_Thread::stopListener()
{
    m_running.store(false);
}

void Hid_Thread::waitForListener()
{
    m_listener.waitForFinished();
}

void Hid_Thread::listen(int index, QString eventPath, quint64 generation)
{
    const QByteArray path = eventPath.toLocal8Bit();
    while (m_running.load()) {
        HidHandle handle = m_backend.open(path);
        if (!handle) {
            qDebug() << "Device removed";
            QMetaObject::invokeMethod(
                this, [this, index, eventPath, generation] {
                    handleRemoval(index, eventPath, generation);
                },
                Qt::QueuedConnection);
            return;
        }
        m_backend.setNonblocking(handle, false);
        uchar event[kEventReportSize] = {};
        const int got = m_backend.readTimeout(handle, event, sizeof event, kListenerPassMs);
        m_backend.close(handle);
        if (got == kEventReportSize && event[0] == 0x06 && event[1] == 0x07) {
            const int stage = event[3];
            QMetaObject::invokeMethod(this, [this, stage] { handleDpiEvent(stage); },
                                      Qt::QueuedConnection);
        }
    }
}

void Hid_Thread::handleDpiEvent(int stage)
{
    if (!m_owner)
        return;
    // Stages beyond those the scene has still get their notice.
    if (stage >= 1 && stage <= kLastSceneStage)
        m_owner->dpiStageReported(stage);
    m_owner->showTrayNotice(QStringLiteral("Info"),
                            DpiNoticeTexts::forStage(stage) + QLatin1Char(' '));
}

void Hid_Thread::handleRemoval(int index, const QString &eventPath, quint64 generation)
{
    // A listener started since then serves another connection: not ours to end.
    if (generation != m_listenerGeneration.load())
        return;
    m_table.clearEventPath(index, eventPath);
    m_running.store(false);
    if (m_owner)
        m_owner->deviceRemoved();
}
