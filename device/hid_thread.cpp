/*
 * Runs device commands and the DPI event listener for one mouse and reports results to its
 * HidOwner. A command goes from run to execute, which turns its CommandSpec into report bytes and
 * hands the exchange to the worker of the current Link. A worker that hangs is set aside, replaced
 * by a fresh link up to kMaxStuckLinks, and its device is treated as removed. checkDevice reads
 * the device table, accepts the first device that echoes a random challenge, and starts a listener
 * thread that reads event reports and queues DPI stages to this object's thread. A generation
 * counter shared with the listener makes late removal notices from an earlier listener harmless.
 */
#include "hid_thread.h"

#include "dpi_notice_texts.h"
#include "hid_backend.h"
#include "hid_owner.h"
#include "mouse_protocol.h"
#include "profile_images.h"
#include "sleeper.h"

#include <QDebug>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// listen acts only on reports of exactly this many bytes.
constexpr int kEventReportSize = 4;
// Stages 1..8 move the scene; any other stage number still gets a notice.
constexpr int kLastSceneStage = 8;
// How often the GUI thread looks for a listener call that overran its limit.
constexpr int kListenerCheckMs = 1000;

} // namespace

// One worker thread with the transport its jobs use. Jobs hold the transport
// (and through it the worker's watch), never the Link itself, so a worker
// left to a stuck call never ends up destroying itself.
struct Hid_Thread::Link
{
    std::shared_ptr<HidTransport> transport;
    std::unique_ptr<LinkWorker> worker;
};

// The backend is chosen once here, so a later setDefaultHidBackend does not affect this object.
Hid_Thread::Hid_Thread(HidBackend *backend, QObject *parent)
    : QObject(parent),
      m_backend(backend ? *backend : defaultHidBackend()),
      m_sleeper(&threadSleeper()),
      m_callLimitMs(HidTransport::kCallLimitMs)
{
    // makeLink copies m_sleeper and m_callLimitMs into the transport, so both must be set before
    // this line.
    m_link = makeLink();
    m_listenerCheck.setInterval(kListenerCheckMs);
    connect(&m_listenerCheck, &QTimer::timeout, this, &Hid_Thread::checkListener);
}

// The stuck links and the left listeners all share one deadline, so the total wait is bounded
// however many of them there are.
Hid_Thread::~Hid_Thread()
{
    // Shutting down first stops the listener loop and gives up the current worker, so the joins
    // below are not waiting for new work.
    shutDown();
    const auto deadline = CallWatch::Clock::now() + std::chrono::milliseconds(LinkWorker::kJoinLimitMs);
    waitForListener();
    // Threads still stuck in a call are left to it; from now on they touch
    // nothing of this object, not even the backend.
    for (LeftListener &left : m_leftListeners) {
        if (!left.thread.joinBy(deadline))
            left.watch->detach();
    }
    // The current link joins the stuck ones so the loop below finishes it as well; the find keeps
    // it from being added twice.
    if (std::find(m_stuckLinks.begin(), m_stuckLinks.end(), m_link) == m_stuckLinks.end())
        m_stuckLinks.push_back(m_link);
    for (const std::shared_ptr<Link> &link : m_stuckLinks) {
        if (!link->worker->finishBy(deadline))
            link->worker->watch()->detach();
    }
}

// Each link gets its own worker and its own transport, and the transport shares the device table
// and ready flag with this object and watches the calls through the worker's watch.
std::shared_ptr<Hid_Thread::Link> Hid_Thread::makeLink()
{
    auto link = std::make_shared<Link>();
    link->worker = std::make_unique<LinkWorker>();
    link->transport = std::make_shared<HidTransport>(m_backend, m_table, m_ready,
                                                     link->worker->watch());
    // Set before the worker's first job: the queue hands it over.
    link->transport->setSleeper(m_sleeper);
    link->transport->setCallLimit(m_callLimitMs);
    return link;
}

void Hid_Thread::pruneStuckLinks()
{
    // Only links whose worker thread has ended are dropped; links still stuck in a call stay
    // listed so the destructor can wait for them.
    std::erase_if(m_stuckLinks, [](const std::shared_ptr<Link> &link) { return link->worker->hasEnded(); });
}

// A given-up link is replaced by a fresh one carrying the same device index, unless shutdown has
// begun or kMaxStuckLinks other links are already stuck; in those cases the given-up link is
// returned again.
const std::shared_ptr<Hid_Thread::Link> &Hid_Thread::currentLink()
{
    if (m_link->worker->givenUp() && !m_shuttingDown) {
        pruneStuckLinks();
        // The current link is not counted, because it may already be in the stuck list.
        const auto others = std::count_if(m_stuckLinks.begin(), m_stuckLinks.end(),
                                          [this](const std::shared_ptr<Link> &l) { return l != m_link; });
        if (others < kMaxStuckLinks) {
            const int device = m_currentDevice.load();
            m_link = makeLink();
            m_link->transport->setDevice(device);
        }
    }
    return m_link;
}

// Only the first report for a link puts it in the stuck list and treats the device as removed. A
// hang during the handshake only replaces the link, so a device that does not answer is refused
// rather than reported as removed.
void Hid_Thread::linkHung(const std::shared_ptr<Link> &link)
{
    if (link != m_link)
        return; // a nested command has dealt with it already
    // The stuck exchange holds the ready flag and never gives it back.
    m_ready.store(true);
    if (m_shuttingDown)
        return;
    const bool first = std::find(m_stuckLinks.begin(), m_stuckLinks.end(), m_link) == m_stuckLinks.end();
    if (first)
        m_stuckLinks.push_back(m_link);
    currentLink(); // a fresh worker for the next command
    if (first && !m_handshaking)
        treatAsRemoved("Device removed: it stopped answering");
}

// Bumping the generation ends the running listener loop at its next check and makes any removal it
// has already queued stale. The owner hears of the removal later on this object's thread, and
// m_owner is checked again at that point.
void Hid_Thread::treatAsRemoved(const char *why)
{
    qDebug() << why;
    // As after an unplug: commands fail at once until the watch finds the
    // mouse again, and the listener ends.
    const int index = m_currentDevice.load();
    if (const std::optional<DeviceEntry> entry = m_table.entry(index)) {
        m_table.clearCommandPath(index, entry->commandPath);
        m_table.clearEventPath(index, entry->eventPath);
    }
    m_running.store(false);
    ++m_listenerGeneration;
    if (m_owner) {
        QMetaObject::invokeMethod(
            this, [this] {
                if (m_owner)
                    m_owner->deviceRemoved();
            },
            Qt::QueuedConnection);
    }
}

void Hid_Thread::setOwner(HidOwner *owner)
{
    m_owner = owner;
}

// A null sleeper means the thread sleeper. The new value is stored for future links and applied on
// the worker thread through runAndWait, so the change cannot overlap a running job.
void Hid_Thread::setSleeper(Sleeper *sleeper)
{
    Sleeper *chosen = sleeper ? sleeper : &threadSleeper();
    m_sleeper = chosen;
    std::shared_ptr<HidTransport> transport = currentLink()->transport;
    m_link->worker->runAndWait([transport, chosen] { transport->setSleeper(chosen); });
}

// Stored for links and listeners made later, and applied to the current transport on its worker
// thread.
void Hid_Thread::setCallLimit(int milliseconds)
{
    m_callLimitMs = milliseconds;
    std::shared_ptr<HidTransport> transport = currentLink()->transport;
    m_link->worker->runAndWait([transport, milliseconds] { transport->setCallLimit(milliseconds); });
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
    // Without an owner a mouse counts as not a gun mouse, so per-sub-index commands go to all four
    // sub-indexes.
    return m_owner && m_owner->isGun();
}

// ---- the runner ----------------------------------------------------------------

void Hid_Thread::logFailure(const CommandSpec &command, Outcome outcome)
{
    // Done and Failed print nothing; only Busy, TimedOut and Hung outcomes log the command's
    // failure text.
    if (outcome == Outcome::Busy || outcome == Outcome::TimedOut || outcome == Outcome::Hung)
        qDebug().noquote() << command.failureText;
}

// Reports a Failed outcome to the observer without sending anything or logging.
void Hid_Thread::refuse(const CommandSpec &command)
{
    if (m_runObserver)
        m_runObserver(command, Outcome::Failed);
}

Hid_Thread::Result Hid_Thread::run(const CommandSpec &command, std::initializer_list<uchar> args,
                                   const QByteArray &data)
{
    // In rehearsal nothing reaches the device. The observer sees Done, reads come back Busy,
    // writes come back Done, and the block is the caller's data unchanged.
    if (m_rehearsal) {
        if (m_runObserver)
            m_runObserver(command, Outcome::Done);
        Result rehearsed;
        rehearsed.outcome = command.transfer == CommandTransfer::Read ? Outcome::Busy : Outcome::Done;
        rehearsed.block = data;
        return rehearsed;
    }
    Result result = execute(command, args, data);
    logFailure(command, result.outcome);
    if (m_runObserver)
        m_runObserver(command, result.outcome);
    return result;
}

Hid_Thread::Result Hid_Thread::execute(const CommandSpec &command, std::initializer_list<uchar> args,
                                       const QByteArray &data)
{
    Result result;
    // A call with the wrong number of arguments is refused before anything is built; for example,
    // SetFixLEDColor needs exactly three.
    if (int(args.size()) != command.argumentCount()) {
        qDebug().noquote() << command.failureText << "- called with" << args.size()
                           << "arguments instead of" << command.argumentCount();
        return result;
    }
    // Argument 0 chooses the block length. SetLED8StageColor with argument 0 equal to 2 moves 4
    // bytes, and any other value moves 24.
    const uchar arg0 = args.size() > 0 ? *args.begin() : 0;
    const int blockLength = command.block.lengthFor(arg0);
    const int given = command.block.givenFor(arg0);
    const bool isRead = command.transfer == CommandTransfer::Read;
    // A write needs at least `given` bytes, and extra bytes are ignored. For
    // Commands560::SetKeyMatrix, the first 64 bytes of data are sent, followed by 64 zero bytes.
    if (!isRead && data.size() < given) {
        qDebug().noquote() << command.failureText << "- data block of" << data.size()
                           << "bytes instead of" << given;
        return result;
    }
    QByteArray block = data.left(isRead ? blockLength : given);
    // For reads this pre-fills the block from the caller's data, zero-padded to the full length;
    // for writes it adds the zero padding.
    block.append(blockLength - block.size(), '\0');

    // Unused parameter slots default to Fixed 0. For example, Commands553::SetKeyMatrix with
    // argument 5 gives p1..p6 = 5, 64, 0x08, 0, 0, 0.
    auto params = [&](uchar subIndex) {
        Params p{};
        for (std::size_t i = 0; i < p.size(); ++i) {
            const ParamByte &byte = command.params[i];
            switch (byte.kind) {
            case ParamByte::Kind::Fixed: p[i] = byte.value; break;
            // The argument count was checked above, so every argument number here is below
            // args.size().
            case ParamByte::Kind::Argument: p[i] = *(args.begin() + byte.value); break;
            case ParamByte::Kind::SubIndex: p[i] = subIndex; break;
            case ParamByte::Kind::BlockLength: p[i] = uchar(blockLength); break;
            }
        }
        return p;
    };

    // Everything the job uses is its own: a job given up may still be
    // running when this call has returned.
    struct Exchange
    {
        std::array<Report, 5> reports{}; // [0] plain, [1..4] per sub-index
        QByteArray block;
        Outcome outcome = Outcome::Busy;
        Report reply{};
    };
    auto exchange = std::make_shared<Exchange>();
    // All five reports are built even for commands sent only once; report 0 carries sub-index 0.
    for (uchar k = 0; k <= 4; ++k)
        exchange->reports[k] = buildCommandReport(command.code, params(k));
    exchange->block = block;
    const bool perSubIndex = command.perSubIndex;
    const bool settle = command.settle;
    const bool pauseAfter = command.pauseAfter;
    // These values are copied now so the job reads no member of this object while it runs.
    const bool gun = isGun();

    const std::shared_ptr<Link> link = currentLink();
    std::shared_ptr<HidTransport> transport = link->transport;
    const LinkWorker::Wait wait = link->worker->runAndWait([transport, exchange, isRead, perSubIndex,
                                                            settle, pauseAfter, gun] {
        HidTransport &t = *transport;
        Exchange &x = *exchange;
        // If the transport cannot be taken, the outcome stays at its initial Busy.
        if (!t.acquire())
            return;
        const int device = t.device();
        auto outcomeOf = [](TransferResult r) {
            switch (r) {
            case TransferResult::Ok: return Outcome::Done;
            case TransferResult::Failed: return Outcome::Failed;
            case TransferResult::TimedOut: return Outcome::TimedOut;
            // A transfer given up by the watch counts as Hung.
            case TransferResult::GivenUp: break;
            }
            return Outcome::Hung;
        };
        if (isRead) {
            x.outcome = outcomeOf(t.read(device, x.reports[0], x.reply, x.block));
            return;
        }
        if (!perSubIndex) {
            const TransferResult sent = t.write(device, x.reports[0], x.block, settle);
            // The 8 ms pause follows the write whether it succeeded or not.
            if (pauseAfter)
                t.pause(8);
            // Unlike reads, a write that timed out is reported as Failed.
            x.outcome = sent == TransferResult::GivenUp ? Outcome::Hung
                        : sent == TransferResult::Ok    ? Outcome::Done
                                                        : Outcome::Failed;
            return;
        }
        // Each failure marks the whole command Failed, but the remaining sub-indexes are still
        // sent; only a given-up transfer stops at once. A gun mouse gets sub-index 1 only.
        x.outcome = Outcome::Done;
        for (uchar k = 1; k <= 4; ++k) {
            const TransferResult sent = t.write(device, x.reports[k], x.block, settle);
            if (sent == TransferResult::GivenUp) {
                x.outcome = Outcome::Hung;
                return;
            }
            if (sent != TransferResult::Ok)
                x.outcome = Outcome::Failed;
            if (gun)
                break;
        }
    });
    // On a hang a read gets back the pre-filled block, not the exchange's block, because the
    // abandoned job may still be writing into that one.
    if (wait == LinkWorker::Wait::Hung) {
        linkHung(link);
        result.outcome = Outcome::Hung;
        if (isRead)
            result.block = block;
        return result;
    }
    result.outcome = exchange->outcome;
    result.reply = exchange->reply;
    if (isRead)
        result.block = exchange->block;
    return result;
}

// ---- handshake -------------------------------------------------------------------

bool Hid_Thread::chkDeviceIsEnCode(int index)
{
    // The four challenge bytes are the random word from its lowest byte to its highest.
    const quint32 random = QRandomGenerator::global()->generate();
    const uchar challenge[4] = {uchar(random), uchar(random >> 8), uchar(random >> 16),
                                uchar(random >> 24)};

    // A mouse that does not answer here is simply not accepted.
    m_handshaking = true;
    // The index is stored before the link is chosen, so a replacement link made by currentLink
    // already targets this device.
    m_currentDevice.store(index);
    const std::shared_ptr<Link> link = currentLink();
    std::shared_ptr<HidTransport> transport = link->transport;
    const std::optional<DeviceEntry> entry = m_table.entry(index);
    const QString sCode = entry ? entry->sCode : QString();
    const bool known = bool(entry);
    bool accepted = false;
    // For an index outside the table no cipher key is loaded, and the device is still sent the
    // challenge.
    if (link->worker->runAndWait([transport, index, sCode, known] {
            transport->setDevice(index);
            if (known)
                loadCipherKey(transport->cipherKey(), sCode);
        })
        == LinkWorker::Wait::Hung) {
        linkHung(link);
    } else {
        const Result reply = run(Commands553::GetSecrecyCode,
                                 {challenge[0], challenge[1], challenge[2], challenge[3]});
        // Only a device that took the command and echoed the challenge counts.
        accepted = reply.outcome == Outcome::Done
                   && std::equal(std::begin(challenge), std::end(challenge), reply.reply.begin() + 2);
    }
    m_handshaking = false;
    if (accepted) {
        const QString icType = m_owner ? m_owner->icType() : QString();
        // One protocol per family for the life of the link: requests still
        // running keep theirs.
        if (!m_protocol || m_protocol->icType() != MouseProtocol::familyOf(icType))
            m_protocol = MouseProtocol::forIcType(icType, *this);
    }
    return accepted;
}

// Entries without a command path are skipped. Because each try stores its index as the current
// device, after a -1 result the current device is the last index tried.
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

// Order matters: the table is replaced before the handshake reads it, and the listener starts only
// after a device is accepted and marked ready. Returns the accepted index, or -1.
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
    // currentDevice() is the accepted index here, because the accepting handshake was the last to
    // store one.
    startListener(currentDevice());
    if (images && m_protocol)
        m_protocol->readImagesOnConnection(*images);
    return accepted;
}

// ---- event listener ------------------------------------------------------------

void Hid_Thread::startListener(int index)
{
    // Clearing the flag makes a running listener loop leave at its next check before it is waited
    // for.
    if (m_running.exchange(false))
        qDebug() << "Event listener restarted";
    // Never let two listener tasks overlap.
    waitForListener();
    if (m_shuttingDown)
        return;

    // Event reports are enabled even when no event interface is found below.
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
    // The new generation makes removal notices queued by any earlier listener stale.
    const quint64 generation = ++m_listenerGeneration;
    auto watch = std::make_shared<CallWatch>();
    m_listenerWatch = watch;
    const int callLimit = m_callLimitMs;
    // The thread gets copies of the index, path, generation and limit, and shares only the watch
    // with this object.
    m_listener = BoundedThread([this, index, eventPath, generation, watch, callLimit] {
        listen(index, eventPath, generation, watch, callLimit);
    });
    m_listenerCheck.start();
}

void Hid_Thread::stopListener()
{
    m_running.store(false);
}

// The join waits up to kListenerJoinLimitMs. If the listener was already given up, the wait can
// end sooner, once the watch settles plus a grace period. A listener that still has not ended is
// kept, with its watch given up, so the destructor can try again.
void Hid_Thread::waitForListener()
{
    if (!m_listener.joinable())
        return;
    auto deadline = CallWatch::Clock::now() + std::chrono::milliseconds(kListenerJoinLimitMs);
    // A listener given up (quit) ends with its read unless that is stuck.
    if (m_listenerWatch->givenUp())
        deadline = std::min(deadline, m_listenerWatch->settledBy(std::chrono::milliseconds(LinkWorker::kGraceMs)));
    if (m_listener.joinBy(deadline))
        return;
    // Stuck in a call: it touches nothing more of this object once that
    // returns (apart from closing its handle).
    qDebug() << "Event listener: left to a call that does not return";
    m_listenerWatch->giveUp();
    m_leftListeners.push_back({std::move(m_listener), m_listenerWatch});
    m_listener = BoundedThread();
}

// Setting m_shuttingDown stops currentLink and linkHung from making new links.
void Hid_Thread::shutDown()
{
    m_shuttingDown = true;
    m_running.store(false);
    m_listenerCheck.stop();
    if (m_listenerWatch)
        m_listenerWatch->giveUp();
    m_link->worker->giveUp();
}

// Stops its own timer once no listener runs. A listener whose call overran its limit is abandoned
// and handled like an unplugged mouse.
void Hid_Thread::checkListener()
{
    if (!m_running.load() || !m_listenerWatch) {
        m_listenerCheck.stop();
        return;
    }
    if (!m_listenerWatch->giveUpIfOverdue())
        return;
    m_listenerCheck.stop();
    m_leftListeners.push_back({std::move(m_listener), m_listenerWatch});
    m_listener = BoundedThread();
    treatAsRemoved("Device removed: its event interface stopped answering");
}

// Each pass opens the event interface, switches it to blocking mode, reads for up to
// kListenerPassMs and closes it again. Every backend call is bracketed by watch begin and end
// calls. The loop ends when the running flag is cleared or the generation moves on; a failed open,
// or kMaxFailedEventReads failed reads in a row, posts a removal.
void Hid_Thread::listen(int index, QString eventPath, quint64 generation,
                        const std::shared_ptr<CallWatch> &watch, int callLimit)
{
    // Everything of this object is used only while the watch says the
    // listener has not been given up.
    const QByteArray path = eventPath.toLocal8Bit();
    const int openLimit = callLimit;
    // The read may itself wait kListenerPassMs, so its limit adds that time to the normal call
    // limit.
    const int readLimit = kListenerPassMs + callLimit;
    HidBackend &backend = m_backend;
    int failedReads = 0;
    // A handle still open when the watch gives up is closed only while the watch stays attached;
    // after a detach the backend may no longer exist.
    auto givenUpWith = [&](HidHandle handle) {
        if (handle)
            watch->ifAttached([&] { backend.close(handle); });
    };
    // The event interface is gone: the owner learns of the removal on its thread.
    const auto postRemoval = [this, index, eventPath, generation] {
        qDebug() << "Device removed";
        QMetaObject::invokeMethod(
            this, [this, index, eventPath, generation] { handleRemoval(index, eventPath, generation); },
            Qt::QueuedConnection);
    };
    while (m_running.load() && generation == m_listenerGeneration.load()) {
        if (!watch->begin(openLimit))
            return;
        HidHandle handle = backend.open(path);
        if (!watch->end())
            return givenUpWith(handle);
        // A failed open is treated as a removal at once, with no retry.
        if (!handle) {
            return postRemoval();
        }
        uchar event[kEventReportSize] = {};
        // got stays -1 unless the read was reached, and the handle stays open if a step is cut
        // short; the checks below deal with both cases.
        int got = -1;
        if (watch->begin(openLimit)) {
            backend.setNonblocking(handle, false);
            if (watch->end() && watch->begin(readLimit, kListenerPassMs)) {
                got = backend.readTimeout(handle, event, sizeof event, kListenerPassMs);
                if (watch->end() && watch->begin(openLimit)) {
                    backend.close(handle);
                    handle = nullptr;
                    watch->end();
                }
            }
        }
        if (watch->givenUp())
            return givenUpWith(handle);
        if (got < 0) {
            if (++failedReads < kMaxFailedEventReads)
                continue;
            qDebug() << "Event interface:" << kMaxFailedEventReads << "reads in a row failed";
            return postRemoval();
        }
        // A timeout returns 0, which is not a failure, so it also resets the run of failed reads.
        failedReads = 0;
        // Only 4-byte reports starting 0x06 0x07 count, and byte 3 carries the stage: 06 07 xx 03
        // queues stage 3.
        if (got == kEventReportSize && event[0] == 0x06 && event[1] == 0x07)
            queueStage(event[3]);
    }
}

void Hid_Thread::queueStage(int stage)
{
    // However fast the mouse reports, the GUI thread has at most one call
    // of these queued, with at most kMaxPendingStages stages.
    std::lock_guard lock(m_stageMutex);
    // When the queue is full the oldest stage is dropped, so the newest ones survive.
    if (m_pendingStages.size() >= std::size_t(kMaxPendingStages))
        m_pendingStages.pop_front();
    m_pendingStages.push_back(stage);
    // Only the first stage queued since the last delivery posts deliverStages.
    if (m_stagePosted)
        return;
    m_stagePosted = true;
    QMetaObject::invokeMethod(this, &Hid_Thread::deliverStages, Qt::QueuedConnection);
}

void Hid_Thread::deliverStages()
{
    std::deque<int> stages;
    {
        std::lock_guard lock(m_stageMutex);
        // The stages are taken out under the lock and handled outside it; a stage that arrives
        // during delivery posts a new call.
        stages.swap(m_pendingStages);
        m_stagePosted = false;
    }
    for (int stage : stages)
        handleDpiEvent(stage);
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
    // Only the event path is cleared here; the command path is left as it is.
    m_table.clearEventPath(index, eventPath);
    m_running.store(false);
    if (m_owner)
        m_owner->deviceRemoved();
}
