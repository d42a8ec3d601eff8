// A full disk: every write of the data tree fails without loss (the file
// keeps its old bytes, nothing is left behind), the debug line says that
// the disk is full, and the user is told. The tree lies on a tiny tmpfs in
// a private mount namespace, filled up to nothing or to one free page: with
// one page free the settings library's lock file still fits but the new
// content does not.
#include "data_tree_fixture.h"
#include "readonly_run.h"

#include <QtTest>

namespace {

QMap<QString, QByteArray> filesBelow(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(QDir(root).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return files;
}

} // namespace

class TestStoreFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void writesFailWithoutLoss_data();
    void writesFailWithoutLoss();
};

void TestStoreFullDisk::writesFailWithoutLoss_data()
{
    QTest::addColumn<QString>("operation"); // of readonly_helper fulldisk
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<QString>("file");      // the file the operation writes
    QTest::addColumn<bool>("answers");      // the operation answers whether it wrote

    const qint64 page = 4096;
    QTest::newRow("setting change, disk full") << "setting" << qint64(0) << "./modules/setting/p1.bin" << true;
    QTest::newRow("setting change, one page free") << "setting" << page << "./modules/setting/p1.bin" << true;
    QTest::newRow("profile reset, disk full") << "reset" << qint64(0) << "./modules/setting/p2.bin" << false;
    QTest::newRow("profile import larger than the free page")
        << "import" << page << "./modules/setting/p1.bin" << true;
    QTest::newRow("macro save, one page free") << "macro" << page << "./modules/macro/Existing.bin" << true;
    QTest::newRow("recoil save, one page free") << "recoil" << page << "./modules/gun/gunData.bin" << true;
    QTest::newRow("name list, one page free") << "names" << page << "./modules/setting/name.bin" << false;
}

void TestStoreFullDisk::writesFailWithoutLoss()
{
    QFETCH(QString, operation);
    QFETCH(qint64, freeBytes);
    QFETCH(QString, file);
    QFETCH(bool, answers);

    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    const QString helper = QCoreApplication::applicationDirPath() + "/readonly_helper";
    QVERIFY(QFile::exists(helper));
    tree.write("modules/macro/Existing.bin", "[config]\nindex=0\ntotal=1\nrepeat=1\ndid=-1\n\n[macro]\n0=\"1,B\"\n");
    // A profile of more than one page (a long list of padding keys).
    QByteArray importable = tree.bytes(DataTreeFixture::setting("pD.bin")).replace("scrollRate=3", "scrollRate=7");
    importable += "\n[padding]\n";
    for (int i = 0; i < 300; ++i)
        importable += "key" + QByteArray::number(i) + "=some padding text\n";
    QVERIFY(importable.size() > 6000);
    tree.write("import.pf", importable);

    QTemporaryDir disk, result;
    QVERIFY(disk.isValid() && result.isValid());
    const auto before = filesBelow(tree.root());
    const ReadOnlyRun run = runOnFullDisk(tree.root(), disk.path(), result.path(), freeBytes,
                                          {helper, "fulldisk", disk.path(), operation, disk.path() + "/import.pf"});
    if (!run.skipReason.isEmpty())
        QSKIP(qPrintable(run.skipReason));
    QVERIFY2(run.succeeded, run.err.constData());

    QCOMPARE(filesBelow(result.path()), before); // no file changed, none left behind
    if (answers)
        QVERIFY2(run.out.contains("result=0"), run.out.constData());
    QVERIFY2(run.err.contains((file + " (no space left on the device)").toUtf8())
                 || run.err.contains((file + " : no space left on the device").toUtf8()),
             run.err.constData());
    QVERIFY2(!run.err.contains("no write access"), run.err.constData());
    QCOMPARE(run.out.count("told="), 1);
    QVERIFY2(run.out.contains(("told=" + file + ": no space left on the device").toUtf8()), run.out.constData());
}

QTEST_GUILESS_MAIN(TestStoreFullDisk)
#include "tst_store_full_disk.moc"
