// Unplugging the mouse at random points of uploads, over and over: every
// upload returns, the listener reports the removal, no handle stays open,
// and after the replug the handshake accepts the mouse again and a whole
// upload arrives byte for byte.

#include "../device/link_fixture.h"

#include <QRandomGenerator>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

class NoSleep final : public Sleeper
{
public:
    void sleepMs(int) override {}
};

QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed * 13 + 1) & 0xFF);
    return bytes;
}

// A key matrix and a macro block, through the family's own commands.
struct Upload
{
    QByteArray matrix;
    QByteArray macro;
    int matrixIndex = 0;
    int macroId = 0;

    void send(Hid_Thread &hid, const QString &family)
    {
        if (family == QLatin1String("560")) {
            hid.run(Commands560::SetKeyMatrix, {uchar(matrixIndex)}, matrix);
            hid.run(Commands560::SetMacroKey, {uchar(macroId)}, macro);
        } else {
            hid.run(Commands553::SetKeyMatrix, {uchar(matrixIndex)}, matrix);
            hid.run(Commands553::SetMacroKey, {uchar(macroId)}, macro);
        }
    }
    bool arrived(const VirtualMouse &mouse) const
    {
        // The "560" key matrix block is 128 bytes: the matrix, then zeros.
        const QByteArray block = mouse.config().family == QLatin1String("560") ? matrix + QByteArray(64, '\0') : matrix;
        return mouse.keyMatrix(matrixIndex) == block && mouse.macro(macroId) == macro;
    }
};

// Reports one upload takes on the command interface (command + reply
// handling of both commands and their output reports), as counted by the
// mouse: measured once on a clean run, so unplug points cover all of them.
int operationsPerUpload(const VirtualMouseConfig &config)
{
    LinkFixture f(config);
    NoSleep noSleep;
    f.hid.setSleeper(&noSleep);
    if (!f.connect())
        return 0;
    f.mouse->clearFault(); // restarts the count
    Upload upload{pattern(64, 1), pattern(128, 2), 1, 1};
    upload.send(f.hid, config.family);
    return f.mouse->operationCount();
}

} // namespace

class TestUnplugDuringUpload : public QObject
{
    Q_OBJECT

private slots:
    void unplugAtRandomPoints_data();
    void unplugAtRandomPoints();
};

void TestUnplugDuringUpload::unplugAtRandomPoints_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<int>("reportLength");
    QTest::addColumn<int>("runs");
    QTest::newRow("553 plain 32") << "553" << false << 32 << 60;
    QTest::newRow("553 encoded 64") << "553" << true << 64 << 60;
    QTest::newRow("560 plain 64") << "560" << false << 64 << 60;
    QTest::newRow("560 encoded 32") << "560" << true << 32 << 60;
}

void TestUnplugDuringUpload::unplugAtRandomPoints()
{
    QFETCH(QString, family);
    QFETCH(bool, encoded);
    QFETCH(int, reportLength);
    QFETCH(int, runs);

    const VirtualMouseConfig config = mouseConfig(family, encoded, reportLength);
    const int operations = operationsPerUpload(config);
    QVERIFY(operations > 2);

    LinkFixture f(config);
    NoSleep noSleep;
    f.hid.setSleeper(&noSleep);
    QVERIFY(f.connect());
    f.hid.startListener(0);
    QVERIFY(f.hid.listenerRunning());

    // The seed is printed so that a failing sequence can be replayed.
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    int cut = 0;
    for (int run = 0; run < runs; ++run) {
        Upload upload{pattern(64, run), pattern(128, run + 100), 1 + run % 8, 1 + run % 16};
        std::thread unplugger;
        std::atomic<bool> uploadDone{false};
        const int unplugAt = int(random.bounded(operations));
        if (run % 2 == 0) {
            // At a chosen report of the upload, from inside the mouse.
            f.mouse->setFault({VirtualFault::UnplugAt, unplugAt, 0});
        } else {
            // From another thread, as the user pulls the cable: once the
            // mouse has seen a chosen number of reports (or the upload ended).
            f.mouse->clearFault(); // restarts the report count
            std::atomic<bool> armed{false};
            unplugger = std::thread([&f, &uploadDone, &armed, unplugAt] {
                armed.store(true);
                while (f.mouse->operationCount() < unplugAt && !uploadDone.load())
                    std::this_thread::yield();
                f.mouse->unplug();
            });
            while (!armed.load())
                std::this_thread::yield();
        }
        upload.send(f.hid, family);
        uploadDone.store(true);
        if (unplugger.joinable())
            unplugger.join();
        if (!upload.arrived(*f.mouse))
            ++cut;
        QVERIFY2(!f.mouse->isPlugged(), qPrintable(QStringLiteral("run %1").arg(run)));
        QVERIFY(f.hid.isReady());

        // The listener notices and reports the removal; nothing stays open.
        QTRY_COMPARE(f.owner.removals, run + 1);
        f.hid.waitForListener();
        QVERIFY(!f.hid.listenerRunning());
        QCOMPARE(f.backend.openHandleCount(), 0);

        // Replug: found, accepted, listened to, and a whole upload arrives.
        f.mouse->clearFault();
        f.backend.plug(f.mouse);
        QList<DeviceEntry> table = f.hid.deviceTable();
        lookupInterfaces(f.backend, table);
        f.hid.setDeviceTable(table);
        QVERIFY2(f.hid.chkDeviceIsEnCode(0), qPrintable(QStringLiteral("run %1: handshake after replug").arg(run)));
        f.hid.startListener(0);
        QVERIFY(f.hid.listenerRunning());
        Upload again{pattern(64, run + 7), pattern(128, run + 9), upload.matrixIndex, upload.macroId};
        again.send(f.hid, family);
        QVERIFY2(again.arrived(*f.mouse), qPrintable(QStringLiteral("run %1: upload after replug").arg(run)));
    }
    f.hid.stopListener();
    f.hid.waitForListener();
    qInfo("%d runs with the mouse unplugged during or right after an upload; %d uploads cut short, every one recovered", runs, cut);
    // The unplugs at a chosen report (half the runs) always cut the upload;
    // those from the other thread mostly do.
    QVERIFY(cut >= runs / 2);
}

QTEST_GUILESS_MAIN(TestUnplugDuringUpload)
#include "tst_unplug_during_upload.moc"
