#include "hid_thread.h"

#include "dpi_notice_texts.h"
#include "hid_backend.h"
#include "hid_owner.h"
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

QByteArray bytesFrom(const uchar *src, int length)
{
    return QByteArray(reinterpret_cast<const char *>(src), length);
}

} // namespace

Hid_Thread::Hid_Thread(HidBackend *backend, QObject *parent)
    : QThread(parent),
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

// ---- command plumbing --------------------------------------------------------

void Hid_Thread::logFailure(const CommandSpec &command, Outcome outcome)
{
    if (outcome == Outcome::Busy || outcome == Outcome::TimedOut)
        qDebug().noquote() << command.failureText;
}

Hid_Thread::Outcome Hid_Thread::runWrite(const CommandSpec &command, const Params &params,
                                         const QByteArray &data)
{
    Outcome outcome = Outcome::Busy;
    m_worker.runAndWait([&] {
        if (!m_transport.acquire())
            return;
        const TransferResult result = m_transport.write(
            m_currentDevice.load(), buildCommandReport(command.code, params), data, command.settle);
        if (command.pauseAfter)
            m_transport.sleeper().sleepMs(8);
        outcome = result == TransferResult::Ok ? Outcome::Done : Outcome::Failed;
    });
    logFailure(command, outcome);
    return outcome;
}

Hid_Thread::Outcome Hid_Thread::runSubIndexLoop(const CommandSpec &command, uchar value)
{
    Outcome outcome = Outcome::Busy;
    m_worker.runAndWait([&] {
        if (!m_transport.acquire())
            return;
        outcome = Outcome::Done;
        for (uchar k = 1; k <= 4; ++k) {
            const TransferResult result = m_transport.write(
                m_currentDevice.load(), buildCommandReport(command.code, {k, value, 0, 0, 0, 0}),
                {}, command.settle);
            if (result != TransferResult::Ok)
                outcome = Outcome::Failed;
            if (isGun())
                break;
        }
    });
    logFailure(command, outcome);
    return outcome;
}

Hid_Thread::Outcome Hid_Thread::runRead(const CommandSpec &command, const Params &params,
                                        Report &reply, QByteArray *block)
{
    Outcome outcome = Outcome::Busy;
    m_worker.runAndWait([&] {
        if (!m_transport.acquire())
            return;
        QByteArray none;
        const TransferResult result = m_transport.read(m_currentDevice.load(),
                                                       buildCommandReport(command.code, params),
                                                       reply, block ? *block : none);
        switch (result) {
        case TransferResult::Ok: outcome = Outcome::Done; break;
        case TransferResult::Failed: outcome = Outcome::Failed; break;
        case TransferResult::TimedOut: outcome = Outcome::TimedOut; break;
        }
    });
    logFailure(command, outcome);
    return outcome;
}

// ---- checksum, cipher, handshake ---------------------------------------------

uchar Hid_Thread::hidCS(uchar *cmd)
{
    return cmd ? reportChecksum(cmd) : 0;
}

void Hid_Thread::USBDataEncryption(uchar *FIFOBuf, uchar *SecrecyCode)
{
    if (FIFOBuf && SecrecyCode)
        encipherBlock(FIFOBuf, SecrecyCode);
}

void Hid_Thread::USBDataDecipher(uchar *FIFOBuf, uchar *SecrecyCode)
{
    if (FIFOBuf && SecrecyCode)
        decipherBlock(FIFOBuf, SecrecyCode);
}

void Hid_Thread::hid553_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    Report reply{};
    if (runRead(Commands553::GetSecrecyCode, {byte1, byte2, byte3, byte4, 0, 0}, reply)
        == Outcome::Busy)
        return;
    byte1 = reply[2];
    byte2 = reply[3];
    byte3 = reply[4];
    byte4 = reply[5];
}

bool Hid_Thread::chkDeviceIsEnCode(int index)
{
    const quint32 random = QRandomGenerator::global()->generate();
    const Params challenge{uchar(random), uchar(random >> 8), uchar(random >> 16),
                           uchar(random >> 24), 0, 0};

    bool echoed = false;
    Outcome outcome = Outcome::Busy;
    m_worker.runAndWait([&] {
        m_currentDevice.store(index);
        if (const std::optional<DeviceEntry> entry = m_table.entry(index))
            loadCipherKey(m_transport.cipherKey(), entry->sCode);
        if (!m_transport.acquire())
            return;
        Report reply{};
        QByteArray noBlock;
        const TransferResult result = m_transport.read(
            index, buildCommandReport(Commands553::GetSecrecyCode.code, challenge), reply,
            noBlock);
        outcome = result == TransferResult::Ok ? Outcome::Done : Outcome::Failed;
        echoed = std::equal(challenge.begin(), challenge.begin() + 4, reply.begin() + 2);
    });
    logFailure(Commands553::GetSecrecyCode, outcome);
    // Only a device that took the command and echoed the challenge counts.
    return outcome == Outcome::Done && echoed;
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
    if (images && m_owner && m_owner->icType() == QLatin1String("560")) {
        const uint count = m_owner->isGun() ? ProfileImages::kCount : 2;
        for (uint n = 0; n < count; ++n)
            readProfileImage(*images, n);
    }
    return accepted;
}

// ---- command set 553 ---------------------------------------------------------

void Hid_Thread::hid553_01H_SetReportRate(uchar rate)
{
    runWrite(Commands553::SetReportRate, {rate, 0, 0, 0, 0, 0});
}

void Hid_Thread::hid553_02H_SetCurrentKeyMatrix(uchar currentKeyMatrix)
{
    runWrite(Commands553::SetCurrentKeyMatrix, {currentKeyMatrix, 0, 0, 0, 0, 0});
}

void Hid_Thread::hid553_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    runWrite(Commands553::SetKeyboardoption, {byte1, byte2, byte3, byte4, 0, 0});
}

void Hid_Thread::hid553_04H_SetGunData(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    runWrite(Commands553::SetGunData, {0, byte1, byte2, byte3, byte4, 0});
}

void Hid_Thread::hid553_0BH_SetCurrentDPI(uchar stage)
{
    runWrite(Commands553::SetCurrentDPI, {stage, 0, 0, 0, 0, 0});
}

void Hid_Thread::hid553_0CH_SetFixLEDColor(uchar *src3)
{
    if (!src3) {
        qDebug() << "hid553_0CH_SetFixLEDColor: no colour given";
        return;
    }
    runWrite(Commands553::SetFixLEDColor, {src3[0], src3[1], src3[2], 0, 0, 0});
}

void Hid_Thread::hid553_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2)
{
    runWrite(Commands553::SetRGBLedEffect, {effect, option1, option2, 0, 0, 0});
}

void Hid_Thread::hid553_10H_SetLED8StageColor(uchar type, uchar *src24)
{
    if (!src24) {
        qDebug() << "hid553_10H_SetLED8StageColor: no colours given";
        return;
    }
    const uchar length = type == 2 ? 4 : 24;
    runWrite(Commands553::SetLED8StageColor, {type, length, 0, 0, 0, 0}, bytesFrom(src24, length));
}

void Hid_Thread::hid553_11H_SetDPISet(uchar dpiStage, uchar *src8)
{
    if (!src8) {
        qDebug() << "hid553_11H_SetDPISet: no stage data given";
        return;
    }
    runWrite(Commands553::SetDPISet, {dpiStage, 0x08, 0, 0, 0, 0}, bytesFrom(src8, 8));
}

void Hid_Thread::hid553_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    if (!src64) {
        qDebug() << "hid553_12H_SetKeyMatrix: no key matrix given";
        return;
    }
    runWrite(Commands553::SetKeyMatrix, {indexAddOne, 0x40, 0x08, 0, 0, 0}, bytesFrom(src64, 64));
}

void Hid_Thread::hid553_13H_SetMacroKey(uchar macroId, uchar *src128)
{
    if (!src128) {
        qDebug() << "hid553_13H_SetMacroKey: no macro block given";
        return;
    }
    runWrite(Commands553::SetMacroKey, {macroId, 0x80, 0, 0, 0, 0}, bytesFrom(src128, 128));
}

void Hid_Thread::hid553_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    Report reply{};
    if (runRead(Commands553::GetKeyboardoption, {}, reply) != Outcome::Done)
        return;
    byte1 = reply[2];
    byte2 = reply[3];
    byte3 = reply[4];
    byte4 = reply[5];
}

void Hid_Thread::hid553_8BH_GetCurrentDPI(uchar &byte1)
{
    Report reply{};
    if (runRead(Commands553::GetCurrentDPI, {}, reply) == Outcome::Done)
        byte1 = reply[2];
}

// ---- command set 560 ---------------------------------------------------------

void Hid_Thread::hid560_01H_SetKeyboardoption(uchar byte1, uchar byte2)
{
    runWrite(Commands560::SetKeyboardoption, {byte1, byte2, 0, 0, 0, 0});
}

void Hid_Thread::hid560_02H_SetCurrentProfile(uchar profile)
{
    runWrite(Commands560::SetCurrentProfile, {profile, 0, 0, 0, 0, 0});
}

void Hid_Thread::hid560_03H_SetReportRate(uchar rate)
{
    runSubIndexLoop(Commands560::SetReportRate, rate);
}

void Hid_Thread::hid560_04H_SetCurrentDPI(uchar stage)
{
    runSubIndexLoop(Commands560::SetCurrentDPI, stage);
}

void Hid_Thread::hid560_0CH_setProfile(uchar *src128, uchar profileData)
{
    if (!src128) {
        qDebug() << "hid560_0CH_setProfile: no profile image given";
        return;
    }
    runWrite(Commands560::SetProfile, {profileData, 0x80, 0, 0, 0, 0}, bytesFrom(src128, 128));
}

void Hid_Thread::hid560_0DH_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    if (!src64) {
        qDebug() << "hid560_0DH_SetKeyMatrix: no key matrix given";
        return;
    }
    QByteArray block = bytesFrom(src64, 64);
    block.append(64, '\0');
    runWrite(Commands560::SetKeyMatrix, {indexAddOne, 0x80, 0, 0, 0, 0}, block);
}

void Hid_Thread::hid560_0FH_SetMacroKey(uchar macroId, uchar *src128)
{
    if (!src128) {
        qDebug() << "hid560_0FH_SetMacroKey: no macro block given";
        return;
    }
    runWrite(Commands560::SetMacroKey, {macroId, 0x80, 0, 0, 0, 0}, bytesFrom(src128, 128));
}

void Hid_Thread::hid560_81H_GetKeyboardoption(uchar &byte1, uchar &byte2)
{
    Report reply{};
    if (runRead(Commands560::GetKeyboardoption, {}, reply) != Outcome::Done)
        return;
    byte1 = reply[2];
    byte2 = reply[3];
}

void Hid_Thread::hid560_82H_GetCurrentProfile(uchar &byte1)
{
    Report reply{};
    if (runRead(Commands560::GetCurrentProfile, {}, reply) == Outcome::Done)
        byte1 = reply[2];
}

void Hid_Thread::hid560_84H_GetCurrentDPI(uchar &byte1, uchar &byte2)
{
    Report reply{};
    if (runRead(Commands560::GetCurrentDPI, {byte1, 0, 0, 0, 0, 0}, reply) != Outcome::Done)
        return;
    byte1 = reply[2];
    byte2 = reply[3];
}

void Hid_Thread::hid560_8CH_readProfile(uchar *src128, uchar profileNo)
{
    if (!src128) {
        qDebug() << "hid560_8CH_readProfile: no buffer given";
        return;
    }
    QByteArray block = bytesFrom(src128, ProfileImages::kSize);
    Report reply{};
    if (runRead(Commands560::ReadProfile, {profileNo, 0, 0, 0, 0, 0}, reply, &block) == Outcome::Busy)
        return;
    std::copy_n(block.constData(), ProfileImages::kSize, reinterpret_cast<char *>(src128));
}

// ---- view helpers --------------------------------------------------------------

void Hid_Thread::readProfileImage(ProfileImages &images, uint profileNo)
{
    const int number = static_cast<int>(profileNo);
    if (profileNo > uint(ProfileImages::kCount - 1)) {
        qDebug() << "mouseReadProfile: no profile image" << profileNo;
        return;
    }
    QByteArray block = images.image(number);
    Report reply{};
    const Outcome outcome = runRead(Commands560::ReadProfile,
                                    {uchar(profileNo), 0, 0, 0, 0, 0}, reply, &block);
    if (outcome == Outcome::Busy)
        return;
    // Reports that arrived before a failure are kept, the rest keeps its bytes.
    images.setImage(number, block);
    if (outcome == Outcome::Done)
        images.setReadWhole(number, true);
}

void Hid_Thread::sendProfileImage(ProfileImages &images, uint profileNo)
{
    const int number = static_cast<int>(profileNo);
    if (profileNo > uint(ProfileImages::kCount - 1)) {
        qDebug() << "mouseSetProfile: no profile image" << profileNo;
        return;
    }
    if (!images.isReadWhole(number)) {
        qDebug() << "mouseSetProfile: profile image" << number
                 << "was never read whole from the device - not sent";
        return;
    }
    hid560_0CH_setProfile(images.data(number), uchar(profileNo));
}

int Hid_Thread::readCurrentDpi()
{
    if (m_owner && m_owner->icType() == QLatin1String("560")) {
        uchar subIndex = 1;
        uchar stage = 0;
        hid560_84H_GetCurrentDPI(subIndex, stage);
        return stage;
    }
    uchar stage = 0;
    hid553_8BH_GetCurrentDPI(stage);
    return stage;
}

int Hid_Thread::readCurrentProfile()
{
    uchar profile = 0;
    hid560_82H_GetCurrentProfile(profile);
    return profile;
}

QVariantList Hid_Thread::readKeyboardOption()
{
    uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    hid553_83H_GetKeyboardoption(b1, b2, b3, b4);
    return {int(b1), int(b2), int(b3), int(b4)};
}

// ---- event listener ------------------------------------------------------------

void Hid_Thread::startListener(int index)
{
    if (m_running.exchange(false))
        qDebug() << "Event listener restarted";
    // Never let two listener tasks overlap.
    waitForListener();

    // Event-report bit; when the option read fails nothing is written back.
    if (m_owner && m_owner->icType() == QLatin1String("560")) {
        Report reply{};
        if (runRead(Commands560::GetKeyboardoption, {}, reply) == Outcome::Done)
            hid560_01H_SetKeyboardoption(uchar(reply[2] | 0x08), reply[3]);
    } else {
        Report reply{};
        if (runRead(Commands553::GetKeyboardoption, {}, reply) == Outcome::Done)
            hid553_03H_SetKeyboardoption(reply[2], reply[3], reply[4], uchar(reply[5] | 0x40));
    }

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
