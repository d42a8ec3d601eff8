// A data tree the user cannot write: every writing operation gives a debug
// line, nothing crashes and no file changes. Root ignores file modes, so the
// operations run in a helper process as the unprivileged QM_TEST_USER, or
// as root inside a private read-only mount.
#include "data_tree_fixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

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

bool userExists(const QString &user)
{
    QProcess id;
    id.start("id", {"-u", user});
    return id.waitForFinished(10000) && id.exitStatus() == QProcess::NormalExit && id.exitCode() == 0;
}

} // namespace

void TestStoreReadOnly::writesFailSoftly()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    const QString helper = QCoreApplication::applicationDirPath() + "/store_readonly_helper";
    QVERIFY(QFile::exists(helper));
    QByteArray importable = tree.bytes(DataTreeFixture::setting("pD.bin"));
    importable.replace("reportRate=3", "reportRate=1");
    tree.write("import.pf", importable);
    openUpForOthers(tree.root());
    const QString modules = tree.path("modules");

    QString program;
    QStringList arguments;
    const QStringList helperArgs{helper, tree.root(), tree.path("import.pf")};
    if (::geteuid() != 0) {
        setTreeWritable(modules, false);
        program = helper;
        arguments = helperArgs.mid(1);
    } else if (const QString user = qEnvironmentVariable("QM_TEST_USER");
               !user.isEmpty() && userExists(user) && !QStandardPaths::findExecutable("runuser").isEmpty()) {
        program = "runuser";
        arguments = QStringList{"-u", user, "--"} + helperArgs;
    } else if (!QStandardPaths::findExecutable("unshare").isEmpty()) {
        program = "unshare";
        arguments = QStringList{"-m", "sh", "-c",
                                "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && shift && exec \"$@\"",
                                "sh", modules} + helperArgs;
    } else {
        QSKIP("Running as root without QM_TEST_USER, runuser or unshare: no way to make a read-only folder");
    }

    const auto before = tree.settingSnapshot();
    QProcess run;
    run.start(program, arguments);
    QVERIFY(run.waitForFinished(60000));
    setTreeWritable(modules, true);
    const QByteArray out = run.readAllStandardOutput();
    const QByteArray err = run.readAllStandardError();
    if (program == "unshare" && err.contains("mount"))
        QSKIP(qPrintable("No private read-only mount here: " + QString::fromLocal8Bit(err)));
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, err.constData());
    QCOMPARE(out.trimmed(), QByteArray("loaded=0 synced=0"));
    QVERIFY2(err.contains("Cannot write setting file ./modules/setting/p1.bin"), err.constData());
    QVERIFY2(err.contains("Cannot replace ./modules/setting/p2.bin"), err.constData());
    QVERIFY2(err.contains("Cannot replace ./modules/setting/export.pf"), err.constData());
    QVERIFY2(err.contains("Cannot write setting file ./modules/setting/name.bin"), err.constData());
    QCOMPARE(tree.settingSnapshot(), before);
}

QTEST_GUILESS_MAIN(TestStoreReadOnly)
#include "tst_store_readonly.moc"
