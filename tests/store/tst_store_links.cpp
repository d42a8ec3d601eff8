// A file of the data tree that is a symbolic link is never written through:
// the link and the file it leads to stay as they are, whatever the write,
// and the user is told. This holds for links that lead out of the data tree
// (a text of the user's) and for links to another file of the tree.
#include "data_tree_fixture.h"

#include "store/config_store.h"
#include "store/macro_store.h"
#include "store/recoil_store.h"

#include <QtTest>

namespace {

const QByteArray kUsersText("Shopping list:\n- milk\n- bread\n");
const QByteArray kMacro("[config]\nindex=0\ntotal=1\nrepeat=1\ndid=-1\n\n[macro]\n0=\"1,B\"\n");

} // namespace

class TestStoreLinks : public QObject
{
    Q_OBJECT

private slots:
    void writesNeverGoThroughLinks_data();
    void writesNeverGoThroughLinks();
};

void TestStoreLinks::writesNeverGoThroughLinks_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("link");   // the file of the tree made a link, relative to the tree's root
    QTest::addColumn<QString>("target"); // where it leads: "outside" or a file of the tree

    const QString profile = "modules/setting/p3.bin";
    const QStringList operations{"setting change", "reset", "import", "copy onto"};
    for (const QString &operation : operations) {
        QTest::addRow("%s, link out of the tree", qPrintable(operation)) << operation << profile << "outside";
        QTest::addRow("%s, link to another profile", qPrintable(operation))
            << operation << profile << "modules/setting/p9.bin";
    }
    QTest::newRow("global reset, link out of the tree") << "global reset" << "modules/setting/apConfig.bin"
                                                         << "outside";
    QTest::newRow("macro save, link out of the tree") << "macro save" << "modules/macro/Mine.bin" << "outside";
    QTest::newRow("macro save, link to another macro") << "macro save" << "modules/macro/Mine.bin"
                                                       << "modules/macro/Other.bin";
    QTest::newRow("recoil save, link out of the tree") << "recoil save" << "modules/gun/gunData.bin" << "outside";
}

void TestStoreLinks::writesNeverGoThroughLinks()
{
    QFETCH(QString, operation);
    QFETCH(QString, link);
    QFETCH(QString, target);

    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    QTemporaryDir elsewhere;
    tree.write("modules/macro/Other.bin", kMacro);
    const QString importable = elsewhere.filePath("friend.pf");
    {
        QFile file(importable);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(tree.bytes(DataTreeFixture::setting("pD.bin")).replace("scrollRate=3", "scrollRate=44"));
    }
    const QString targetPath = target == "outside" ? elsewhere.filePath("notes.txt") : tree.path(target);
    if (target == "outside") {
        QFile notes(targetPath);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write(kUsersText);
    } else if (target.startsWith("modules/setting/")) {
        // Unlike every other profile, so that a copy onto it would show.
        tree.write(target, tree.bytes(target).replace("scrollRate=3", "scrollRate=99"));
    }
    QVERIFY(QFile::remove(tree.path(link)) || !QFile::exists(tree.path(link)));
    QVERIFY(QFile::link(targetPath, tree.path(link)));
    const auto readTarget = [&] {
        QFile file(targetPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    const QByteArray targetBefore = readTarget();
    const auto treeBefore = tree.treeSnapshot();

    QStringList told; // what the program's user hears of
    {
        ConfigStore store;
        store.setWriteFailureHandler([&](const QString &file, const QString &problem) { told << file + ": " + problem; });
        ScriptedChooser chooser;
        chooser.answer = importable;
        if (operation == "setting change") {
            store.setCurrentProfile(2);
            store.setData("mouse/scrollRate", 12);
            store.syncAll();
        } else if (operation == "reset") {
            store.resetProfile(2);
        } else if (operation == "import") {
            QVERIFY(!store.loadProfile(2, chooser));
        } else if (operation == "copy onto") {
            store.copyProfile(2, 0);
        } else if (operation == "global reset") {
            store.resetApconfig();
        } else if (operation == "macro save") {
            MacroStore macros(store);
            QVERIFY(!macros.saveMacroIni("Mine", {"1,A", "2,A"}, 3));
        } else if (operation == "recoil save") {
            QVERIFY(!RecoilStore(&store.writeFailures()).save("4", {"UNP9", "L-Click", 9, 0, 12, 3}));
        }
    }

    QVERIFY(QFileInfo(tree.path(link)).isSymLink());
    QCOMPARE(QFileInfo(tree.path(link)).symLinkTarget(), targetPath);
    QCOMPARE(readTarget(), targetBefore);
    QCOMPARE(tree.treeSnapshot(), treeBefore);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QFileInfo(link).fileName() + ": the file is a symbolic link"), qPrintable(told.first()));
}

QTEST_GUILESS_MAIN(TestStoreLinks)
#include "tst_store_links.moc"
