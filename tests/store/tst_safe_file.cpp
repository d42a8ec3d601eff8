// replaceFileWithCopy: the target becomes a byte copy of the source, or
// stays exactly as it was; no temporary file is left behind either way.
#include "store/safe_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each row of replace_data runs through replace in its own temporary folder, so no row sees files
// left by another.
class TestSafeFile : public QObject
{
    Q_OBJECT

private slots:
    void replace_data();
    void replace();
};

void TestSafeFile::replace_data()
{
    QTest::addColumn<QString>("source"); // relative to the test folder
    QTest::addColumn<QString>("target");
    // The expected return of replaceFileWithCopy, which also decides whether the target must end
    // up with the source's bytes or with its own.
    QTest::addColumn<bool>("replaced");

    QTest::newRow("copy over an existing file") << "src.bin" << "dst/old.bin" << true;
    QTest::newRow("copy to a new name") << "src.bin" << "dst/new.bin" << true;
    QTest::newRow("empty source") << "empty.bin" << "dst/old.bin" << true;
    QTest::newRow("same file") << "dst/old.bin" << "dst/old.bin" << false;
    // Both spellings lead to dst/old.bin, so the call must treat them as one file and refuse, just
    // as in the row above.
    QTest::newRow("same file, other spelling") << "dst/../dst/old.bin" << "./dst/old.bin" << false;
    QTest::newRow("source missing") << "nothing.bin" << "dst/old.bin" << false;
    QTest::newRow("source is a folder") << "dst" << "dst/old.bin" << false;
    QTest::newRow("target folder missing") << "src.bin" << "nowhere/x.bin" << false;
    QTest::newRow("target is a folder") << "src.bin" << "dst" << false;
}

void TestSafeFile::replace()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, replaced);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString previous = QDir::currentPath();
    // Relative row paths resolve inside the temporary folder; the scope guard restores the old
    // current folder even when a QVERIFY returns early.
    QVERIFY(QDir::setCurrent(dir.path()));
    auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });

    QVERIFY(QDir().mkpath("dst"));
    const QByteArray sourceBytes("[mouse]\nreportRate=1\n");
    const QByteArray oldBytes("[mouse]\nreportRate=3\nscrollRate=3\n");
    for (const auto &[name, bytes] : {std::pair{"src.bin", sourceBytes}, std::pair{"dst/old.bin", oldBytes},
                                      std::pair{"empty.bin", QByteArray()}}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const auto read = [](const QString &name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    };
    // Taken before the call, so a failed call must leave the target exactly as it was.
    const QByteArray expected = replaced ? read(source) : read(target);

    // Failing rows must log a warning starting "Cannot read" or "Cannot replace", or the test
    // fails; same-file rows are exempt.
    if (!replaced && !isSameFile(source, target))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot (read|replace)"));
    QCOMPARE(replaceFileWithCopy(source, target), replaced);
    QCOMPARE(read(target), expected);
    // dst/old.bin keeps its old bytes unless the row replaced that very path; "copy to a new name"
    // must leave it untouched.
    QCOMPARE(read("dst/old.bin") == oldBytes, !(replaced && target == "dst/old.bin"));
    // Any other file in dst, hidden ones included, fails the row and is named in the message.
    QStringList left = QDir("dst").entryList(QDir::Files | QDir::Hidden);
    left.removeAll("old.bin");
    left.removeAll("new.bin");
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safe_file.moc"
