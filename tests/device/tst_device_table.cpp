/*
 * Checks how the device table is read from an INI file and how interface lookup fills in its
 * paths. Each parse row writes its text to a file named after the data tag and reads it with
 * readDeviceTable. It compares one line per entry, built by describe, and asserts that parsing
 * alone never sets a path. The lookup cases add mice to a virtual backend and check which entries
 * lookupInterfaces gives a command and an event path. They also check that it clears paths it can
 * no longer find.
 */
#include "device_entry.h"
#include "virtual_mouse_backend.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Renders an entry as one string: type, vid:pid, both usage pairs as four hex digits, report
// length, enc or plain, then the code. A whole entry then compares in one go.
QString describe(const DeviceEntry &e)
{
    return QString::asprintf("%d %04x:%04x %04x/%04x %04x/%04x rl%d %s ", e.type, e.vid, e.pid,
                             e.usagePage, e.usage, e.usagePage2, e.usage2, e.reportLength,
                             e.isEncode ? "enc" : "plain")
           + e.sCode;
}

} // namespace

class TestDeviceTable : public QObject
{
    Q_OBJECT

private slots:
    void parsesTable_data();
    void parsesTable();
    void lookupFillsPathsFromUsagePairs();
    void lookupWithWildcardIdsAndMissingInterfaces();

private:
    QTemporaryDir m_dir;
};

void TestDeviceTable::parsesTable_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QStringList>("expected");

    const QString mouse = "[0]\ntype=1\nvid=3151\npid=4011\nusagePage=FF00\nusage=FF00\n"
                          "usagePage2=FF01\nusage2=FF01\nreportLength=32\nisEncode=true\n"
                          "sCode=ABC123\n";
    QTest::newRow("one mouse") << "[common]\ndeviceCount=1\n" + mouse
                               << QStringList{"1 3151:4011 ff00/ff00 ff01/ff01 rl32 enc ABC123"};
    // Without deviceCount, or with a count of zero, below zero or not a number, the sections are
    // ignored and the table is empty.
    QTest::newRow("no count key") << mouse << QStringList{};
    QTest::newRow("count zero") << "[common]\ndeviceCount=0\n" + mouse << QStringList{};
    QTest::newRow("negative count") << "[common]\ndeviceCount=-5\n" + mouse << QStringList{};
    QTest::newRow("count not a number") << "[common]\ndeviceCount=x1\n" + mouse << QStringList{};
    // An empty section gives the defaults: type -1, zero ids and usages, report length 32, plain,
    // and a default code.
    QTest::newRow("missing keys take defaults")
        << "[common]\ndeviceCount=1\n[0]\n"
        << QStringList{"-1 0000:0000 0000/0000 0000/0000 rl32 plain 371592"};
    // type=zz reads as 0, not the default -1. pid 12345 has five hex digits and reads as 0, like
    // "XYZ", "0x" and the quoted pair. The valid usage=FF00 is kept.
    QTest::newRow("non-hex and too large numbers read as 0")
        << "[common]\ndeviceCount=1\n[0]\ntype=zz\nvid=XYZ\npid=12345\nusagePage=0x\n"
           "usage=FF00\nusage2=\"FF, 01\"\n"
        << QStringList{"0 0000:0000 0000/ff00 0000/0000 rl32 plain 371592"};
    // Of these four spellings only "yes" sets the flag. FALSE, 0 and an empty value all leave the
    // entry plain.
    QTest::newRow("isEncode spellings")
        << "[common]\ndeviceCount=4\n[0]\nisEncode=FALSE\n[1]\nisEncode=0\n[2]\nisEncode=\n"
           "[3]\nisEncode=yes\n"
        << QStringList{"-1 0000:0000 0000/0000 0000/0000 rl32 plain 371592",
                       "-1 0000:0000 0000/0000 0000/0000 rl32 plain 371592",
                       "-1 0000:0000 0000/0000 0000/0000 rl32 plain 371592",
                       "-1 0000:0000 0000/0000 0000/0000 rl32 enc 371592"};
    // Lengths 0, -32, 513 and abc drop their entries, while 512 and 1 are kept. Valid lengths
    // therefore run from 1 to 512, and six sections shrink to two entries.
    QTest::newRow("bad report lengths skip their entry")
        << "[common]\ndeviceCount=6\n[0]\nreportLength=0\n[1]\nreportLength=-32\n"
           "[2]\nreportLength=513\n[3]\nreportLength=abc\n[4]\nreportLength=512\n"
           "[5]\nreportLength=1\n"
        << QStringList{"-1 0000:0000 0000/0000 0000/0000 rl512 plain 371592",
                       "-1 0000:0000 0000/0000 0000/0000 rl1 plain 371592"};
    // Seventy sections under a huge count. Only the first kMaxDeviceCount are expected, and the
    // type alternates 0 and 1 to show they stay in order.
    QString huge = "[common]\ndeviceCount=100000000\n";
    QStringList capped;
    for (int i = 0; i < 70; ++i) {
        huge += QString("[%1]\ntype=%2\n").arg(i).arg(i % 2);
        if (i < kMaxDeviceCount)
            capped << QString("%1 0000:0000 0000/0000 0000/0000 rl32 plain 371592").arg(i % 2);
    }
    QTest::newRow("huge count is capped") << huge << capped;
}

void TestDeviceTable::parsesTable()
{
    QFETCH(QString, ini);
    QFETCH(QStringList, expected);
    // Each data row writes its own file, so no row reads another row's contents.
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".bin");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini.toUtf8());
    file.close();

    QSettings settings(path, QSettings::IniFormat);
    const QList<DeviceEntry> table = readDeviceTable(settings);
    QStringList got;
    for (const DeviceEntry &entry : table) {
        got << describe(entry);
        QVERIFY(entry.commandPath.isEmpty() && entry.eventPath.isEmpty());
    }
    QCOMPARE(got, expected);
}

void TestDeviceTable::lookupFillsPathsFromUsagePairs()
{
    VirtualMouseBackend backend;
    VirtualMouseConfig config;
    auto mouse = backend.addMouse(config);

    // Same ids as the mouse but usage pairs it does not expose, so this entry must get no path.
    DeviceEntry wrongUsage;
    wrongUsage.vid = config.vid;
    wrongUsage.pid = config.pid;
    wrongUsage.usagePage = 0xFF02;
    wrongUsage.usage = 0x0001;
    wrongUsage.usagePage2 = 0xFF03;
    wrongUsage.usage2 = 0x0001;
    DeviceEntry right = wrongUsage;
    right.usagePage = config.usagePage;
    right.usage = config.usage;
    right.usagePage2 = config.usagePage2;
    right.usage2 = config.usage2;
    // Both pairs on the command interface: one interface fills both paths.
    DeviceEntry shared = right;
    shared.usagePage2 = config.usagePage;
    shared.usage2 = config.usage;

    QList<DeviceEntry> table{wrongUsage, right, shared};
    // The stale path shows that lookup clears an entry that matches nothing instead of leaving the
    // old value.
    table[0].commandPath = "stale";
    lookupInterfaces(backend, table);

    QVERIFY(table[0].commandPath.isEmpty());
    QVERIFY(table[0].eventPath.isEmpty());
    QCOMPARE(table[1].commandPath.toLatin1(), mouse->commandPath());
    QCOMPARE(table[1].eventPath.toLatin1(), mouse->eventPath());
    QCOMPARE(table[2].commandPath.toLatin1(), mouse->commandPath());
    // When both pairs name the command interface, the event path is the command path.
    QCOMPARE(table[2].eventPath.toLatin1(), mouse->commandPath());
}

void TestDeviceTable::lookupWithWildcardIdsAndMissingInterfaces()
{
    VirtualMouseBackend backend;
    VirtualMouseConfig other;
    other.vid = 0x1111;
    other.pid = 0x2222;
    auto mouse = backend.addMouse(other);

    DeviceEntry wildcard; // vid and pid 0 match any device with the usage pairs
    wildcard.usagePage = other.usagePage;
    wildcard.usage = other.usage;
    wildcard.usagePage2 = other.usagePage2;
    wildcard.usage2 = other.usage2;
    // Same vendor but a different product: non-zero ids must match for a path to be found.
    DeviceEntry otherProduct = wildcard;
    otherProduct.vid = 0x1111;
    otherProduct.pid = 0x3333;

    QList<DeviceEntry> table{wildcard, otherProduct};
    lookupInterfaces(backend, table);
    QCOMPARE(table[0].commandPath.toLatin1(), mouse->commandPath());
    QVERIFY(table[1].commandPath.isEmpty());

    // After the unplug, a new lookup empties both paths the earlier lookup found.
    backend.unplug(mouse);
    lookupInterfaces(backend, table);
    QVERIFY(table[0].commandPath.isEmpty());
    QVERIFY(table[0].eventPath.isEmpty());
}

QTEST_GUILESS_MAIN(TestDeviceTable)
#include "tst_device_table.moc"
