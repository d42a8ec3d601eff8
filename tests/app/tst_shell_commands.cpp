// Commands from the shell as processes: every command against the virtual
// mouse with no instance running (the command's process talks to the mouse)
// and with the utility running (it carries the command out), the exit codes,
// the JSON of status, import and export with their checks, and the bytes of
// a profile switch from the shell against the scene's golden log.
#include "program_copy.h"
#include "shell_command.h"
#include "platform/frame_server.h"
#include "platform/local_peer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace {

// Default wait of Running::waitFor, and the limit on the start loop of
// startWhileACommandHoldsTheMouseSaysSo.
const int kStartTimeoutMs = 20000;
// Per-command limit. run allows 30000 ms more, 90 s in all, before it kills the process.
const int kCommandTimeoutMs = 60000;

// exitCode stays -1 when run killed a process that did not finish, and becomes -2 when the process
// did not exit normally.
struct Outcome
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A copy of the program with a private runtime folder (its sockets, lock and
// demo pipe meet no other test's).
class Copy
{
public:
    Copy()
    {
        // exe stays empty if installing fails, which isValid reports.
        exe = ProgramCopy::install(dir.path());
        runtime = dir.path() + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        // Owner-only access, as the XDG base directory rules require of a runtime folder.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = QProcessEnvironment::systemEnvironment();
        // Every process started with env finds its sockets, lock and demo pipe in this copy's own
        // runtime folder.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    }
    bool isValid() const { return !exe.isEmpty(); }

    Outcome run(const QStringList &args) const
    {
        QProcess process;
        process.setProcessEnvironment(env);
        // Relative paths given to a command, such as out/b.pf, resolve inside the copy's folder.
        process.setWorkingDirectory(dir.path());
        process.start(exe, args);
        Outcome outcome;
        // On timeout the process is killed and the default Outcome is returned, with its output
        // dropped.
        if (!process.waitForFinished(kCommandTimeoutMs + 30000)) {
            process.kill();
            process.waitForFinished();
            return outcome;
        }
        outcome.out = process.readAllStandardOutput();
        outcome.err = process.readAllStandardError();
        // A crash gives -2, which no test row expects.
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        return outcome;
    }

    // A setting file of the data tree the demo copies from (before its first run).
    void setValue(const QString &relative, const QString &key, const QVariant &value) const
    {
        // The QSettings is destroyed on return, so the value is on disk before the next run reads
        // it.
        QSettings file(dir.path() + QStringLiteral("/modules/") + relative, QSettings::IniFormat);
        file.setValue(key, value);
    }
    QString demoFile(const QString &relative, const QString &family = QStringLiteral("553")) const
    {
        // The demo's own tree, demo-<family>/modules, which a demo run fills from the copy's
        // modules.
        return dir.path() + QStringLiteral("/demo-") + family + QStringLiteral("/modules/") + relative;
    }

    // Removed with everything under it when the Copy is destroyed.
    QTemporaryDir dir;
    QString exe;
    QString runtime;
    QProcessEnvironment env;
};

// The utility itself, running.
struct Running
{
    QProcess process;
    QByteArray output;

    bool start(const Copy &copy, const QStringList &args)
    {
        // Standard error and output land in one stream, so waitFor finds messages from either.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setProcessEnvironment(copy.env);
        process.setWorkingDirectory(copy.dir.path());
        process.start(copy.exe, args);
        // Succeeds only once the utility prints "first frame"; false if it ends or takes longer
        // than kStartTimeoutMs.
        return waitFor("first frame");
    }
    // Reads in 100 ms slices until text appears, the process ends or the time runs out. output
    // keeps everything read so far, so a later call also matches text that arrived during an
    // earlier one.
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
        // terminate sends a termination request; the tests expect the utility to end with code 0
        // on it.
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
            // -1 marks a utility that had to be killed after 10 s.
            return -1;
        }
        return process.exitCode();
    }
};

// SHA-1 over the plain files directly in folder, taken in name order, each as its name, a NUL and
// its content. Equal digests before and after a command show that no file there was added, removed
// or changed.
QByteArray digestOf(const QString &folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Not recursive: only the top-level files count.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(name.toUtf8() + '\0' + file.readAll());
    }
    return hash.result();
}

// An empty result stands for both a missing file and an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The reports of --log-traffic between the command's first and last line,
// as the golden logs write them.
QStringList commandTraffic(const QByteArray &debugOutput)
{
    // Static, so it is compiled once. It captures the direction ("out" or "in "), the channel
    // ("feature" or "report ") and the report bytes.
    static const QRegularExpression report(
        QStringLiteral("^hid \\S+ (out|in ) (feature|report ) (.*)$"));
    QStringList lines;
    // Only reports between a "shell command: " line and a "shell command done" line are kept,
    // which leaves out the link setup and anything after.
    bool inCommand = false;
    for (const QByteArray &raw : debugOutput.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1String("shell command: ")))
            inCommand = true;
        else if (line.startsWith(QLatin1String("shell command done")))
            inCommand = false;
        const QRegularExpressionMatch match = report.match(line);
        if (!inCommand || !match.hasMatch())
            continue;
        const bool out = match.captured(1) == QLatin1String("out");
        // Channels are renamed as in the golden logs. Example: "hid d in  report  0A" becomes "in
        // input   0A", and an outgoing report becomes "out output  " followed by its bytes.
        const QString channel = match.captured(2) == QLatin1String("feature") ? QStringLiteral("feature")
                                : out ? QStringLiteral("output ") : QStringLiteral("input  ");
        lines << (out ? QStringLiteral("out ") : QStringLiteral("in  ")) + channel + QLatin1Char(' ') + match.captured(3);
    }
    return lines;
}

QStringList goldenLog(const QString &config, const QString &name)
{
    // QM_SOURCE_DIR joins the literal at compile time, so the golden logs are read from the source
    // tree.
    QStringList lines = QString::fromUtf8(readAll(QStringLiteral(QM_SOURCE_DIR "/tests/golden/logs/") + config
                                                  + QLatin1Char('/') + name))
                            .split(QLatin1Char('\n'));
    // Drops the empty piece after the final newline, so line counts match the traffic.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestShellCommands : public QObject
{
    Q_OBJECT
private slots:
    // Exit codes seen in the rows: 0 done, 1 request refused, 2 usage error, 3 no mouse.
    void exitCodes_data();
    void exitCodes();
    void statusJson_data();
    void statusJson();
    void importAndExport();
    void profileSwitchSendsTheScenesBytes();
    void commandsGoToTheRunningUtility();
    void commandsAtOnceTakeTurns();
    void failedSwitchSaysWhatWasNotWritten();
    void runningOlderVersionIsNeverBypassed();
    void startWhileACommandHoldsTheMouseSaysSo();
    void bashCompletion_data();
    void bashCompletion();
};

void TestShellCommands::exitCodes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    // An empty text matches any output, so those rows check only the exit code.
    QTest::addColumn<QByteArray>("text"); // on standard error, or standard output for 0

    QTest::newRow("status, no mouse") << QStringList{"status"} << 3 << QByteArray("mouse: not connected");
    QTest::newRow("status, demo") << QStringList{"--demo", "status"} << 0 << QByteArray("mouse: connected (553)");
    QTest::newRow("status, demo 560") << QStringList{"--demo=560", "status"} << 0 << QByteArray("mouse: connected (560)");
    QTest::newRow("profiles, no mouse needed") << QStringList{"profiles"} << 0 << QByteArray("* 1 ");
    QTest::newRow("profile, the active one") << QStringList{"--demo", "profile", "1"} << 0 << QByteArray();
    QTest::newRow("profile, no mouse") << QStringList{"profile", "1"} << 3 << QByteArray("no mouse found");
    // Position 4 is in range but has no profile, which gives 1. Position 7 is out of range (row
    // below), which gives 2.
    QTest::newRow("profile, past the list") << QStringList{"--demo", "profile", "4"} << 1 << QByteArray("no profile at position 4");
    QTest::newRow("profile, position 7") << QStringList{"--demo", "profile", "7"} << 2 << QByteArray("position is 1 to 6");
    QTest::newRow("profile, unknown name") << QStringList{"--demo", "profile", "Nope"} << 1 << QByteArray("no profile named 'Nope'");
    QTest::newRow("profile, number as name") << QStringList{"--demo", "--name", "profile", "1"} << 1 << QByteArray("no profile named '1'");
    QTest::newRow("profile, no argument") << QStringList{"profile"} << 2 << QByteArray("usage: quilla-mouse profile POS|NAME");
    QTest::newRow("dpi") << QStringList{"--demo", "dpi", "2"} << 0 << QByteArray();
    QTest::newRow("dpi, not a number") << QStringList{"--demo", "dpi", "x"} << 2 << QByteArray("DPI stage is a number");
    // Stage 0 is rejected like a non-number with 2. Stage 6 (two rows on) is a number the mouse
    // does not use, and gives 1.
    QTest::newRow("dpi, stage 0") << QStringList{"--demo", "dpi", "0"} << 2 << QByteArray("DPI stage is a number");
    QTest::newRow("dpi, stage not in use") << QStringList{"--demo", "dpi", "6"} << 1 << QByteArray("DPI stage 6 is not in use (stages 1 to 4)");
    QTest::newRow("dpi, no mouse") << QStringList{"dpi", "2"} << 3 << QByteArray("no mouse found");
    QTest::newRow("export, missing file argument") << QStringList{"export", "1"} << 2 << QByteArray("usage: quilla-mouse export");
    QTest::newRow("import, missing file") << QStringList{"import", "/nonexistent/p.pf"} << 1 << QByteArray("p.pf could not be imported");
    QTest::newRow("unknown command") << QStringList{"frob"} << 2 << QByteArray("unknown command 'frob'");
    QTest::newRow("unknown option with a command") << QStringList{"--frob", "status"} << 2 << QByteArray("unknown option '--frob'");
    QTest::newRow("help lists the commands") << QStringList{"--help"} << 0 << QByteArray("import FILE [NAME]");
}

void TestShellCommands::exitCodes()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, text);
    Copy copy;
    QVERIFY(copy.isValid());
    const Outcome outcome = copy.run(args);
    QVERIFY2(outcome.exitCode == exitCode, outcome.err.constData());
    // Standard output on success or when nothing went to standard error; otherwise standard error.
    const QByteArray &shown = exitCode == 0 || outcome.err.isEmpty() ? outcome.out : outcome.err;
    // A failing command may also print its text on standard output; both streams are shown on
    // failure.
    QVERIFY2(shown.contains(text) || (exitCode != 0 && outcome.out.contains(text)), (outcome.out + outcome.err).constData());
}

void TestShellCommands::statusJson_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("family");
    QTest::newRow("553") << QStringList{"--demo", "status", "--json"} << true << "553";
    QTest::newRow("560") << QStringList{"--demo=560", "--json", "status"} << true << "560";
    QTest::newRow("no mouse") << QStringList{"status", "--json"} << false << "";
}

void TestShellCommands::statusJson()
{
    QFETCH(QStringList, args);
    QFETCH(bool, connected);
    QFETCH(QString, family);
    Copy copy;
    QVERIFY(copy.isValid());
    // Report rate code 2 is expected as 500 in the JSON below.
    copy.setValue(QStringLiteral("setting/p1.bin"), QStringLiteral("mouse/reportRate"), 2);
    const Outcome outcome = copy.run(args);
    QCOMPARE(outcome.exitCode, connected ? 0 : 3);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(outcome.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(), outcome.out.constData());
    const QJsonObject status = document.object();
    QCOMPARE(status.value("connected").toBool(), connected);
    QCOMPARE(status.value("family").toString(), family);
    // Without a mouse, family is JSON null; toString of null gives the empty string of the row.
    QCOMPARE(status.value("family").isNull(), !connected);
    QCOMPARE(status.value("profile").toObject().value("position").toInt(), 1);
    QVERIFY(!status.value("profile").toObject().value("name").toString().isEmpty());
    QCOMPARE(status.value("reportRate").toInt(), 500);
    const QJsonObject dpi = status.value("dpi").toObject();
    QCOMPARE(dpi.value("stages").toInt(), 4);
    QCOMPARE(dpi.value("values").toArray().size(), 4);
    QCOMPARE(dpi.value("values").toArray().at(0).toInt(), 500);
    // A stage is known only from the mouse; its value is the stage's.
    if (!dpi.value("stage").isNull()) {
        const int stage = dpi.value("stage").toInt();
        QVERIFY(connected && stage >= 1 && stage <= 4);
        QCOMPARE(dpi.value("value").toInt(), dpi.value("values").toArray().at(stage - 1).toInt());
    }
}

// Import adds a profile (named or "profile_N"), export copies it out byte
// for byte; with six profiles an import fails and changes no file.
void TestShellCommands::importAndExport()
{
    Copy copy;
    QVERIFY(copy.isValid());
    const QString source = copy.dir.path() + QStringLiteral("/fast.pf");
    // The source is the shipped first profile, changed just below so its bytes differ from p1.bin.
    QVERIFY(QFile::copy(copy.dir.path() + QStringLiteral("/modules/setting/p1.bin"), source));
    {
        QSettings edit(source, QSettings::IniFormat);
        // The QSettings goes out of scope at the brace, so the file is written before it is read
        // on the next line.
        edit.setValue(QStringLiteral("mouse/reportRate"), 0);
    }
    const QByteArray imported = readAll(source);

    Outcome outcome = copy.run({QStringLiteral("import"), source, QStringLiteral("Fast")});
    QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
    outcome = copy.run({QStringLiteral("profiles")});
    QCOMPARE(outcome.exitCode, 0);
    // The import goes to position 2 under the given name, and the active profile stays 1, marked
    // with *.
    QVERIFY2(outcome.out.contains("\n  2 Fast\n"), outcome.out.constData());
    QVERIFY(outcome.out.startsWith("* 1 "));
    // The import is stored as p2.bin byte for byte.
    QCOMPARE(readAll(copy.dir.path() + QStringLiteral("/modules/setting/p2.bin")), imported);

    // A name that is there already, and a file that is no profile.
    outcome = copy.run({QStringLiteral("import"), source, QStringLiteral("Fast")});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY(outcome.err.contains("a profile named 'Fast' is there already"));
    const QString notProfile = copy.dir.path() + QStringLiteral("/junk.pf");
    {
        QFile junk(notProfile);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("\x01\x02 no profile\n");
    }
    outcome = copy.run({QStringLiteral("import"), notProfile});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains("junk.pf could not be imported: not a profile file."), outcome.err.constData());
    // A failed import without a name leaves no profile_0 behind.
    QVERIFY(!copy.run({QStringLiteral("profiles")}).out.contains("profile_0"));

    // Export by name and by position, into a relative path of the shell.
    const QString target = copy.dir.path() + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(target));
    outcome = copy.run({QStringLiteral("export"), QStringLiteral("Fast"), target + QStringLiteral("/a.pf")});
    QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
    QCOMPARE(readAll(target + QStringLiteral("/a.pf")), imported);
    // Export by position into a path relative to the command's working folder.
    outcome = copy.run({QStringLiteral("export"), QStringLiteral("2"), QStringLiteral("out/b.pf")});
    QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
    QCOMPARE(readAll(target + QStringLiteral("/b.pf")), imported);
    // Never into the data folder.
    outcome = copy.run({QStringLiteral("export"), QStringLiteral("1"), copy.dir.path() + QStringLiteral("/modules/x.pf")});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains("x.pf could not be saved"), outcome.err.constData());
    QVERIFY(!QFile::exists(copy.dir.path() + QStringLiteral("/modules/x.pf")));

    // Fill the list to six: the next import fails and overwrites nothing.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(copy.run({QStringLiteral("import"), source}).exitCode, 0);
    outcome = copy.run({QStringLiteral("profiles")});
    QVERIFY2(outcome.out.contains("  6 profile_3\n"), outcome.out.constData());
    // Digest of the setting folder, to show that the seventh import changes nothing.
    const QByteArray before = digestOf(copy.dir.path() + QStringLiteral("/modules/setting"));
    // A file that is no profile still fails on the count: the message names the six profiles.
    outcome = copy.run({QStringLiteral("import"), notProfile, QStringLiteral("Seventh")});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains("there are 6 profiles already"), outcome.err.constData());
    QCOMPARE(digestOf(copy.dir.path() + QStringLiteral("/modules/setting")), before);
}

// Profile 2 of the list as the golden test's profile 1 (500 Hz, the macro
// "Burst" on row 4) on a plain 553 mouse without the gun flag: the switch
// from the shell sends what the scene's switch sends, report for report.
void TestShellCommands::profileSwitchSendsTheScenesBytes()
{
    Copy copy;
    QVERIFY(copy.isValid());
    const QString global = QStringLiteral("setting/apConfig.bin");
    copy.setValue(global, QStringLiteral("0/reportLength"), 32);
    copy.setValue(global, QStringLiteral("0/isEncode"), false);
    copy.setValue(global, QStringLiteral("mouse/isColorful"), true);
    copy.setValue(global, QStringLiteral("mouse/is55328"), false);
    copy.setValue(global, QStringLiteral("mouse/isGun"), false);
    const QString profile = QStringLiteral("setting/p2.bin");
    copy.setValue(profile, QStringLiteral("mouse/reportRate"), 2);
    // Key index 3 is row 4 of the matrix, which the macro key below fills with Burst.
    copy.setValue(profile, QStringLiteral("mouseKeyMatrix/3"), QStringList{"4", "0", "3", "0"});
    copy.setValue(profile, QStringLiteral("mouseMacroKey/3"), QStringLiteral("Burst"));
    // Each entry is a name followed by its index digit: "profile_11" lists profile_1 at index 1,
    // as the completion rows below show with "Work Mode1" offered as "Work Mode".
    copy.setValue(QStringLiteral("setting/name.bin"), QStringLiteral("profile/profileName"),
                  QStringList{"Standard0", "profile_11"});
    {
        QFile macro(copy.dir.path() + QStringLiteral("/modules/macro/Burst.bin"));
        QVERIFY(macro.open(QIODevice::WriteOnly));
        // The macro Burst, with two steps.
        macro.write("[config]\nindex=0\ntotal=2\nrepeat=1\ndid=-1\n\n[macro]\n0=\"1,A\"\n1=\"2,A\"\n");
    }
    // --log-traffic writes the reports to standard error, which commandTraffic reads.
    const Outcome outcome = copy.run({QStringLiteral("--demo"), QStringLiteral("--log-traffic"),
                                      QStringLiteral("profile"), QStringLiteral("profile_1")});
    QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
    const QStringList expected = goldenLog(QStringLiteral("553-r32-plain-nogun"), QStringLiteral("16-profile_switch.log"));
    // A missing golden log reads as an empty list, which would match a command that sent nothing.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(commandTraffic(outcome.err), expected);

    const Outcome listed = copy.run({QStringLiteral("--demo"), QStringLiteral("profiles")});
    // A later demo run lists profile 2 as active, so the switch was kept.
    QVERIFY2(listed.out.contains("* 2 profile_1\n"), listed.out.constData());
}

// With the utility running, every command is carried out by it: the
// command's process opens no link of its own, and the utility's view shows
// the change.
void TestShellCommands::commandsGoToTheRunningUtility()
{
    Copy copy;
    QVERIFY(copy.isValid());
    const QString source = copy.dir.path() + QStringLiteral("/p.pf");
    QVERIFY(QFile::copy(copy.dir.path() + QStringLiteral("/modules/setting/p1.bin"), source));

    Running utility;
    QVERIFY2(utility.start(copy, {QStringLiteral("--demo")}), utility.output.constData());
    // Found in the merged output, either earlier or now.
    QVERIFY2(utility.waitFor("Device Connect"), utility.output.constData());

    Outcome outcome = copy.run({QStringLiteral("status"), QStringLiteral("--json")});
    QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
    const QJsonObject status = QJsonDocument::fromJson(outcome.out).object();
    QCOMPARE(status.value("connected").toBool(), true);
    QCOMPARE(status.value("family").toString(), QStringLiteral("553"));
    // The command's process itself printed no connect line, so it opened no link.
    QVERIFY(!outcome.err.contains("Device Connect")); // no link of its own
    QVERIFY2(utility.waitFor("shell command done: 0"), utility.output.constData());

    outcome = copy.run({QStringLiteral("import"), source, QStringLiteral("Second")});
    QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
    // The utility runs on the demo tree, so the imported profile lands in demo-553.
    QVERIFY(QFile::exists(copy.demoFile(QStringLiteral("setting/p2.bin"))));

    outcome = copy.run({QStringLiteral("profile"), QStringLiteral("Second")});
    QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
    outcome = copy.run({QStringLiteral("profiles")});
    QVERIFY2(outcome.out.contains("* 2 Second\n"), outcome.out.constData());

    // The DPI stage the utility set is the one the mouse reports.
    outcome = copy.run({QStringLiteral("dpi"), QStringLiteral("3")});
    QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
    outcome = copy.run({QStringLiteral("status")});
    QVERIFY2(outcome.out.contains("dpi: stage 3 of 4"), outcome.out.constData());

    outcome = copy.run({QStringLiteral("export"), QStringLiteral("2"), QStringLiteral("back.pf")});
    QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
    QCOMPARE(readAll(copy.dir.path() + QStringLiteral("/back.pf")), readAll(source));

    // Stage 7 is refused with 1, as a stage not in use is when no utility runs.
    outcome = copy.run({QStringLiteral("dpi"), QStringLiteral("7")});
    QCOMPARE(outcome.exitCode, 1);

    // --demo of a command the running utility carries out says that the
    // utility's own mouse answered.
    outcome = copy.run({QStringLiteral("--demo=560"), QStringLiteral("status")});
    QVERIFY2(outcome.exitCode == 0, outcome.err.constData());
    // The utility answers for its own 553, not the 560 the flag asks for.
    QVERIFY2(outcome.out.contains("553"), outcome.out.constData());
    QVERIFY2(outcome.err.contains("--demo and --log-traffic apply only when no utility runs"), outcome.err.constData());

    QCOMPARE(utility.stop(), 0);
    // The merged output must hold no script errors of the scene.
    QVERIFY2(!utility.output.contains("ReferenceError") && !utility.output.contains("TypeError"),
             utility.output.constData());
}

// Commands of several shells at once, no utility running: one holds the
// lock and the mouse at a time, the others wait for it; all are done.
void TestShellCommands::commandsAtOnceTakeTurns()
{
    Copy copy;
    QVERIFY(copy.isValid());
    constexpr int kCommands = 4;
    // All four are started before any is awaited, so they compete for the lock and the mouse.
    std::array<QProcess, kCommands> processes;
    for (int i = 0; i < kCommands; ++i) {
        processes[i].setProcessEnvironment(copy.env);
        processes[i].setWorkingDirectory(copy.dir.path());
        // Stages 1 to 4, one for each process.
        processes[i].start(copy.exe, {QStringLiteral("--demo"), QStringLiteral("dpi"), QString::number(i % 4 + 1)});
    }
    for (QProcess &process : processes) {
        // Each is given kCommandTimeoutMs, counted from when its own wait begins.
        QVERIFY(process.waitForFinished(kCommandTimeoutMs));
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(process.exitCode() == 0, err.constData());
        // Each talked to the mouse itself, after the one before it ended.
        QVERIFY2(err.contains("Device Connect"), err.constData());
    }
}

// A mouse that stops answering in the middle of a switch: the command fails
// with what the window's notice says, in its language.
void TestShellCommands::failedSwitchSaysWhatWasNotWritten()
{
    Copy copy;
    QVERIFY(copy.isValid());
    // English is set so the message matched below is in English.
    copy.setValue(QStringLiteral("setting/apConfig.bin"), QStringLiteral("common/language"), QStringLiteral("English"));
    copy.setValue(QStringLiteral("setting/name.bin"), QStringLiteral("profile/profileName"),
                  QStringList{"Standard0", "Other1"});
    Running utility;
    QVERIFY2(utility.start(copy, {QStringLiteral("--demo=560")}), utility.output.constData());
    QVERIFY2(utility.waitFor("Device Connect"), utility.output.constData());
    {
        // The demo mouse's control pipe in the copy's runtime folder; "hang" makes it stop
        // answering.
        QFile control(copy.runtime + QStringLiteral("/quilla-mouse-demo"));
        QVERIFY(control.open(QIODevice::WriteOnly));
        // All five bytes, newline included, must be written.
        QVERIFY(control.write("hang\n") == 5);
    }
    const Outcome outcome = copy.run({QStringLiteral("profile"), QStringLiteral("Other")});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains("quilla-mouse: Not written to the mouse: "), outcome.err.constData());
    QVERIFY2(outcome.err.contains("The profile switch stopped part-way."), outcome.err.constData());
    QCOMPARE(utility.stop(), 0);
}

// An instance that takes no commands (an older version) holds the lock: the
// command fails with a message and never opens the mouse itself.
void TestShellCommands::runningOlderVersionIsNeverBypassed()
{
    Copy copy;
    QVERIFY(copy.isValid());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // LocalPeer works out its lock from XDG_RUNTIME_DIR, so it must see the copy's folder while it
    // is created.
    qputenv("XDG_RUNTIME_DIR", copy.runtime.toLocal8Bit());
    LocalPeer older(QFileInfo(copy.exe).canonicalFilePath());
    // Not a client means this test holds the instance lock and no command socket listens.
    const bool heldByOlder = !older.isClient();
    // Restored before the check, so a failing QVERIFY, which returns at once, leaves the
    // environment as it was.
    qputenv("XDG_RUNTIME_DIR", runtime);
    QVERIFY(heldByOlder);
    const Outcome outcome = copy.run({QStringLiteral("--demo"), QStringLiteral("profiles")});
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains("takes no commands from the shell"), outcome.err.constData());
    QVERIFY(!outcome.err.contains("Device Connect"));
    // No demo tree was made, so the command never started its demo mouse.
    QVERIFY(!QFile::exists(copy.demoFile(QStringLiteral("setting/name.bin"))));
}

// A command from the shell holds the lock and the link (here this test, as
// the command's process does it): the utility started meanwhile says so and
// ends with code 1, without a window.
void TestShellCommands::startWhileACommandHoldsTheMouseSaysSo()
{
    Copy copy;
    QVERIFY(copy.isValid());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", copy.runtime.toLocal8Bit());
    const QString identity = QFileInfo(copy.exe).canonicalFilePath();
    LocalPeer holder(identity);
    const bool held = !holder.isClient();
    FrameServer commands;
    // Every request gets a busy reply with the Failed code, as from a command that holds the
    // mouse.
    commands.setResponder([](quint32, const QByteArray &, const FrameServer::Answer &answer) {
        Shell::Reply busy;
        busy.busy = true;
        busy.exitCode = Shell::Failed;
        answer(busy.encode());
    });
    // The same socket path the program works out from its instance hash, so the started utility
    // reaches this server.
    const bool listening = commands.listen(Shell::commandSocketPath(LocalPeer::instanceHash(identity)));
    // Restored only after listen, which needs the copy's runtime folder.
    qputenv("XDG_RUNTIME_DIR", runtime);
    QVERIFY(held && listening);

    QProcess start;
    start.setProcessEnvironment(copy.env);
    start.start(copy.exe, {});
    QElapsedTimer timer;
    timer.start();
    // The holder answers while the start waits.
    while (start.state() != QProcess::NotRunning && timer.elapsed() < kStartTimeoutMs)
        QTest::qWait(20);
    QCOMPARE(start.exitCode(), 1);
    const QByteArray err = start.readAllStandardError();
    QVERIFY2(err.contains("a command from the shell holds the mouse"), err.constData());
    // The utility ended before it drew a frame.
    QVERIFY(!err.contains("first frame"));
}

// The completion script with the two helpers of bash-completion it uses
// (taken as given), against the program copy's own profile list.
void TestShellCommands::bashCompletion_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("offered");
    QTest::newRow("command words") << QStringList{"pro"} << "profiles|profile";
    QTest::newRow("options") << QStringList{"--lo"} << "--log-traffic";
    QTest::newRow("profile names") << QStringList{"profile", ""} << "Standard|Work\\ Mode";
    QTest::newRow("names after a prefix") << QStringList{"export", "W"} << "Work\\ Mode";
    QTest::newRow("export's file") << QStringList{"export", "Work", ""} << "<files>";
    QTest::newRow("import's file") << QStringList{"import", ""} << "<files>";
    QTest::newRow("nothing past the arguments") << QStringList{"profile", "Work", ""} << "";
}

void TestShellCommands::bashCompletion()
{
    QFETCH(QStringList, words);
    QFETCH(QString, offered);
    // Skipped, not failed, on systems without bash.
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
        QSKIP("no bash");
    Copy copy;
    QVERIFY(copy.isValid());
    copy.setValue(QStringLiteral("setting/name.bin"), QStringLiteral("profile/profileName"),
                  QStringList{"Standard0", "Work Mode1"});
    copy.setValue(QStringLiteral("setting/apConfig.bin"), QStringLiteral("common/language"), QStringLiteral("English"));
    // COMP_WORDS starts with the program. Each word is single-quoted, so an empty word becomes ''
    // and stands for the empty word under the cursor.
    QStringList quoted{copy.exe};
    for (const QString &word : words)
        quoted << QLatin1Char('\'') + word + QLatin1Char('\'');
    // Stubs stand in for the bash-completion helpers. _filedir returns the marker <files>, and
    // compopt does nothing. COMP_CWORD is the last index, and the replies are printed joined by
    // '|'.
    const QString script = QStringLiteral(
        "_init_completion() { cur=${COMP_WORDS[COMP_CWORD]}; words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD; }\n"
        "_filedir() { COMPREPLY=('<files>'); }\n"
        "compopt() { :; }\n"
        "source '" QM_SOURCE_DIR "/dist/quilla-mouse.bash'\n"
        "COMP_WORDS=(%1); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _quilla_mouse\n"
        "IFS='|'; echo \"${COMPREPLY[*]}\"\n").arg(quoted.join(QLatin1Char(' ')));
    QProcess bash;
    bash.setProcessEnvironment(copy.env);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    QVERIFY(bash.waitForFinished(30000));
    // Compared after trimming the newline of echo; an empty line means nothing was offered.
    QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()).trimmed(), offered);
}

QTEST_MAIN(TestShellCommands)
#include "tst_shell_commands.moc"
