// Macro and recoil files in folders the user cannot write: every operation
// answers false, nothing is lost or left behind, and a refused macro rename
// leaves the profile bindings as they were (the file is renamed first).
// Root ignores file modes, so the operations run in a helper process as the
// unprivileged QM_TEST_USER, or as root inside a private read-only mount.
#include "../store/data_tree_fixture.h"
#include "../store/readonly_run.h"

#include <QSettings>
#include <QtTest>

namespace {

const QByteArray kMacro = "[config]\nindex=0\ntotal=1\nrepeat=2\ndid=-1\n\n[macro]\n0=\"1,A\"\n";

QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(QDir(root).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return files;
}

void setMode(const QString &path, bool writableByAll)
{
    const auto read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto exec = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const auto write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const bool isDir = QFileInfo(path).isDir();
    QFile::setPermissions(path, (isDir ? read | exec : read) | (writableByAll ? write : QFile::Permissions()));
}

} // namespace

class TestReadOnly : public QObject
{
    Q_OBJECT

private slots:
    void writesFailWithoutLoss();
};

void TestReadOnly::writesFailWithoutLoss()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    const QString helper = QCoreApplication::applicationDirPath() + "/readonly_helper";
    QVERIFY(QFile::exists(helper));
    tree.write("modules/macro/Existing.bin", kMacro);
    tree.write("import.mc", kMacro);
    QDir().mkpath(tree.path("ro"));
    tree.write("ro/old.mc", "old export");
    {
        QSettings p1(tree.setting("p1.bin"), QSettings::IniFormat);
        p1.setValue("mouseMacroKey/3", "Existing");
    }
    const QStringList readOnly = {tree.path("modules/macro"), tree.path("modules/gun"), tree.path("ro")};

    // Everything open to the helper's user, except the three folders.
    QDirIterator it(tree.root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList all{tree.root()};
    while (it.hasNext())
        all << it.next();
    for (const QString &path : all)
        setMode(path, true);
    for (const QString &folder : readOnly) {
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            setMode(folder + "/" + name, false);
        setMode(folder, false);
    }

    const auto before = snapshot(tree.root());
    const ReadOnlyRun run = runWithReadOnlyFolders(
        readOnly, {helper, "macros", tree.root(), tree.path("import.mc"), tree.path("ro/old.mc")});
    for (const QString &folder : readOnly)
        setMode(folder, true);
    if (!run.skipReason.isEmpty())
        QSKIP(qPrintable(run.skipReason));
    QVERIFY2(run.succeeded, run.err.constData());
    QCOMPARE(run.out.trimmed(), QByteArray("create=0 keep=1 save=0 rename=0 delete=0 import=0 export=0 gunsave=0 gunmodify=0"));
    QVERIFY2(run.err.contains("Cannot write macro file ./modules/macro/Existing.bin"), run.err.constData());
    QVERIFY2(run.err.contains("Cannot write recoil data ./modules/gun/gunData.bin"), run.err.constData());
    QVERIFY2(run.err.contains("Cannot replace " + tree.path("ro/old.mc").toUtf8()), run.err.constData());
    QCOMPARE(snapshot(tree.root()), before);
}

QTEST_GUILESS_MAIN(TestReadOnly)
#include "tst_readonly.moc"
