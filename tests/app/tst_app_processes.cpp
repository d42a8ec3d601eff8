// The program as processes: single instance, copies side by side, working
// directory, options, quitting and the per-user data folder of an installed copy.
#include "program_copy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const int kStartTimeoutMs = 20000;

struct Program
{
    QProcess process;
    QByteArray output;

    void start(const QString &exe, const QStringList &args, const QString &workingDir,
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(workingDir);
        process.setProcessEnvironment(env);
        process.start(exe, args);
    }
    // Waits until the output holds `text` or the process ended.
    bool waitFor(const QByteArray &text, int timeoutMs = kStartTimeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!output.contains(text)) {
            if (process.state() == QProcess::NotRunning || timer.elapsed() > timeoutMs)
                return false;
            process.waitForReadyRead(100);
            output += process.readAll();
        }
        return true;
    }
    int stop()
    {
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        output += process.readAll();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }
};

} // namespace

class TestAppProcesses : public QObject
{
    Q_OBJECT
private slots:
    void secondStartExitsOneAndFirstQuitsCleanly();
    void quitDuringTheStartUpDeviceCheck();
    void quitDuringAHeldDeviceCall_data();
    void quitDuringAHeldDeviceCall();
    void copiesInTwoFoldersRunSideBySide();
    void startFromAnotherWorkingDirectoryFindsModules();
    void options_data();
    void options();
    void windowShowsWithoutAMouseWhereNoTrayExists_data();
    void windowShowsWithoutAMouseWhereNoTrayExists();
    void installedCopyUsesPerUserDataFolder();
    void hostileDataFolderDoesNotStopTheStart_data();
    void hostileDataFolderDoesNotStopTheStart();
};

void TestAppProcesses::secondStartExitsOneAndFirstQuitsCleanly()
{
    QTemporaryDir dir;
    const QString exe = ProgramCopy::install(dir.path());
    QVERIFY(!exe.isEmpty());

    Program first;
    first.start(exe, {}, dir.path());
    QVERIFY2(first.waitFor("Device DisConnect"), first.output.constData());

    Program second;
    second.start(exe, {}, QDir::tempPath());
    QVERIFY(second.process.waitForFinished(10000));
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 1);

    // The first one is still there, and SIGTERM takes the quit path: code 0.
    QCOMPARE(first.process.state(), QProcess::Running);
    QCOMPARE(first.stop(), 0);
}

// With the virtual mouse the first frame comes while the start-up device
// check still talks to the mouse; a SIGTERM then used to end only that wait
// and the program went on running. It quits with code 0 every time.
void TestAppProcesses::quitDuringTheStartUpDeviceCheck()
{
    QTemporaryDir dir;
    const QString exe = ProgramCopy::install(dir.path());
    QVERIFY(!exe.isEmpty());
    for (int run = 0; run < 6; ++run) {
        Program program;
        program.start(exe, {QStringLiteral("--demo")}, dir.path());
        QVERIFY2(program.waitFor("first frame"), program.output.constData());
        QCOMPARE(program.stop(), 0);
    }
}

// A mouse that stops answering in the middle of a call: a hidraw call stuck
// in the kernel cannot be cancelled, yet SIGTERM still ends the program with
// code 0 (the call's thread is left to it). The demo mouse holds its replies
// on the control pipe's "hang"; a replug makes the program call it.
void TestAppProcesses::quitDuringAHeldDeviceCall_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("553") << "553";
    QTest::newRow("560") << "560";
}

void TestAppProcesses::quitDuringAHeldDeviceCall()
{
    QFETCH(QString, family);
    QTemporaryDir dir;
    const QString exe = ProgramCopy::install(dir.path());
    QVERIFY(!exe.isEmpty());
    const QString runtime = dir.path() + QStringLiteral("/runtime");
    QVERIFY(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

    Program program;
    program.start(exe, {QStringLiteral("--demo=") + family}, dir.path(), env);
    QVERIFY2(program.waitFor("Device Connect"), program.output.constData());
    QVERIFY2(program.waitFor("first frame"), program.output.constData());
    const QString pipe = runtime + QStringLiteral("/quilla-mouse-demo");
    auto tell = [&](const QByteArray &line) {
        QFile control(pipe);
        return control.open(QIODevice::WriteOnly) && control.write(line + '\n') == line.size() + 1;
    };
    QVERIFY(tell("unplug"));
    QVERIFY2(program.waitFor("Device removed"), program.output.constData());
    QVERIFY(tell("hang"));
    QVERIFY(tell("plug"));
    // The connection check's handshake waits for a reply that never comes.
    QVERIFY2(program.waitFor("holding a reply report"), program.output.constData());
    QCOMPARE(program.stop(), 0);
}

void TestAppProcesses::copiesInTwoFoldersRunSideBySide()
{
    QTemporaryDir dirA, dirB;
    const QString exeA = ProgramCopy::install(dirA.path());
    const QString exeB = ProgramCopy::install(dirB.path());
    QVERIFY(!exeA.isEmpty() && !exeB.isEmpty());

    Program a, b;
    a.start(exeA, {}, dirA.path());
    QVERIFY2(a.waitFor("Device DisConnect"), a.output.constData());
    b.start(exeB, {}, dirB.path());
    QVERIFY2(b.waitFor("Device DisConnect"), b.output.constData());
    QCOMPARE(a.process.state(), QProcess::Running);
    QCOMPARE(b.process.state(), QProcess::Running);
    QCOMPARE(a.stop(), 0);
    QCOMPARE(b.stop(), 0);
}

void TestAppProcesses::startFromAnotherWorkingDirectoryFindsModules()
{
    QTemporaryDir dir, elsewhere;
    const QString exe = ProgramCopy::install(dir.path());
    QVERIFY(!exe.isEmpty());

    Program program;
    program.start(exe, {}, elsewhere.path());
    QVERIFY2(program.waitFor("Device DisConnect"), program.output.constData());
    QVERIFY2(program.output.contains("data folder: " + dir.path().toUtf8() + '\n'), program.output.constData());
    QVERIFY(!program.output.contains("data tree not found"));
    QCOMPARE(program.stop(), 0);
}

void TestAppProcesses::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("Usage: quilla-mouse");
    QTest::newRow("version") << QStringList{"--version"} << 0 << QByteArray("quilla-mouse ");
    QTest::newRow("unknown") << QStringList{"--bogus"} << 2 << QByteArray("unknown option '--bogus'");
    QTest::newRow("bad demo family") << QStringList{"--demo=999"} << 2 << QByteArray("unknown option");
}

void TestAppProcesses::options()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, text);
    // No display at all: options are handled before anything needs one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    Program program;
    program.start(QStringLiteral(QM_BINARY_DIR "/quilla-mouse"), args, QDir::tempPath(), env);
    QVERIFY(program.process.waitForFinished(10000));
    program.output += program.process.readAll();
    QCOMPARE(program.process.exitCode(), exitCode);
    QVERIFY2(program.output.contains(text), program.output.constData());
}

// No mouse on this machine: started by the user the window shows, with the
// no-mouse state. The test platform has no system tray, so a start in the
// tray (--tray) shows it too: hidden, it could not be reached. (The hidden
// start with a tray is an end-to-end journey, on a desktop with a tray.)
void TestAppProcesses::windowShowsWithoutAMouseWhereNoTrayExists_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("plain start") << QStringList{};
    QTest::newRow("tray start") << QStringList{QStringLiteral("--tray")};
}

void TestAppProcesses::windowShowsWithoutAMouseWhereNoTrayExists()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    const QString exe = ProgramCopy::install(dir.path());
    QVERIFY(!exe.isEmpty());
    // The installed table names unassigned ids (no mouse here has them).
    Program program;
    program.start(exe, args, dir.path());
    QVERIFY2(program.waitFor("Device DisConnect"), program.output.constData());
    QVERIFY2(program.waitFor("first frame"), program.output.constData());
    QVERIFY(!program.output.contains("not permitted"));
    QCOMPARE(program.stop(), 0);
}

void TestAppProcesses::installedCopyUsesPerUserDataFolder()
{
    const QString user = qEnvironmentVariable("QM_TEST_USER");
    if (::geteuid() != 0 || user.isEmpty())
        QSKIP("needs root and QM_TEST_USER to run the program as a user who cannot write its folder");

    // A system-wide install: root-owned, readable by everybody.
    QTemporaryDir prefix;
    QFile::setPermissions(prefix.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                             | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QString exe = ProgramCopy::install(prefix.path());
    QVERIFY(!exe.isEmpty());
    QDirIterator it(prefix.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther | QFile::ReadGroup
                                        | (it.fileInfo().isDir() ? QFile::ExeOther | QFile::ExeGroup : QFile::Permissions()));
    }

    QTemporaryDir home;
    QVERIFY(QProcess::execute(QStringLiteral("chown"), {user, home.path()}) == 0);
    const QString dataHome = home.path();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    Program program;
    program.start(QStringLiteral("runuser"),
                  {QStringLiteral("-u"), user, QStringLiteral("--"), QStringLiteral("env"),
                   QStringLiteral("XDG_DATA_HOME=") + dataHome, QStringLiteral("HOME=") + dataHome,
                   QStringLiteral("XDG_RUNTIME_DIR=") + dataHome, QStringLiteral("QT_QPA_PLATFORM=offscreen"), exe},
                  home.path(), env);
    const QByteArray expected = "data folder: " + dataHome.toUtf8() + "/quilla-mouse\n";
    QVERIFY2(program.waitFor("Device DisConnect"), program.output.constData());
    QVERIFY2(program.output.contains(expected), program.output.constData());
    QVERIFY(QFile::exists(dataHome + QStringLiteral("/quilla-mouse/modules/setting/apConfig.bin")));
    QVERIFY(QFile::exists(dataHome + QStringLiteral("/quilla-mouse/modules/setting/p10.bin")));
    // Nothing was written into the installed tree.
    QVERIFY(!program.output.contains("data tree not found"));
    QProcess::execute(QStringLiteral("pkill"), {QStringLiteral("-TERM"), QStringLiteral("-f"), exe});
    program.process.waitForFinished(10000);
}

void TestAppProcesses::hostileDataFolderDoesNotStopTheStart_data()
{
    QTest::addColumn<QStringList>("pipes");    // files of modules/ replaced by pipes
    QTest::addColumn<bool>("cutDeviceTable"); // apConfig.bin cut off inside its first section
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("reached");

    QTest::newRow("pipes for a profile, the name lists and a language file")
        << QStringList{"setting/p2.bin", "setting/name.bin", "i18n/ChineseSimplified.ini"} << false << QStringList()
        << QByteArray("Device DisConnect");
    QTest::newRow("cut device table, demo mouse") << QStringList() << true << QStringList{"--demo"}
                                                  << QByteArray("Device Connect");
}

// A pipe in place of a setting file once blocked the start before any
// window, and a cut device table meant the mouse was never found.
void TestAppProcesses::hostileDataFolderDoesNotStopTheStart()
{
    QFETCH(QStringList, pipes);
    QFETCH(bool, cutDeviceTable);
    QFETCH(QStringList, args);
    QFETCH(QByteArray, reached);

    QTemporaryDir dir;
    const QString exe = ProgramCopy::install(dir.path());
    QVERIFY(!exe.isEmpty());
    for (const QString &name : pipes) {
        const QString path = dir.filePath("modules/" + name);
        QVERIFY(QFile::remove(path));
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    }
    if (cutDeviceTable) {
        QFile table(dir.filePath("modules/setting/apConfig.bin"));
        QVERIFY(table.open(QIODevice::ReadWrite));
        const QByteArray bytes = table.readAll();
        QVERIFY(table.resize(bytes.indexOf("usagePage=") + 7));
    }

    Program program;
    program.start(exe, args, dir.path());
    QVERIFY2(program.waitFor(reached), program.output.constData());
    QVERIFY2(program.waitFor("first frame"), program.output.constData());
    QCOMPARE(program.stop(), 0);
    // The profiles are read at the start (the name lists and the texts when
    // the scene asks for them).
    if (!pipes.isEmpty())
        QVERIFY2(program.output.contains("setting/p2.bin is not a regular file"), program.output.constData());
    if (cutDeviceTable)
        QVERIFY2(program.output.contains("using the factory table"), program.output.constData());
}

QTEST_GUILESS_MAIN(TestAppProcesses)
#include "tst_app_processes.moc"
