// The device table of each device check: a configuration file that cannot be
// read whole gives way to the factory table whole, never to a mix of the two,
// and a mended file is used again at the next check.
#include "device_table_file.h"

#include "device/device_entry.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The factory table: one mouse of the placeholder vendor.
const QByteArray kFactory = "[0]\ntype=1\nvid=FFF0\npid=0001\nusagePage=FF00\nusage=FF00\nusagePage2=FF01\n"
                            "usage2=FF01\nreportLength=32\nisEncode=true\nsCode=371592\n\n"
                            "[common]\ndeviceCount=1\nname=Factory\n";
// The user's own table: another vendor id, the same interfaces.
const QByteArray kUsers = QByteArray(kFactory).replace("vid=FFF0", "vid=ABCD");

DeviceEntry entryOf(quint16 vid)
{
    DeviceEntry entry;
    entry.type = 1;
    entry.vid = vid;
    entry.pid = 0x0001;
    entry.usagePage = 0xFF00;
    entry.usage = 0xFF00;
    entry.usagePage2 = 0xFF01;
    entry.usage2 = 0xFF01;
    entry.reportLength = 32;
    entry.isEncode = true;
    return entry;
}

} // namespace

class TestDeviceTableFile : public QObject
{
    Q_OBJECT

private slots:
    void unreadableTableGivesFactoryTableWhole_data();
    void unreadableTableGivesFactoryTableWhole();
};

void TestDeviceTableFile::unreadableTableGivesFactoryTableWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("factory"); // whether the check uses the factory table

    QTest::newRow("sound, the user's vendor id") << "file" << kUsers << false;
    QTest::newRow("missing") << "missing" << QByteArray() << true;
    QTest::newRow("empty") << "file" << QByteArray() << true;
    QTest::newRow("binary") << "file" << QByteArray("\x00\x01\x02\xff\xfe[0]\nvid=ABCD\n", 18) << true;
    QString wide = QString::fromUtf8(kUsers);
    QByteArray utf16("\xff\xfe");
    utf16.append(reinterpret_cast<const char *>(wide.utf16()), wide.size() * 2);
    QTest::newRow("UTF-16") << "file" << utf16 << true;
    // Cut inside the first section: the user's vendor id is there, the usage
    // pairs are not; a key-by-key merge would name no device.
    QTest::newRow("truncated") << "file" << kUsers.left(kUsers.indexOf("usagePage=") + 7) << true;
    QTest::newRow("foreign text") << "file" << QByteArray("Shopping list:\n- milk\n") << true;
    QTest::newRow("sound, no device") << "file" << QByteArray("[common]\ndeviceCount=0\nname=Mine\n") << true;
    QTest::newRow("pipe") << "pipe" << QByteArray() << true;
    QTest::newRow("link to /dev/zero") << "zero" << QByteArray() << true;
    QByteArray huge = kUsers;
    while (huge.size() < 2 * 1024 * 1024)
        huge += "; padding padding padding padding padding padding padding padding\n";
    QTest::newRow("2 MiB") << "file" << huge << true;
}

void TestDeviceTableFile::unreadableTableGivesFactoryTableWhole()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(bool, factory);

    QTemporaryDir dir;
    const QString path = dir.filePath("apConfig.bin");
    const QString factoryPath = dir.filePath("apConfigD.bin");
    const auto write = [](const QString &name, const QByteArray &bytes) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    write(factoryPath, kFactory);
    if (kind == "file")
        write(path, content);
    else if (kind == "pipe")
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else if (kind == "zero")
        QVERIFY(QFile::link("/dev/zero", path));

    if (factory)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Device table .*apConfig.bin .*factory table"));
    const QList<DeviceEntry> table = loadDeviceTable(path, factoryPath);
    QCOMPARE(table, QList<DeviceEntry>{entryOf(factory ? 0xFFF0 : 0xABCD)});

    // Read anew at every check: once the file is mended, it is used.
    if (kind != "file")
        QFile::remove(path);
    write(path, kUsers);
    QCOMPARE(loadDeviceTable(path, factoryPath), QList<DeviceEntry>{entryOf(0xABCD)});
}

QTEST_GUILESS_MAIN(TestDeviceTableFile)
#include "tst_device_table_file.moc"
