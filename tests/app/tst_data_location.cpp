// Where the data tree lives: the executable's folder when writable, else a
// per-user copy seeded from the installed tree without ever overwriting it.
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
} // namespace

class TestDataLocation : public QObject
{
    Q_OBJECT
private slots:
    void writableExecutableFolderIsUsed();
    void firstStartSeedsWholeTree();
    void laterStartAddsMissingFilesAndKeepsUsersOwn();
    void languageFilesFollowTheInstalledOnes();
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
    // No temporary folder is left behind.
    QCOMPARE(QDir(user.path() + "/quilla-mouse").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"modules"});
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

QTEST_GUILESS_MAIN(TestDataLocation)
#include "tst_data_location.moc"
