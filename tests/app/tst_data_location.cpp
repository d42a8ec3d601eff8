// Where the data tree lives: the executable's folder when writable, else a
// per-user copy seeded from the installed tree without ever overwriting it,
// each file once: a record beside modules/ lists what was seeded, so a file
// the user deleted stays deleted (language files excepted).
#include "data_location.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The record's entries: every line but the first (its header).
QStringList recordEntries(const QString &record)
{
    QStringList lines = QString::fromUtf8(readFile(record)).split('\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

// An installed tree as shipped: profiles, a macro, recoil data, texts.
void writeInstalledTree(const QString &modules)
{
    writeFile(modules + "/setting/p1.bin", "[mouse]\nreportRate=3\n");
    writeFile(modules + "/setting/p2.bin", "[mouse]\nreportRate=2\n");
    writeFile(modules + "/macro/Shipped.bin", "[config]\ntotal=0\n");
    writeFile(modules + "/gun/gunData.bin", "[gunData]\n");
    writeFile(modules + "/i18n/English.ini", "[main]\n");
}

const QStringList kInstalledFiles{"gun/gunData.bin", "i18n/English.ini", "macro/Shipped.bin", "setting/p1.bin",
                                  "setting/p2.bin"};
} // namespace

class TestDataLocation : public QObject
{
    Q_OBJECT
private slots:
    void writableExecutableFolderIsUsed();
    void firstStartSeedsWholeTree();
    void laterStartAddsMissingFilesAndKeepsUsersOwn();
    void languageFilesFollowTheInstalledOnes();
    void deletedFilesStayDeleted_data();
    void deletedFilesStayDeleted();
    void upgradeSeedsEachNewFileOnce();
    void treeOfAnEarlierVersionGetsRecordWithoutCopies();
    void damagedRecordBringsNothingBack_data();
    void damagedRecordBringsNothingBack();
};

void TestDataLocation::writableExecutableFolderIsUsed()
{
    QTemporaryDir exeDir, userDir;
    QCOMPARE(DataLocation::chooseWorkingDirectory(exeDir.path(), userDir.path()), exeDir.path());
    QVERIFY(!QFileInfo::exists(userDir.path() + QStringLiteral("/modules")));
}

void TestDataLocation::firstStartSeedsWholeTree()
{
    QTemporaryDir installed, user;
    writeFile(installed.path() + "/modules/setting/p1.bin", "[mouse]\nreportRate=3\n");
    writeFile(installed.path() + "/modules/i18n/English.ini", "[main]\n");
    QDir().mkpath(installed.path() + "/modules/macro");

    const QString target = user.path() + "/quilla-mouse/modules";
    QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));
    QCOMPARE(readFile(target + "/setting/p1.bin"), QByteArray("[mouse]\nreportRate=3\n"));
    QCOMPARE(readFile(target + "/i18n/English.ini"), QByteArray("[main]\n"));
    QVERIFY(QFileInfo(target + "/macro").isDir());
    // No temporary folder or file is left behind; the record lies beside
    // modules/ and names every file seeded.
    QCOMPARE(QDir(user.path() + "/quilla-mouse").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"modules", "seeded.list"}));
    QCOMPARE(recordEntries(user.path() + "/quilla-mouse/seeded.list"),
             (QStringList{"i18n/English.ini", "setting/p1.bin"}));
}

void TestDataLocation::laterStartAddsMissingFilesAndKeepsUsersOwn()
{
    QTemporaryDir installed, user;
    const QString target = user.path() + "/modules";
    writeFile(installed.path() + "/modules/setting/p1.bin", "shipped v1");
    QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));

    // The user changes a profile; an upgrade ships a new p1 and a new file.
    writeFile(target + "/setting/p1.bin", "user's own");
    writeFile(installed.path() + "/modules/setting/p1.bin", "shipped v2");
    writeFile(installed.path() + "/modules/setting/p2.bin", "new in v2");
    QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));
    QCOMPARE(readFile(target + "/setting/p1.bin"), QByteArray("user's own"));
    QCOMPARE(readFile(target + "/setting/p2.bin"), QByteArray("new in v2"));
}

void TestDataLocation::languageFilesFollowTheInstalledOnes()
{
    QTemporaryDir installed, user;
    const QString target = user.path() + "/modules";
    writeFile(installed.path() + "/modules/i18n/English.ini", "[main]\ntotal=1\n0=Editor\n");
    writeFile(installed.path() + "/modules/setting/name.bin", "[macro]\n");
    QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));

    // An upgrade brings new texts; the user's name list stays theirs.
    writeFile(target + "/setting/name.bin", "[macro]\nmacroName=Mine, loaderzevrit\n");
    writeFile(installed.path() + "/modules/i18n/English.ini", "[main]\ntotal=2\n0=Editor\n1=Macro Editor\n");
    QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));
    QCOMPARE(readFile(target + "/i18n/English.ini"), QByteArray("[main]\ntotal=2\n0=Editor\n1=Macro Editor\n"));
    QCOMPARE(readFile(target + "/setting/name.bin"), QByteArray("[macro]\nmacroName=Mine, loaderzevrit\n"));
    QVERIFY(!QFileInfo::exists(target + "/i18n/English.ini.seed-tmp"));
}

void TestDataLocation::deletedFilesStayDeleted_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("macro") << "macro/Shipped.bin" << false;
    QTest::newRow("profile") << "setting/p2.bin" << false;
    QTest::newRow("recoil data") << "gun/gunData.bin" << false;
    QTest::newRow("language file") << "i18n/English.ini" << true;
}

// What the user deletes stays deleted on every later start, and is not
// left in the tree as an orphan either; language files come back.
void TestDataLocation::deletedFilesStayDeleted()
{
    QFETCH(QString, deleted);
    QFETCH(bool, comesBack);
    QTemporaryDir installed, user;
    writeInstalledTree(installed.path() + "/modules");
    const QString target = user.path() + "/modules";
    QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));
    QVERIFY(QFile::remove(target + "/" + deleted));
    for (int start = 0; start < 2; ++start)
        QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));
    QCOMPARE(QFileInfo::exists(target + "/" + deleted), comesBack);
    QCOMPARE(recordEntries(user.path() + "/seeded.list"), kInstalledFiles);
}

void TestDataLocation::upgradeSeedsEachNewFileOnce()
{
    QTemporaryDir installed, user;
    writeInstalledTree(installed.path() + "/modules");
    const QString target = user.path() + "/modules";
    QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));

    // The upgrade ships a new macro: seeded once; deleted, it stays away.
    writeFile(installed.path() + "/modules/macro/New.bin", "[config]\ntotal=0\n");
    QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));
    QCOMPARE(readFile(target + "/macro/New.bin"), QByteArray("[config]\ntotal=0\n"));
    QVERIFY(recordEntries(user.path() + "/seeded.list").contains("macro/New.bin"));
    QVERIFY(QFile::remove(target + "/macro/New.bin"));
    QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));
    QVERIFY(!QFileInfo::exists(target + "/macro/New.bin"));

    // A file of the user's of the same name as a new one is the user's.
    writeFile(target + "/macro/Mine.bin", "user's own");
    writeFile(installed.path() + "/modules/macro/Mine.bin", "shipped");
    QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));
    QCOMPARE(readFile(target + "/macro/Mine.bin"), QByteArray("user's own"));
    QStringList leftovers = QDir(user.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QCOMPARE(leftovers, (QStringList{"modules", "seeded.list"}));
}

// A tree an earlier version seeded has no record: it gets one of the
// installed tree, and nothing is copied into it (what it lacks, the user
// deleted) but the language files.
void TestDataLocation::treeOfAnEarlierVersionGetsRecordWithoutCopies()
{
    QTemporaryDir installed, user;
    writeInstalledTree(installed.path() + "/modules");
    const QString target = user.path() + "/modules";
    writeFile(target + "/setting/p1.bin", "user's p1");
    writeFile(target + "/i18n/English.ini", "[main]\nold texts\n");
    QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));
    QCOMPARE(readFile(target + "/setting/p1.bin"), QByteArray("user's p1"));
    QCOMPARE(readFile(target + "/i18n/English.ini"), QByteArray("[main]\n"));
    for (const QString &absent : QStringList{"setting/p2.bin", "macro/Shipped.bin", "gun/gunData.bin"})
        QVERIFY2(!QFileInfo::exists(target + "/" + absent), qPrintable(absent));
    QCOMPARE(recordEntries(user.path() + "/seeded.list"), kInstalledFiles);
}

void TestDataLocation::damagedRecordBringsNothingBack_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::newRow("no header") << QByteArray("setting/p1.bin\n");
    QTest::newRow("cut off") << QByteArray("# quilla-mouse seeding record 1\nsetting/p1.bin\nmacro/Shi");
    QTest::newRow("path out of the tree") << QByteArray("# quilla-mouse seeding record 1\n../../etc/passwd\n");
    QTest::newRow("a folder, not a file") << QByteArray("<folder>");
}

// A record that cannot be trusted counts as listing every installed file:
// nothing the user deleted comes back; the record is made whole again.
void TestDataLocation::damagedRecordBringsNothingBack()
{
    QFETCH(QByteArray, record);
    QTemporaryDir installed, user;
    writeInstalledTree(installed.path() + "/modules");
    const QString target = user.path() + "/modules";
    QVERIFY(DataLocation::seedUserTree(installed.path() + "/modules", target));
    QVERIFY(QFile::remove(target + "/macro/Shipped.bin"));
    QVERIFY(QFile::remove(target + "/i18n/English.ini"));
    const QString recordPath = user.path() + "/seeded.list";
    QVERIFY(QFile::remove(recordPath));
    if (record == "<folder>")
        QVERIFY(QDir().mkpath(recordPath));
    else
        writeFile(recordPath, record);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("seeding record .* (is damaged|cannot be read)"));
    DataLocation::seedUserTree(installed.path() + "/modules", target);
    QVERIFY(!QFileInfo::exists(target + "/macro/Shipped.bin"));
    QCOMPARE(readFile(target + "/i18n/English.ini"), QByteArray("[main]\n"));
    if (record != "<folder>")
        QCOMPARE(recordEntries(recordPath), kInstalledFiles);
}

QTEST_GUILESS_MAIN(TestDataLocation)
#include "tst_data_location.moc"
