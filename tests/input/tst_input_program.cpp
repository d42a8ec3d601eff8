// The real program on an X server of the test's own: it sets the
// system-wide capture up at start, keeps running through synthetic keys and
// clicks outside its window, and ends cleanly.
#include "../app/program_copy.h"
#include "virtual_x_server.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Program
{
    QProcess process;
    QByteArray output;

    // Waits until the output holds `text` or the program ended.
    bool waitFor(const QByteArray &text)
    {
        QElapsedTimer timer;
        timer.start();
        while (!output.contains(text)) {
            if (process.state() == QProcess::NotRunning || timer.elapsed() > 30000)
                return false;
            process.waitForReadyRead(100);
            output += process.readAll();
        }
        return true;
    }
};

} // namespace

class TestInputProgram : public QObject
{
    Q_OBJECT
private slots:
    void programCapturesAndEndsCleanly();
};

void TestInputProgram::programCapturesAndEndsCleanly()
{
    if (!VirtualXServer::toolsPresent())
        QSKIP("Xvfb or xdotool is not installed: the program's X11 capture not tested");
    VirtualXServer server;
    QVERIFY2(server.start(), "Xvfb did not start");

    // A copy of the program beside its data tree, with a runtime folder of
    // its own (the single-instance socket lives there).
    QTemporaryDir dir;
    const QString exe = ProgramCopy::install(dir.path());
    QVERIFY(!exe.isEmpty());
    QTemporaryDir runtime;
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server.display()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    Program program;
    program.process.setProcessChannelMode(QProcess::MergedChannels);
    program.process.setWorkingDirectory(dir.path());
    program.process.setProcessEnvironment(env);
    program.process.start(exe, {});
    QVERIFY2(program.waitFor("global input: system-wide capture through XInput"), program.output.constData());
    QVERIFY2(program.waitFor("first frame"), program.output.constData());

    // Input for the whole desktop; the clicks land below the window.
    QVERIFY(server.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+a"), QStringLiteral("key"),
                            QStringLiteral("105"), QStringLiteral("mousemove"), QStringLiteral("1000"),
                            QStringLiteral("760"), QStringLiteral("click"), QStringLiteral("1"),
                            QStringLiteral("click"), QStringLiteral("3")}));
    program.process.waitForReadyRead(500);
    program.output += program.process.readAll();
    QVERIFY2(program.process.state() == QProcess::Running, program.output.constData());

    program.process.terminate();
    QVERIFY(program.process.waitForFinished(20000));
    program.output += program.process.readAll();
    QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process.exitCode(), 0);
    QVERIFY2(!program.output.contains("X connection"), program.output.constData());
}

QTEST_GUILESS_MAIN(TestInputProgram)
#include "tst_input_program.moc"
