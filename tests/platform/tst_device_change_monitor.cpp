/*
 * Checks the udev-based device change monitor in three ways. It checks which source the monitor
 * picks depending on whether a control path exists, and it checks that the platform factory builds
 * a udev monitor that is watching. It also checks that only hidraw add and remove notifications
 * are signalled. For the signal test, the file broadcasts hand-built libudev-format messages to
 * the udev group of the kernel's uevent netlink socket. That test skips without a devtmpfs /dev or
 * without the right to broadcast. udevMessage builds a header followed by NUL-ended properties,
 * and murmurHash2 fills the header's subsystem hash field.
 */
#include "device_change_monitor.h"
#include "udev_device_change_monitor.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtEndian>
#include <QtTest>

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {

// Group of the "udev" source on the device notification socket.
constexpr unsigned kUdevGroup = 2;

// The hash libudev puts into its messages so that receivers can filter in
// the kernel (MurmurHash2, seed 0, stored big-endian).
quint32 murmurHash2(const QByteArray &text)
{
    // With seed 0, the seed XOR length is just the length, which is why h starts as the length.
    constexpr quint32 m = 0x5bd1e995;
    const auto *data = reinterpret_cast<const uchar *>(text.constData());
    qsizetype length = text.size();
    quint32 h = quint32(length);
    // Mixes each whole 4-byte block, read little-endian. The 0 to 3 bytes that remain go to the
    // switch.
    for (; length >= 4; data += 4, length -= 4) {
        quint32 k = qFromLittleEndian<quint32>(data);
        k *= m;
        k ^= k >> 24;
        k *= m;
        h = (h * m) ^ k;
    }
    // The cases fall through, so a 3-byte tail mixes all three bytes. For example, "hidraw" (6
    // bytes) leaves one block and a 2-byte tail, which runs case 2 and then case 1.
    switch (length) {
    case 3: h ^= quint32(data[2]) << 16; [[fallthrough]];
    case 2: h ^= quint32(data[1]) << 8; [[fallthrough]];
    case 1: h ^= data[0]; h *= m;
    }
    // Final mixing, so the last bytes also affect the high bits of the result.
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

// A device notification as the udev daemon broadcasts it.
QByteArray udevMessage(const QByteArray &action, const QByteArray &subsystem, int sequence)
{
    // Each KEY=value entry ends with a NUL. DEVPATH names a virtual test0 device of the subsystem,
    // and SEQNUM carries the sequence number.
    const QByteArray properties = "ACTION=" + action + '\0' + "DEVPATH=/devices/virtual/" + subsystem
                                  + "/test0" + '\0' + "SUBSYSTEM=" + subsystem + '\0' + "SEQNUM="
                                  + QByteArray::number(sequence) + '\0';
    // The 40-byte header is "libudev" with its NUL in 8 bytes, followed by 32 bytes of fields,
    // where everything not written stays zero.
    constexpr int kHeaderSize = 40;
    QByteArray message(kHeaderSize, '\0');
    std::memcpy(message.data(), "libudev", 8);
    char *fields = message.data() + 8;
    qToBigEndian<quint32>(0xfeedcafe, fields);
    // Both the header size and the properties offset are 40, because the properties follow the
    // header directly. Sizes and offsets are written in host order, while the two other fields are
    // written big-endian.
    qToUnaligned<quint32>(kHeaderSize, fields + 4);
    qToUnaligned<quint32>(kHeaderSize, fields + 8);
    qToUnaligned<quint32>(quint32(properties.size()), fields + 12);
    // Only the subsystem is hashed, for example "hidraw" or "input".
    qToBigEndian<quint32>(murmurHash2(subsystem), fields + 16);
    return message + properties;
}

class UdevBroadcaster
{
public:
    // m_fd is -1 if the socket cannot be created. In that case sendto fails, so send returns
    // false.
    UdevBroadcaster() : m_fd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT)) {}
    ~UdevBroadcaster()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool send(const QByteArray &message)
    {
        // nl_pid stays 0 and nl_groups selects the udev group, so the message is multicast to the
        // listeners of that group. The result is true only if every byte went out.
        sockaddr_nl destination {};
        destination.nl_family = AF_NETLINK;
        destination.nl_groups = kUdevGroup;
        return ::sendto(m_fd, message.constData(), size_t(message.size()), 0,
                        reinterpret_cast<sockaddr *>(&destination), sizeof destination)
            == message.size();
    }

private:
    int m_fd;
};

bool devIsDevtmpfs()
{
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    // The surrounding spaces make the text match only a mount of type devtmpfs at exactly /dev.
    return mounts.open(QIODevice::ReadOnly) && mounts.readAll().contains(" /dev devtmpfs ");
}

} // namespace

class TestDeviceChangeMonitor : public QObject
{
    Q_OBJECT

private slots:
    void sourceFollowsUdevDaemon();
    void platformMonitorWatches();
    void notifiesAttachAndRemoval_data();
    void notifiesAttachAndRemoval();
};

void TestDeviceChangeMonitor::sourceFollowsUdevDaemon()
{
    QTemporaryFile control;
    QVERIFY(control.open());
    // An existing control path selects the "udev" source, and a missing one selects "kernel".
    QCOMPARE(UdevDeviceChangeMonitor::sourceFor(control.fileName()), QByteArray("udev"));
    QCOMPARE(UdevDeviceChangeMonitor::sourceFor(control.fileName() + QStringLiteral(".none")),
             QByteArray("kernel"));

    // A monitor built with a missing control path still watches, using the kernel source.
    UdevDeviceChangeMonitor withoutDaemon(nullptr, control.fileName() + QStringLiteral(".none"));
    QCOMPARE(withoutDaemon.source(), QByteArray("kernel"));
    QVERIFY(withoutDaemon.isWatching());
}

void TestDeviceChangeMonitor::platformMonitorWatches()
{
    std::unique_ptr<DeviceChangeMonitor> monitor(createDeviceChangeMonitor());
    auto *udevMonitor = qobject_cast<UdevDeviceChangeMonitor *>(monitor.get());
    QVERIFY(udevMonitor);
    QVERIFY(udevMonitor->isWatching());
    // Compares against sourceFor on the real control path, so the test holds whether or not a udev
    // daemon is running.
    QCOMPARE(udevMonitor->source(),
             UdevDeviceChangeMonitor::sourceFor(QString::fromLatin1(UdevDeviceChangeMonitor::kUdevControlPath)));
}

void TestDeviceChangeMonitor::notifiesAttachAndRemoval_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QByteArray>("subsystem");
    QTest::addColumn<bool>("notified");

    // Only adding or removing a hidraw device is expected to notify. A change event or a device of
    // another subsystem is not.
    QTest::newRow("hidraw added") << QByteArray("add") << QByteArray("hidraw") << true;
    QTest::newRow("hidraw removed") << QByteArray("remove") << QByteArray("hidraw") << true;
    QTest::newRow("hidraw changed") << QByteArray("change") << QByteArray("hidraw") << false;
    QTest::newRow("other subsystem added") << QByteArray("add") << QByteArray("input") << false;
}

// Plays the udev daemon: broadcasts a notification, then an attached hidraw
// device as a marker. Both are queued before the monitor reads, so once the
// marker is signalled the notification before it has been handled too.
void TestDeviceChangeMonitor::notifiesAttachAndRemoval()
{
    QFETCH(QByteArray, action);
    QFETCH(QByteArray, subsystem);
    QFETCH(bool, notified);

    if (!devIsDevtmpfs())
        QSKIP("libudev disables its udev source without a udev daemon or a devtmpfs /dev");
    QTemporaryFile control; // stands for the daemon's control socket
    QVERIFY(control.open());
    // An existing control file makes the monitor pick the udev source. This test needs that
    // source, because it broadcasts in the udev group.
    UdevDeviceChangeMonitor monitor(nullptr, control.fileName());
    QCOMPARE(monitor.source(), QByteArray("udev"));
    QVERIFY(monitor.isWatching());
    QSignalSpy spy(&monitor, &DeviceChangeMonitor::deviceChanged);

    UdevBroadcaster daemon;
    // The first send shows whether broadcasting is allowed at all, so a failure skips the test
    // instead of failing it.
    if (!daemon.send(udevMessage(action, subsystem, 1)))
        QSKIP("broadcasting device notifications needs CAP_NET_ADMIN");
    QVERIFY(daemon.send(udevMessage("add", "hidraw", 2)));
    // At least one signal means the marker with sequence 2 was handled. A count of 2 then means
    // the first message notified too, and a count of 1 means it was dropped.
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() > 0, 10000);
    QCOMPARE(spy.count(), notified ? 2 : 1);
}

QTEST_GUILESS_MAIN(TestDeviceChangeMonitor)
#include "tst_device_change_monitor.moc"
