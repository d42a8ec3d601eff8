// A data tree the user cannot write: every writing operation gives a debug
// line, nothing crashes and no file changes. Root ignores file modes, so the
// operations run in a helper process as the unprivileged QM_TEST_USER, or
// as root inside a private read-only mount.
#include "data_tree_fixture.h"
#include "readonly_run.h"

#include <QtTest>

class TestStoreReadOnly : public QObject
{
    Q_OBJECT

private slots:
    void writesFailSoftly();
};

namespace {

void openUpForOthers(const QString &root)
{
    const auto dirMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                         | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(root, dirMode);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).isDir())
            QFile::setPermissions(path, dirMode);
        else
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

void setTreeWritable(const QString &modules, bool writable)
{
    QDirIterator it(modules, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList dirs{modules};
    while (it.hasNext())
        dirs << it.next();
    for (const QString &dir : dirs) {
        auto mode = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                    | QFile::ExeOther;
        if (writable)
            mode |= QFile::WriteOwner;
        QFile::setPermissions(dir, mode);
    }
}

} // namespace

void TestStoreReadOnly::writesFailSoftly()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    const QString helper = QCoreApplication::applicationDirPath() + "/readonly_helper";
    QVERIFY(QFile::exists(helper));
    QByteArray importable = tree.bytes(DataTreeFixture::setting("pD.bin"));
    importable.replace("reportRate=3", "reportRate=1");
    tree.write("import.pf", importable);
    // Exports go outside the data tree, here into a folder that cannot be
    // written either.
    QVERIFY(QDir().mkpath(tree.path("ro")));
    tree.write("ro/export.pf", "an older export");
    openUpForOthers(tree.root());
    const QString modules = tree.path("modules");

    const auto before = tree.settingSnapshot();
    setTreeWritable(modules, false);
    setTreeWritable(tree.path("ro"), false);
    const ReadOnlyRun run = runWithReadOnlyFolders(
        {modules, tree.path("ro")}, {helper, "settings", tree.root(), tree.path("import.pf"), tree.path("ro/export.pf")});
    setTreeWritable(modules, true);
    setTreeWritable(tree.path("ro"), true);
    if (!run.skipReason.isEmpty())
        QSKIP(qPrintable(run.skipReason));
    QVERIFY2(run.succeeded, run.err.constData());
    QCOMPARE(run.out.trimmed(), QByteArray("loaded=0 synced=0"));
    QVERIFY2(run.err.contains("Cannot write setting file ./modules/setting/p1.bin"), run.err.constData());
    // The line says why: as another user the folder's mode refuses, in the
    // private mount the file system is read-only.
    QVERIFY2(QString::fromLocal8Bit(run.err).contains(QRegularExpression(
                 R"(Cannot write setting file \./modules/setting/p1\.bin \((no permission|read-only file system)\))")),
             run.err.constData());
    QVERIFY2(run.err.contains("Cannot replace ./modules/setting/p2.bin"), run.err.constData());
    QVERIFY2(run.err.contains("Cannot replace " + tree.path("ro/export.pf").toUtf8()), run.err.constData());
    QCOMPARE(tree.bytes("ro/export.pf"), QByteArray("an older export"));
    QVERIFY2(run.err.contains("Cannot write setting file ./modules/setting/name.bin"), run.err.constData());
    QCOMPARE(tree.settingSnapshot(), before);
}

QTEST_GUILESS_MAIN(TestStoreReadOnly)
#include "tst_store_readonly.moc"
