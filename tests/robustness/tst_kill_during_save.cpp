// SIGKILL at random moments while the stores save and import: afterwards
// every file of the data tree is byte for byte one of the versions it may
// legitimately have (the one before or after some operation), never a mix,
// a cut-off file or an empty one.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <chrono>
#include <thread>

#include <sys/types.h>

namespace {

constexpr int kRuns = 220;

QString worker()
{
    return QStringLiteral(QM_BINARY_DIR "/tests/save_worker");
}

bool copyFile(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).path());
    return QFile::copy(from, to);
}

// A data tree with the shipped setting, macro and gun files, and the files
// the worker's dialogs offer for import.
bool makeTree(const QString &root)
{
    const QString modules = QStringLiteral(QM_SOURCE_DIR "/modules");
    for (const char *sub : {"setting", "gun", "macro"}) {
        QDirIterator it(modules + QLatin1Char('/') + QLatin1String(sub), QDir::Files);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!copyFile(file, root + QStringLiteral("/modules/") + QLatin1String(sub) + QLatin1Char('/') + it.fileName()))
                return false;
        }
    }
    QFile factory(modules + QStringLiteral("/setting/pD.bin"));
    if (!factory.open(QIODevice::ReadOnly))
        return false;
    const QByteArray profile = factory.readAll();
    const QList<QPair<const char *, QByteArray>> offered{
        {"profileX.pf", profile + "\n[selectGun]\nrobustImport=1\n"},
        {"profileY.pf", profile + "\n[selectGun]\nrobustImport=2\n"},
        {"profileZ.pf", profile + "\n[selectGun]\nrobustImport=3\n"},
        {"macro.mc", "[config]\nindex=1\ntotal=2\nrepeat=2\ndid=-1\n\n[macro]\n0=\"1,6,50\"\n1=\"0,6,50\"\n"},
    };
    QDir().mkpath(root + QStringLiteral("/offered"));
    for (const auto &[name, bytes] : offered) {
        QFile file(root + QStringLiteral("/offered/") + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// "modules/..." path -> content of every file below root/modules.
QHash<QString, QByteArray> filesOf(const QString &root)
{
    QHash<QString, QByteArray> files;
    QDirIterator it(root + QStringLiteral("/modules"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(root).relativeFilePath(path), file.readAll());
    }
    return files;
}

// A temporary file of an interrupted replace: QSaveFile/QTemporaryFile names
// beside a known file, or a hidden import file.
bool isTemporaryLeftover(const QString &path, const QHash<QString, QSet<QByteArray>> &versions)
{
    if (QFileInfo(path).fileName().startsWith(QLatin1Char('.')))
        return true;
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        if (path.startsWith(it.key() + QLatin1Char('.')))
            return true;
    return false;
}

} // namespace

class TestKillDuringSave : public QObject
{
    Q_OBJECT

private slots:
    void killedAtRandomMomentsLeavesOldOrNew();
};

void TestKillDuringSave::killedAtRandomMomentsLeavesOldOrNew()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString base = dir.filePath(QStringLiteral("base"));
    const QString recordTree = dir.filePath(QStringLiteral("record"));
    const QString liveTree = dir.filePath(QStringLiteral("live"));
    const QString recorded = dir.filePath(QStringLiteral("versions"));
    QVERIFY(makeTree(base) && makeTree(recordTree) && makeTree(liveTree));

    // Every version each file may have: as shipped, and after each operation
    // in each variant.
    QProcess record;
    record.start(worker(), {recordTree, QStringLiteral("record"), recorded});
    QVERIFY(record.waitForFinished(120000));
    QCOMPARE(record.exitCode(), 0);
    const int steps = record.readAllStandardOutput().trimmed().toInt();
    QVERIFY(steps >= 20);
    QHash<QString, QSet<QByteArray>> versions;
    const QHash<QString, QByteArray> shipped = filesOf(base);
    for (auto it = shipped.cbegin(); it != shipped.cend(); ++it)
        versions[it.key()].insert(it.value());
    QDirIterator steps_(recorded, QDir::Dirs | QDir::NoDotAndDotDot);
    while (steps_.hasNext()) {
        const QHash<QString, QByteArray> files = filesOf(steps_.next());
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            versions[it.key()].insert(it.value());
    }
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        for (const QByteArray &bytes : it.value())
            QVERIFY2(!bytes.trimmed().isEmpty(), qPrintable(it.key() + QStringLiteral(" has an empty version")));
    // The operations did write: the files they own have new versions.
    for (const char *owned : {"modules/setting/p1.bin", "modules/setting/p3.bin", "modules/setting/p5.bin",
                              "modules/setting/apConfig.bin", "modules/setting/name.bin",
                              "modules/macro/m1.bin", "modules/gun/gunData.bin"})
        QVERIFY2(versions.value(QLatin1String(owned)).size() >= 2, owned);
    QCOMPARE(versions.value(QStringLiteral("modules/macro/m2.bin")).size(), 1); // imported whole

    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    int killed = 0;
    int leftovers = 0;
    QSet<QString> staleLocks;
    QSet<QString> changed;
    for (int run = 0; run < kRuns; ++run) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(worker(), {liveTree, QStringLiteral("run"), QString::number(random.generate())});
        QVERIFY(process.waitForStarted());
        // Wait for the stores to be open, then let it save for a while.
        while (!process.canReadLine())
            QVERIFY2(process.waitForReadyRead(60000), "worker never got ready");
        QCOMPARE(process.readLine().trimmed(), QByteArray("ready"));
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(30000)));
        QCOMPARE(::kill(pid_t(process.processId()), SIGKILL), 0);
        QVERIFY(process.waitForFinished(30000));
        if (process.exitStatus() == QProcess::CrashExit)
            ++killed;

        const QHash<QString, QByteArray> now = filesOf(liveTree);
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            const QString &path = it.key();
            if (!versions.contains(path)) {
                QVERIFY2(isTemporaryLeftover(path, versions),
                         qPrintable(QStringLiteral("run %1: unknown file %2").arg(run).arg(path)));
                if (path.endsWith(QLatin1String(".lock"))) {
                    // A lock of the killed writer: stays, and must not hold up later saves.
                    staleLocks.insert(path);
                } else {
                    ++leftovers;
                    if (leftovers <= 3)
                        qInfo("temporary file left by a kill: %s", qPrintable(path));
                    QFile::remove(liveTree + QLatin1Char('/') + path); // counted once
                }
                continue;
            }
            QVERIFY2(versions.value(path).contains(it.value()),
                     qPrintable(QStringLiteral("run %1: %2 is neither an old nor a new version (%3 bytes)")
                                    .arg(run).arg(path).arg(it.value().size())));
            if (it.value() != shipped.value(path))
                changed.insert(path);
        }
        // Nothing the user had is gone (m2 is deleted and imported in turn).
        for (auto it = shipped.cbegin(); it != shipped.cend(); ++it)
            QVERIFY2(now.contains(it.key()), qPrintable(QStringLiteral("run %1: %2 is gone").arg(run).arg(it.key())));
        QVERIFY(now.contains(QStringLiteral("modules/macro/m1.bin")));
    }
    qInfo("%d runs, %d ended by SIGKILL while saving; every file old or new; %d files changed; "
          "%d temporary files and %d stale lock files left by kills",
          kRuns, killed, int(changed.size()), leftovers, int(staleLocks.size()));
    QCOMPARE(killed, kRuns);
    QVERIFY(changed.size() >= 6);

    // Saves go on over the stale locks of killed writers.
    QProcess last;
    last.start(worker(), {liveTree, QStringLiteral("check"), QString()});
    QVERIFY(last.waitForFinished(60000));
    QCOMPARE(last.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestKillDuringSave)
#include "tst_kill_during_save.moc"
