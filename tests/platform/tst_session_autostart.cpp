// The session autostart entry: written and removed in a private autostart
// folder, read back as the session would read it, and its Exec key decoded
// as a desktop launcher decodes it.
#include "platform/session_autostart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The Exec value as a launcher reads it: first the key file's escapes, then
// the quoting of the argument, then "%%".
QString decodeExecArgument(const QString &value)
{
    // The first pass undoes the key file's backslash escapes. "\n" and "\t" become control
    // characters, and any other escaped character stands for itself, so two backslashes yield one.
    QString unescaped;
    for (int i = 0; i < value.size(); ++i) {
        // A backslash as the very last character has nothing to escape and is kept as it is.
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == QLatin1Char('n') ? QLatin1Char('\n') : next == QLatin1Char('t') ? QLatin1Char('\t') : next;
        } else {
            unescaped += value[i];
        }
    }
    QString argument;
    // The size check keeps a lone quote, which both starts and ends the string, from being taken
    // as a quoted pair. Such a value passes through unquoted.
    if (unescaped.startsWith(QLatin1Char('"')) && unescaped.endsWith(QLatin1Char('"')) && unescaped.size() >= 2) {
        const QString inner = unescaped.mid(1, unescaped.size() - 2);
        for (int i = 0; i < inner.size(); ++i) {
            // Inside quotes a backslash escapes the next character, which is kept. A bare quote
            // cannot appear there, so the decoder returns a marker that never equals a path and
            // the comparison fails.
            if (inner[i] == QLatin1Char('\\') && i + 1 < inner.size())
                ++i;
            else if (inner[i] == QLatin1Char('"'))
                return QStringLiteral("<unescaped quote>");
            argument += inner[i];
        }
    } else {
        argument = unescaped;
    }
    // This replacement runs last, after both escape layers, as a launcher reads "%%" as one
    // literal percent. An entry holding /opt/100%%/ decodes to /opt/100%/.
    return argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString execLine(const QByteArray &entry)
{
    // Takes the first line starting with "Exec=" in any group and drops those five characters. An
    // entry with no such line gives an empty string.
    for (const QByteArray &line : entry.split('\n'))
        if (line.startsWith("Exec="))
            return QString::fromUtf8(line.mid(5));
    return {};
}

void writeFile(const QString &path, const QByteArray &text)
{
    // Opening creates or truncates the file. A failed open fails the test but returns from this
    // helper only, so the calling test goes on to its own checks.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestSessionAutostart : public QObject
{
    Q_OBJECT

private slots:
    void execArgumentSurvivesALauncher_data()
    {
        // "quoted" says whether the written Exec argument must start with a double quote. Paths
        // with a space, shell characters, a quote, a backslash, ';' or '#' need quoting. Paths
        // with '%' (doubled instead) or non-ASCII letters do not.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("quoted");
        QTest::newRow("plain") << "/usr/lib/quilla-mouse/quilla-mouse" << false;
        QTest::newRow("space") << "/home/ann/My Tools/quilla-mouse" << true;
        QTest::newRow("dollar and backtick") << "/opt/$HOME/`q`/quilla-mouse" << true;
        QTest::newRow("quote") << "/opt/a\"b/quilla-mouse" << true;
        QTest::newRow("backslash") << "/opt/a\\b/quilla-mouse" << true;
        QTest::newRow("percent") << "/opt/100%/quilla-mouse" << false;
        QTest::newRow("semicolon and hash") << "/opt/x;y#z/quilla-mouse" << true;
        QTest::newRow("non-ASCII") << QStringLiteral("/home/李/quilla-mouse") << false;
    }
    void execArgumentSurvivesALauncher()
    {
        QFETCH(QString, path);
        QFETCH(bool, quoted);
        // The program, then the option that starts it in the tray.
        QString exec = execLine(XdgSessionAutostart::entryText(path));
        QVERIFY(exec.endsWith(QLatin1String(" --tray")));
        // Removes the seven characters of " --tray", so only the program argument is decoded.
        exec.chop(7);
        QCOMPARE(decodeExecArgument(exec), path);
        QCOMPARE(exec.startsWith(QLatin1Char('"')), quoted);
        // A newline would end the Exec line early and turn the rest of the path into another key.
        QVERIFY(!exec.contains(QLatin1Char('\n')));
    }

    void enableWritesAndDisableRemovesTheEntry()
    {
        QTemporaryDir dir;
        // setEnabled(true) must create the whole chain of missing folders itself.
        const QString folder = dir.path() + QStringLiteral("/config/autostart"); // does not exist yet
        XdgSessionAutostart autostart(folder, QStringLiteral("/usr/lib/quilla-mouse/quilla-mouse"));
        QVERIFY(!autostart.isEnabled());
        // Disabling when no entry is in place still reports success.
        QVERIFY(autostart.setEnabled(false)); // nothing to remove

        QVERIFY(autostart.setEnabled(true));
        QVERIFY(autostart.isEnabled());
        QCOMPARE(autostart.entryPath(), folder + QStringLiteral("/org.quilla.MouseConfig-autostart.desktop"));
        QFile file(autostart.entryPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        QVERIFY(text.contains("\nType=Application\n"));
        QVERIFY(text.contains("\nExec=/usr/lib/quilla-mouse/quilla-mouse --tray\n"));
        // Hidden files are listed too, so a leftover dot-file or temporary copy beside the entry
        // would show up here and fail the comparison.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(XdgSessionAutostart::kEntryName)});

        QVERIFY(autostart.setEnabled(false));
        QVERIFY(!QFile::exists(autostart.entryPath()));
        QVERIFY(!autostart.isEnabled());
    }

    void entriesTheSessionSkipsReadAsOff_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("enabled");
        // Hidden=true and X-GNOME-Autostart-enabled=false turn the entry off only in the [Desktop
        // Entry] group. The same key in a [Desktop Action] group is ignored, and spaces around '='
        // are allowed.
        QTest::newRow("plain entry") << QByteArray("[Desktop Entry]\nType=Application\nExec=q\n") << true;
        QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nExec=q\nHidden=true\n") << false;
        QTest::newRow("gnome switch off") << QByteArray("[Desktop Entry]\nExec=q\nX-GNOME-Autostart-enabled=false\n")
                                          << false;
        QTest::newRow("gnome switch on") << QByteArray("[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n") << true;
        QTest::newRow("hidden in another group") << QByteArray("[Desktop Entry]\nExec=q\n[Desktop Action x]\nHidden=true\n")
                                                 << true;
        QTest::newRow("spaces around") << QByteArray("[Desktop Entry]\nHidden = true\n") << false;
    }
    void entriesTheSessionSkipsReadAsOff()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, enabled);
        QTemporaryDir dir;
        XdgSessionAutostart autostart(dir.path(), QStringLiteral("/usr/bin/quilla-mouse"));
        writeFile(autostart.entryPath(), text);
        QCOMPARE(autostart.isEnabled(), enabled);
        // Turning it on replaces a skipped entry with a working one.
        QVERIFY(autostart.setEnabled(true));
        QVERIFY(autostart.isEnabled());
    }

    // An entry of an older version starts the program without --tray: the
    // update adds it and keeps every other line; entries that are not ours
    // (another file, or our file naming another program) and one that has the
    // option already stay byte for byte.
    void updateAddsTheTrayOptionToOurEntryOnly_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after"); // empty: unchanged
        const QByteArray head = "[Desktop Entry]\nType=Application\nName=QUILLA Mouse\n";
        const QByteArray tail = "Icon=org.quilla.MouseConfig\nX-GNOME-Autostart-enabled=true\n";
        QTest::newRow("older entry") << head + "Exec=/usr/lib/quilla-mouse/quilla-mouse\n" + tail
                                     << head + "Exec=/usr/lib/quilla-mouse/quilla-mouse --tray\n" + tail;
        // The program may be named without a folder, and the entry may be hidden. The option is
        // still added, and the Hidden line stays.
        QTest::newRow("by name, turned off")
            << QByteArray("[Desktop Entry]\nExec=quilla-mouse\nHidden=true\n")
            << QByteArray("[Desktop Entry]\nExec=quilla-mouse --tray\nHidden=true\n");
        // The option goes after any options the entry already has, and the quoting of the program
        // is kept.
        QTest::newRow("quoted path with options")
            << QByteArray("[Desktop Entry]\nExec=\"/home/ann/My Tools/quilla-mouse\" --log-traffic\n")
            << QByteArray("[Desktop Entry]\nExec=\"/home/ann/My Tools/quilla-mouse\" --log-traffic --tray\n");
        QTest::newRow("has the option") << head + "Exec=/usr/bin/quilla-mouse --tray\n" + tail << QByteArray();
        QTest::newRow("another program") << head + "Exec=/usr/bin/other-tool --quilla-mouse\n" + tail << QByteArray();
        // The match is on the program itself, not on a folder along its path, and an option
        // spelled like the program does not count either.
        QTest::newRow("program name inside a folder name")
            << QByteArray("[Desktop Entry]\nExec=/opt/quilla-mouse/launcher\n") << QByteArray();
        QTest::newRow("Exec of another group only")
            << QByteArray("[Desktop Entry]\nName=x\n[Desktop Action a]\nExec=quilla-mouse\n") << QByteArray();
    }
    void updateAddsTheTrayOptionToOurEntryOnly()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        XdgSessionAutostart autostart(dir.path(), QStringLiteral("/usr/lib/quilla-mouse/quilla-mouse"));
        writeFile(autostart.entryPath(), before);
        // An entry of another program in the same folder, naming ours.
        const QString foreign = dir.path() + QStringLiteral("/other.desktop");
        const QByteArray foreignText = "[Desktop Entry]\nExec=/usr/bin/quilla-mouse\n";
        writeFile(foreign, foreignText);

        // updateEntry returns true exactly when it rewrote the entry, which these rows expect only
        // when an "after" text is given.
        QCOMPARE(autostart.updateEntry(), !after.isEmpty());
        QFile file(autostart.entryPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), after.isEmpty() ? before : after);
        QFile other(foreign);
        QVERIFY(other.open(QIODevice::ReadOnly));
        // The other entry names the program by a path like ours, yet it lives in another file, so
        // it must stay as written.
        QCOMPARE(other.readAll(), foreignText);
        // A second update finds nothing to do.
        QVERIFY(!autostart.updateEntry());
    }

    void updateWithoutAnEntryWritesNothing()
    {
        QTemporaryDir dir;
        XdgSessionAutostart autostart(dir.path() + QStringLiteral("/autostart"), QStringLiteral("/usr/bin/quilla-mouse"));
        // With no entry, the update neither creates a file nor reports a change.
        QVERIFY(!autostart.updateEntry());
        QVERIFY(!QFile::exists(autostart.entryPath()));
        QVERIFY(!autostart.isEnabled());
    }

    void aFolderThatCannotBeMadeFailsCleanly()
    {
        QTemporaryDir dir;
        // A plain file in place of the parent folder makes creating the autostart folder
        // impossible.
        writeFile(dir.path() + QStringLiteral("/config"), "a file where the folder should be");
        XdgSessionAutostart autostart(dir.path() + QStringLiteral("/config/autostart"), QStringLiteral("/usr/bin/q"));
        // The warning must actually be printed, because a registered ignoreMessage that never
        // matches fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^autostart: could not create")));
        QVERIFY(!autostart.setEnabled(true));
        QVERIFY(!autostart.isEnabled());
    }

    void defaultFolderFollowsXdgConfigHome()
    {
        // isNull tells an unset variable from an empty one, so only a value that was set is
        // restored afterwards.
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", "/tmp/qm-config");
        QCOMPARE(XdgSessionAutostart::defaultFolder(), QStringLiteral("/tmp/qm-config/autostart"));
        qputenv("XDG_CONFIG_HOME", "relative/config"); // ignored, as the base directory rules say
        QCOMPARE(XdgSessionAutostart::defaultFolder(), QDir::homePath() + QStringLiteral("/.config/autostart"));
        qunsetenv("XDG_CONFIG_HOME");
        // With the variable unset, the result is the same fallback as for a relative value.
        QCOMPARE(XdgSessionAutostart::defaultFolder(), QDir::homePath() + QStringLiteral("/.config/autostart"));
        if (!saved.isNull())
            qputenv("XDG_CONFIG_HOME", saved);
    }
};

QTEST_GUILESS_MAIN(TestSessionAutostart)
#include "tst_session_autostart.moc"
