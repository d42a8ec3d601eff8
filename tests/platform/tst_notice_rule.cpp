/*
 * Checks acceptNotice against a table of identifiers and byte strings, each row saying whether a
 * notice text comes back and, if so, which text. As the rows show, only identifier 9487 is
 * accepted. It is accepted only with non-empty bytes that are valid UTF-8 and hold no zero byte,
 * not even a trailing one.
 */
#include "notice_rule.h"

#include <QtTest>

class TestNoticeRule : public QObject
{
    Q_OBJECT

private slots:
    void acceptNotice_data();
    void acceptNotice();
};

void TestNoticeRule::acceptNotice_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");

    const QByteArray twelve("Low battery!");
    const QByteArray greeting("Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93 \xF0\x9F\x96\xB1"); // Grüße ✓ 🖱
    QTest::newRow("12 ASCII bytes, count 12") << 9487u << twelve << true << QString::fromLatin1(twelve);
    // These are the same twelve bytes plus a terminating zero, making the count 13. The zero is
    // not dropped before the check, so this row is refused.
    QTest::newRow("zero counted, count 13") << 9487u << twelve + '\0' << false << QString();
    // This identifier differs from the accepted one by one, with the bytes of the accepted first
    // row.
    QTest::newRow("other identifier") << 9486u << twelve << false << QString();
    QTest::newRow("no data") << 9487u << QByteArray() << false << QString();
    QTest::newRow("only a zero") << 9487u << QByteArray(1, '\0') << false << QString();
    QTest::newRow("multibyte UTF-8") << 9487u << greeting << true << QString::fromUtf8(greeting);
    QTest::newRow("embedded zero") << 9487u << QByteArray("Low\0battery!", 12) << false << QString();
    QTest::newRow("invalid UTF-8") << 9487u << QByteArray("ab\xFF") << false << QString();
    // One replacement character is three bytes long, as long as this cut-off
    // four-byte sequence: only the decoder's error tells them apart.
    QTest::newRow("cut-off sequence of count length") << 9487u << QByteArray("\xF0\x9F\x96") << false
                                                       << QString();
}

void TestNoticeRule::acceptNotice()
{
    QFETCH(quint32, id);
    QFETCH(QByteArray, data);
    QFETCH(bool, shown);
    QFETCH(QString, text);

    const std::optional<QString> accepted = ::acceptNotice(id, data);
    // Presence is compared first. The text is compared only when a value is expected, since
    // dereferencing an empty optional would be undefined.
    QCOMPARE(accepted.has_value(), shown);
    if (shown)
        QCOMPARE(*accepted, text);
}

QTEST_GUILESS_MAIN(TestNoticeRule)
#include "tst_notice_rule.moc"
