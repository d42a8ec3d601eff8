// The file of programs bound to profiles: what is written reads back the
// same in a new reader, a program belongs to one profile, damaged files are
// reported and kept beside the new one, an oversized file is neither read
// nor overwritten, and writes replace the file whole.
#include "store/checked_read.h"
#include "store/program_bindings.h"
#include "store/store_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestProgramBindings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void roundTrip();
    void oneProfilePerProgram();
    void refusedNames_data();
    void refusedNames();
    void damagedFile_data();
    void damagedFile();
    void oversizedFileIsLeftAlone();
    void notInTheProfileFiles();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestProgramBindings::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("programBindings.ini"));
    QFile::remove(m_path);
    QFile::remove(ProgramBindings::damagedCopyPath(m_path));
}

void TestProgramBindings::roundTrip()
{
    {
        ProgramBindings bindings(m_path);
        QCOMPARE(bindings.health(), FileHealth::Sound); // a missing file is no damage
        QVERIFY(bindings.programsOf(1).isEmpty());
        QVERIFY(!bindings.isPaused());
        QVERIFY(bindings.bind(1, QStringLiteral("steam_app_730")));
        QVERIFY(bindings.bind(1, QStringLiteral("Blender")));
        QVERIFY(bindings.bind(1, QStringLiteral("blender"))); // there already, any case
        QVERIFY(bindings.bind(4, QStringLiteral("Tool, with a comma")));
        QVERIFY(bindings.bind(2, QStringLiteral("solo")));
        bindings.setPaused(true);
        QVERIFY(bindings.unbind(2, QStringLiteral("SOLO")));
        QVERIFY(!bindings.unbind(2, QStringLiteral("solo")));
    }
    const ProgramBindings again(m_path);
    QCOMPARE(again.programsOf(1), (QStringList{"steam_app_730", "Blender"}));
    QCOMPARE(again.programsOf(4), QStringList{"Tool, with a comma"});
    QVERIFY(again.programsOf(2).isEmpty());
    QVERIFY(again.isPaused());
    QCOMPARE(again.profileOf(QStringLiteral("Steam_App_730"), QString()), 1);
    QCOMPARE(again.profileOf(QStringLiteral("Blender-bin"), QStringLiteral("blender")), 1);
    QCOMPARE(again.profileOf(QStringLiteral("Other"), QStringLiteral("other")), -1);
    QCOMPARE(again.profileOf(QString(), QString()), -1);
    // One program alone is one line; the file holds INI text.
    const QByteArray text = readAll(m_path);
    QVERIFY2(text.contains("[bindings]") && text.contains("[automatic]") && text.contains("paused=true"),
             text.constData());
    QCOMPARE(outlineSettingsText(text, {QStringLiteral("bindings"), QStringLiteral("automatic")}).health,
             FileHealth::Sound);
}

void TestProgramBindings::oneProfilePerProgram()
{
    ProgramBindings bindings(m_path);
    QVERIFY(bindings.bind(0, QStringLiteral("game")));
    QVERIFY(bindings.bind(3, QStringLiteral("Game")));
    QVERIFY(bindings.programsOf(0).isEmpty());
    QCOMPARE(bindings.programsOf(3), QStringList{"Game"});
    QVERIFY(bindings.bind(3, QStringLiteral("editor")));
    bindings.clearProfile(3);
    QVERIFY(bindings.programsOf(3).isEmpty());
    QCOMPARE(ProgramBindings(m_path).profileOf(QStringLiteral("game"), QString()), -1);
}

void TestProgramBindings::refusedNames_data()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << 1 << QString();
    QTest::newRow("only spaces") << 1 << QStringLiteral("   ");
    QTest::newRow("too long") << 1 << QString(ProgramBindings::kMaxNameLength + 1, QLatin1Char('x'));
    QTest::newRow("profile below the range") << -1 << QStringLiteral("game");
    QTest::newRow("profile past the range") << StorePaths::profileCount << QStringLiteral("game");
}

void TestProgramBindings::refusedNames()
{
    QFETCH(int, profile);
    QFETCH(QString, name);
    ProgramBindings bindings(m_path);
    QVERIFY(!bindings.bind(profile, name));
    QVERIFY(!QFile::exists(m_path)); // nothing written
}

// A damaged file: one warning naming it, what can be read is read, and the
// first write keeps the old bytes beside the new file.
void TestProgramBindings::damagedFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("health");
    QTest::addColumn<QStringList>("readable"); // profile 1's programs as read
    QTest::newRow("binary") << QByteArray("\x00\x01\xfe\xff garbage", 13) << int(FileHealth::Binary) << QStringList{};
    QTest::newRow("cut off in its last line")
        << QByteArray("[bindings]\nprofile1=game\nprofile2=edi") << int(FileHealth::Truncated)
        << QStringList{"game"};
    QTest::newRow("foreign") << QByteArray("[colours]\nsky=blue\n") << int(FileHealth::Foreign) << QStringList{};
}

void TestProgramBindings::damagedFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, health);
    QFETCH(QStringList, readable);
    QVERIFY(writeAll(m_path, content));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Setting file .*programBindings.ini is ")));
    ProgramBindings bindings(m_path);
    QCOMPARE(int(bindings.health()), health);
    QCOMPARE(bindings.programsOf(1), readable);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("damaged .* is kept as")));
    QVERIFY(bindings.bind(5, QStringLiteral("newgame")));
    QCOMPARE(readAll(ProgramBindings::damagedCopyPath(m_path)), content);
    QCOMPARE(bindings.health(), FileHealth::Sound);
    const ProgramBindings again(m_path);
    QCOMPARE(again.health(), FileHealth::Sound);
    QCOMPARE(again.programsOf(5), QStringList{"newgame"});
    QCOMPARE(again.programsOf(1), readable);
    // The copy is made once: a second write leaves it.
    QVERIFY(bindings.bind(5, QStringLiteral("other")));
    QCOMPARE(readAll(ProgramBindings::damagedCopyPath(m_path)), content);
}

void TestProgramBindings::oversizedFileIsLeftAlone()
{
    QByteArray big("[bindings]\nprofile1=game\n");
    big.append(QByteArray(kMaxStoredFileSize, '#'));
    QVERIFY(writeAll(m_path, big));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Setting file .* is larger than")));
    ProgramBindings bindings(m_path);
    QCOMPARE(bindings.health(), FileHealth::TooLarge);
    QVERIFY(bindings.programsOf(1).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot write setting file")));
    bindings.bind(2, QStringLiteral("editor"));
    QCOMPARE(readAll(m_path), big);
    QVERIFY(!QFile::exists(ProgramBindings::damagedCopyPath(m_path)));
}

// The bindings live in a file of their own in the data tree, never in a
// profile file (an exported profile carries none).
void TestProgramBindings::notInTheProfileFiles()
{
    QCOMPARE(QFileInfo(ProgramBindings::defaultPath()).absolutePath(),
             QFileInfo(StorePaths::globalFile()).absolutePath());
    QVERIFY(!StorePaths::profileGroups().contains(QStringLiteral("bindings")));
}

QTEST_GUILESS_MAIN(TestProgramBindings)
#include "tst_program_bindings.moc"
