// Reply and event reports: a device backend that answers every read with the
// fuzz data (any length the HID calls allow, errors and time-outs included),
// driven through the handshake, the reading commands of both families, the
// profile image reads and the event listener. The input ends in an unplug.

#include "fuzz_support.h"
#include "hid_backend.h"
#include "hid_owner.h"
#include "hid_thread.h"
#include "mouse_protocol.h"
#include "profile_images.h"
#include "sleeper.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

// Hands out the fuzz data as reports. Each read takes one length byte (255:
// error, 0: nothing arrived) and then up to that many bytes; once the data
// is used up, opening fails as it does for an unplugged mouse.
class FuzzedBackend final : public HidBackend
{
public:
    void reset(const uint8_t *data, size_t size)
    {
        std::lock_guard lock(m_mutex);
        m_data = data;
        m_size = size;
        m_at = 0;
    }

    QList<HidInterfaceInfo> enumerate(quint16, quint16) override { return {}; }
    HidHandle open(const QByteArray &) override
    {
        std::lock_guard lock(m_mutex);
        return m_at < m_size ? reinterpret_cast<HidHandle>(&m_handle) : nullptr;
    }
    int setNonblocking(HidHandle, bool) override { return 0; }
    int sendFeatureReport(HidHandle, const uchar *, std::size_t length) override { return int(length); }
    int write(HidHandle, const uchar *, std::size_t length) override { return int(length); }
    int getFeatureReport(HidHandle, uchar *data, std::size_t length) override { return next(data, length); }
    int read(HidHandle, uchar *data, std::size_t length) override { return next(data, length); }
    int readTimeout(HidHandle, uchar *data, std::size_t length, int) override { return next(data, length); }
    void close(HidHandle) override {}

private:
    int next(uchar *out, std::size_t length)
    {
        std::lock_guard lock(m_mutex);
        if (m_at >= m_size)
            return -1;
        const uint8_t wanted = m_data[m_at++];
        if (wanted == 255)
            return -1;
        const std::size_t count = std::min({std::size_t(wanted), length, m_size - m_at});
        std::memcpy(out, m_data + m_at, count);
        m_at += count;
        return int(count);
    }

    std::mutex m_mutex;
    const uint8_t *m_data = nullptr;
    size_t m_size = 0;
    size_t m_at = 0;
    int m_handle = 0;
};

class NoSleep final : public Sleeper
{
public:
    void sleepMs(int) override {}
};

class CountingOwner final : public HidOwner
{
public:
    QString family;
    bool gun = false;
    int notices = 0;
    int removals = 0;
    QString icType() const override { return family; }
    bool isGun() const override { return gun; }
    void showTrayNotice(const QString &, const QString &) override { ++notices; }
    void dpiStageReported(int stage) override
    {
        if (stage < 1)
            __builtin_trap(); // the scene only hears of its own stages
    }
    void deviceRemoved() override { ++removals; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::app();
    if (size < 2)
        return 0;
    static FuzzedBackend *backend = new FuzzedBackend;
    static NoSleep *sleeper = new NoSleep;
    static Hid_Thread *hid = [] {
        auto *thread = new Hid_Thread(backend);
        thread->setSleeper(sleeper);
        return thread;
    }();

    // Byte 0: report length of the entry; byte 1: family, gun flag, cipher.
    DeviceEntry entry;
    entry.type = 1;
    entry.reportLength = 1 + data[0] % kMaxReportLength;
    entry.isEncode = data[1] & 1;
    entry.commandPath = QStringLiteral("command");
    entry.eventPath = QStringLiteral("event");
    CountingOwner owner;
    owner.family = data[1] & 2 ? QStringLiteral("560") : QStringLiteral("553");
    owner.gun = data[1] & 4;
    hid->setOwner(&owner);
    hid->setDeviceTable({entry});
    hid->setReady(true);
    backend->reset(data + 2, size - 2);

    hid->chkDeviceIsEnCode(0);
    if (owner.family == QLatin1String("560")) {
        hid->run(Commands560::GetCurrentDPI, {0});
        hid->run(Commands560::GetCurrentProfile);
        hid->run(Commands560::GetKeyboardoption);
        hid->run(Commands560::ReadProfile, {1}, QByteArray(ProfileImages::kSize, '\0'));
    } else {
        hid->run(Commands553::GetCurrentDPI);
        hid->run(Commands553::GetKeyboardoption);
        hid->run(Commands553::GetSecrecyCode, {0, 0, 0, 0});
    }
    if (const auto protocol = hid->protocol()) {
        ProfileImages images;
        for (uint n = 0; n < ProfileImages::kCount; ++n)
            protocol->readProfileImage(images, n);
        (void)protocol->readDpiStage();
        (void)protocol->readOptionBytes();
    }

    // Events until the data runs out, which reads as an unplug.
    hid->startListener(0);
    hid->waitForListener();
    QCoreApplication::processEvents();
    hid->stopListener();
    hid->setOwner(nullptr);
    return 0;
}
