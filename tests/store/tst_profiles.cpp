// Profile operations: reset, copy, export and import replace whole files
// (byte copies), refuse bad numbers, bad sources and self-copies, and never
// let a released store write stale keys over the new file.
#include "data_tree_fixture.h"

#include "store/config_store.h"

#include <QtTest>

namespace {
// Profile numbers start at 0 and file names at 1, so profile 0 is p1.bin and profile 4 is p5.bin.
QString profileFile(int profile)
{
    return DataTreeFixture::setting(QStringLiteral("p%1.bin").arg(profile + 1));
}

// Makes profile file n distinct from the others.
void markProfile(const DataTreeFixture &tree, int profile, int scrollRate)
{
    // This relies on the file holding "scrollRate=3", the factory value. Without it the profile is
    // left unmarked.
    QByteArray bytes = tree.bytes(profileFile(profile));
    bytes.replace("scrollRate=3", "scrollRate=" + QByteArray::number(scrollRate));
    tree.write(profileFile(profile), bytes);
}
} // namespace

// Each test builds a fresh data tree. ScriptedChooser stands in for the file dialog: answer is
// what it returns, and calls, caption, filter and suffix record how it was asked.
class TestProfiles : public QObject
{
    Q_OBJECT

private slots:
    void resetMakesFactoryCopyAndDropsPendingWrites();
    void resetWithVanishedSourceChangesNothing();
    void copy_data();
    void copy();
    void exportWritesByteCopy();
    void exportRefusesDataTreeAndCancel_data();
    void exportRefusesDataTreeAndCancel();
    void importReplacesProfile();
    void importRefused_data();
    void importRefused();
    void outOfRangeNumbersTouchNothing_data();
    void outOfRangeNumbersTouchNothing();
};

void TestProfiles::resetMakesFactoryCopyAndDropsPendingWrites()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    // Profile 4 is p5.bin, marked with 40 so that a reset is visible.
    markProfile(tree, 4, 40);
    {
        ConfigStore store;
        store.setCurrentProfile(4);
        QCOMPARE(store.getData("mouse/scrollRate", false), QVariant("40"));
        // A write still pending at the reset must not reach the new file, so the factory value 3
        // is read back.
        store.setData("mouse/reportRate", 0); // pending when the file is replaced
        store.resetProfile(4);
        QCOMPARE(store.getData("mouse/scrollRate", false), QVariant("3"));
        QCOMPARE(store.getData("mouse/reportRate", false), QVariant("3"));
    }
    // After the store is destroyed, p5.bin must equal the factory file pD.bin byte for byte, which
    // proves the dropped write never came back.
    QCOMPARE(tree.bytes(profileFile(4)), tree.bytes(DataTreeFixture::setting("pD.bin")));
    const QStringList leftovers = QDir(tree.path("modules/setting")).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(leftovers.size(), 14); // no temporary files left behind
}

void TestProfiles::resetWithVanishedSourceChangesNothing()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    markProfile(tree, 1, 21);
    ConfigStore store;
    const QByteArray before = tree.bytes(profileFile(1));
    // Without the factory file, the reset warns and leaves p2.bin as it was.
    QVERIFY(QFile::remove(tree.path(DataTreeFixture::setting("pD.bin"))));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot read .*pD.bin"));
    store.resetProfile(1);
    QCOMPARE(tree.bytes(profileFile(1)), before);
    store.setCurrentProfile(1);
    QCOMPARE(store.getData("mouse/scrollRate", false), QVariant("21"));
    // A later write and sync must still work after the refused reset.
    store.setData("mouse/scrollRate", 22); // the store is still usable
    QVERIFY(store.syncAll());
    QVERIFY(tree.bytes(profileFile(1)).contains("scrollRate=22\n"));
}

void TestProfiles::copy_data()
{
    QTest::addColumn<int>("dest");
    QTest::addColumn<int>("src");
    // Destination comes first and source second, in the same order as copyProfile(dest, src).
    QTest::newRow("3 onto 0") << 0 << 3;
    QTest::newRow("1 onto 5") << 5 << 1;
    QTest::newRow("2 onto itself") << 2 << 2;
}

// The destination becomes a byte copy of the source, pending writes of the
// source included; onto itself nothing changes.
void TestProfiles::copy()
{
    QFETCH(int, dest);
    QFETCH(int, src);
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    // Each profile is marked with 30 plus its number. For "3 onto 0", p4.bin holds 33 and p1.bin
    // holds 30, so reading 33 from profile 0 proves the copy.
    markProfile(tree, src, 30 + src);
    if (dest != src)
        markProfile(tree, dest, 30 + dest);
    auto before = tree.settingSnapshot();
    {
        ConfigStore store;
        store.setCurrentProfile(src);
        // The pending write in the source must be part of the copy, as checked by doubleRate=300
        // in the destination.
        if (src != dest)
            store.setData("mouse/doubleRate", 300); // pending in the source
        store.copyProfile(dest, src);
        store.setCurrentProfile(dest);
        QCOMPARE(store.getData("mouse/scrollRate", false), QVariant(QString::number(30 + src)));
    }
    auto after = tree.settingSnapshot();
    if (src == dest) {
        QCOMPARE(after, before);
        return;
    }
    // settingSnapshot is keyed by bare file name, so the last path section is used as the key.
    QCOMPARE(after.value(profileFile(dest).section('/', -1)), after.value(profileFile(src).section('/', -1)));
    QVERIFY(after.value(profileFile(dest).section('/', -1)).contains("doubleRate=300\n"));
    // With both profiles set aside, every other file of the setting folder must be unchanged.
    for (const QString &name : {profileFile(dest), profileFile(src)}) {
        after.remove(name.section('/', -1));
        before.remove(name.section('/', -1));
    }
    QCOMPARE(after, before);
}

void TestProfiles::exportWritesByteCopy()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    markProfile(tree, 2, 33);
    QTemporaryDir elsewhere;
    // An older file at the target proves that an export replaces an existing file.
    const QString target = elsewhere.filePath("mine.pf");
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older export that is replaced\n");
    }
    ScriptedChooser chooser;
    chooser.answer = target;
    ConfigStore store;
    store.setCurrentProfile(2);
    // A pending write of the exported profile must be in the export and in the profile file, which
    // are equal.
    store.setData("mouse/mouseRate", 200); // pending: the export holds it
    store.saveProfile(2, chooser);
    QCOMPARE(chooser.calls, 1);
    QCOMPARE(chooser.caption, QString("Save File"));
    QCOMPARE(chooser.filter, QString("Profile(*.pf)"));
    QCOMPARE(chooser.suffix, QString("pf"));
    QFile exported(target);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    QCOMPARE(bytes, tree.bytes(profileFile(2)));
    QVERIFY(bytes.contains("scrollRate=33\n"));
    QVERIFY(bytes.contains("mouseRate=200\n"));
    // Only mine.pf may be in the target folder, with no temporary file beside it.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"mine.pf"});
}

void TestProfiles::exportRefusesDataTreeAndCancel_data()
{
    // An empty answer stands for a cancelled dialog. Every other answer is a path inside the tree,
    // spelled in several ways.
    QTest::addColumn<QString>("answer"); // relative to the tree's root
    QTest::addColumn<QString>("link");   // made first as a link to answer's target, unless empty
    QTest::newRow("cancel") << QString() << QString();
    QTest::newRow("own file") << QString("./modules/setting/p3.bin") << QString();
    QTest::newRow("other profile, other spelling") << QString("modules/setting/../setting/p1.bin") << QString();
    QTest::newRow("factory profile") << QString("modules/setting/pD.bin") << QString();
    QTest::newRow("global file") << QString("modules/setting/apConfig.bin") << QString();
    QTest::newRow("name lists") << QString("modules/setting/name.bin") << QString();
    QTest::newRow("recoil data") << QString("modules/gun/gunData.bin") << QString();
    QTest::newRow("language file") << QString("modules/i18n/English.ini") << QString();
    QTest::newRow("new file in the setting folder") << QString("modules/setting/mine.pf") << QString();
    QTest::newRow("new file at the top of the tree") << QString("modules/mine.pf") << QString();
    // mine.pf sits at the tree's root beside modules. It is a link into modules, first to an
    // existing file and then to one that does not exist yet.
    QTest::newRow("link outside, into the tree") << QString("mine.pf") << QString("modules/gun/gunData.bin");
    QTest::newRow("dangling link outside, into the tree") << QString("mine.pf") << QString("modules/gun/new.pf");
}

// Nothing of the data tree is ever replaced or created by an export, however
// the target is spelled or reached.
void TestProfiles::exportRefusesDataTreeAndCancel()
{
    QFETCH(QString, answer);
    QFETCH(QString, link);
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    markProfile(tree, 2, 33);
    if (!link.isEmpty())
        QVERIFY(QFile::link(tree.path(link), tree.path(answer)));
    const auto before = tree.treeSnapshot();
    {
        ScriptedChooser chooser;
        // An empty answer stays empty rather than becoming the tree's root.
        chooser.answer = answer.isEmpty() ? answer : tree.path(answer);
        ConfigStore store;
        store.saveProfile(2, chooser);
        QCOMPARE(chooser.calls, 1);
    }
    // treeSnapshot covers the whole tree, so a file created anywhere in it would also fail the
    // test.
    QCOMPARE(tree.treeSnapshot(), before);
}

void TestProfiles::importReplacesProfile()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath("friend.pf");
    // The import is the factory profile with two values changed, which makes it a valid profile
    // that can be told apart.
    QByteArray imported = tree.bytes(DataTreeFixture::setting("pD.bin"));
    imported.replace("reportRate=3", "reportRate=1").replace("scrollRate=3", "scrollRate=55");
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(imported);
    }
    ScriptedChooser chooser;
    chooser.answer = source;
    {
        ConfigStore store;
        // Profile 0 is current by default. Its pending write must be dropped, because reportRate
        // reads 1 from the import and not 2.
        store.setData("mouse/reportRate", 2); // pending in profile 0, dropped
        QVERIFY(store.loadProfile(0, chooser));
        QCOMPARE(chooser.caption, QString("Open File"));
        QCOMPARE(chooser.filter, QString("Profile(*.pf)"));
        QCOMPARE(store.getData("mouse/reportRate", false), QVariant("1"));
        QCOMPARE(store.getData("mouse/scrollRate", false), QVariant("55"));
    }
    // The profile file becomes a byte copy of the imported file.
    QCOMPARE(tree.bytes(profileFile(0)), imported);
}

void TestProfiles::importRefused_data()
{
    QTest::addColumn<QString>("name");       // file offered by the dialog ("" = cancel)
    QTest::addColumn<QByteArray>("content"); // written there first unless "<none>"
    QTest::addColumn<QString>("warning");    // expected warning, "" for none

    QTest::newRow("cancel") << QString() << QByteArray("<none>") << QString();
    QTest::newRow("vanished source") << QString("gone.pf") << QByteArray("<none>") << QString("Cannot read");
    // Importing the profile's own file is refused without a warning.
    QTest::newRow("own file") << QString("modules/setting/p1.bin") << QByteArray("<none>") << QString();
    QTest::newRow("empty") << QString("e.pf") << QByteArray() << QString("not a profile");
    QTest::newRow("binary") << QString("b.pf") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                            << QString("not a profile");
    QTest::newRow("foreign text") << QString("f.pf") << QByteArray("Dear diary,\ntoday = sunny\n")
                                  << QString("not a profile");
    QTest::newRow("truncated profile") << QString("t.pf") << QByteArray("[XYSensitive]\n0=4\n1=4\n\n[mou")
                                       << QString("not a profile");
    // These are real files of the tree that are not profiles, and they are refused by their
    // content.
    QTest::newRow("global configuration") << QString("modules/setting/apConfig.bin") << QByteArray("<none>")
                                          << QString("not a profile");
    QTest::newRow("name lists") << QString("modules/setting/name.bin") << QByteArray("<none>")
                                << QString("not a profile");
}

// A refused import returns false, keeps the profile and its store, and says
// why in one line.
void TestProfiles::importRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    markProfile(tree, 0, 11);
    // name is relative to the tree's root.
    if (content != "<none>")
        tree.write(name, content);
    const auto before = tree.settingSnapshot();
    ScriptedChooser chooser;
    chooser.answer = name.isEmpty() ? name : tree.path(name);
    {
        ConfigStore store;
        // The expected warning is registered before failOnWarning, so any other warning fails the
        // row.
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        QTest::failOnWarning(QRegularExpression(".*"));
        QVERIFY(!store.loadProfile(0, chooser));
        QCOMPARE(chooser.calls, 1);
        // The store still holds the marked value 11 after the refusal.
        QCOMPARE(store.getData("mouse/scrollRate", false), QVariant("11"));
    }
    QCOMPARE(tree.settingSnapshot(), before);
}

void TestProfiles::outOfRangeNumbersTouchNothing_data()
{
    QTest::addColumn<int>("profile");
    // None of these numbers may reach a file name. profileFile is never called with them, so
    // INT_MAX plus one is never formed.
    QTest::newRow("-1") << -1;
    QTest::newRow("10") << 10;
    QTest::newRow("INT_MAX") << std::numeric_limits<int>::max();
}

void TestProfiles::outOfRangeNumbersTouchNothing()
{
    QFETCH(int, profile);
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    QTemporaryDir elsewhere;
    const QString exportTarget = elsewhere.filePath("x.pf");
    // The path climbs from modules/setting to the tree's root, where import.pf is a valid factory
    // profile that would be taken if the number were allowed.
    tree.write(DataTreeFixture::setting("../../import.pf"), tree.bytes(DataTreeFixture::setting("pD.bin")));
    const auto before = tree.settingSnapshot();
    {
        ConfigStore store;
        ScriptedChooser chooser;
        chooser.answer = exportTarget;
        store.saveProfile(profile, chooser);
        chooser.answer = tree.path("import.pf");
        QVERIFY(!store.loadProfile(profile, chooser));
        // The count covers both the export and the import, so neither one opened the dialog.
        QCOMPARE(chooser.calls, 0); // refused before any dialog
        store.resetProfile(profile);
        store.copyProfile(profile, 0);
        store.copyProfile(0, profile);
        // The out-of-range number yields no store and does not change the current profile.
        QCOMPARE(store.profileStore(profile), nullptr);
        QCOMPARE(store.currentProfile(), 0);
    }
    QCOMPARE(tree.settingSnapshot(), before);
    // The refused export created nothing at its target outside the tree.
    QVERIFY(!QFile::exists(exportTarget));
}

QTEST_GUILESS_MAIN(TestProfiles)
#include "tst_profiles.moc"
