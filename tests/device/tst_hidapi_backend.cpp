// The system hidapi backend on a machine without the mouse: nothing to find,
// failed opens are handled, and a node the user may not open names the rule.

#include "hidapi_backend.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class TestHidapiBackend : public QObject
{
    Q_OBJECT

private slots:
    void failedOpenGivesNull();
    void deniedNodeNamesTheUdevRule();
};

void TestHidapiBackend::failedOpenGivesNull()
{
    HidapiBackend backend;
    const QList<HidInterfaceInfo> none = backend.enumerate(0xFFF0, 0xFFF0); // unassigned ids
    QVERIFY(none.isEmpty());
    QVERIFY(!backend.open("/dev/hidraw-does-not-exist"));
    backend.close(nullptr);
}

void TestHidapiBackend::deniedNodeNamesTheUdevRule()
{
    if (::geteuid() == 0) {
        // Root may open any node: run this case again as the unprivileged user.
        const QString user = qEnvironmentVariable("QM_TEST_USER");
        if (user.isEmpty())
            QSKIP("running as root and QM_TEST_USER is not set");
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start("runuser", {"-u", user, "--", QCoreApplication::applicationFilePath(),
                                "deniedNodeNamesTheUdevRule"});
        QVERIFY(child.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        if (child.exitCode() == 1 && output.contains("runuser:"))
            QSKIP(qPrintable("runuser is not usable here: " + output.trimmed()));
        QVERIFY2(child.exitCode() == 0 && output.contains("PASS   : TestHidapiBackend::deniedNodeNamesTheUdevRule()"),
                 qPrintable(output));
        return;
    }
    QTemporaryDir dir;
    const QString node = dir.filePath("hidraw-denied");
    QFile file(node);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(::chmod(QFile::encodeName(node).constData(), 0) == 0);
    HidapiBackend backend;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("permission denied.*70-quilla-mouse.rules.*replug"));
    QVERIFY(!backend.open(QFile::encodeName(node)));
}

QTEST_GUILESS_MAIN(TestHidapiBackend)
#include "tst_hidapi_backend.moc"
