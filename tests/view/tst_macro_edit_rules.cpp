// Edits of a macro's action list: moves and duplicates keep every release
// below its press and the packed macro within the mouse's 128-byte block;
// a copied macro gets a free name.
#include "key_catalogue.h"
#include "macro_edit_rules.h"

#include <QtTest>

namespace {

using Refusal = MacroEditRules::Refusal;

// Actions written as "type,info", as the macro file holds them.
QList<MacroAction> actions(const QStringList &lines)
{
    QList<MacroAction> list;
    // Splits each line at its first comma: the part before it, read with toInt, becomes the type,
    // and everything after it becomes info, so later commas stay in info. For example, "0,50"
    // gives type 0 and info "50", and text that is not a number gives type 0.
    for (const QString &line : lines)
        list << MacroAction{line.section(QLatin1Char(','), 0, 0).toInt(), line.section(QLatin1Char(','), 1)};
    return list;
}

// Turns the list back into "type,info" text so that QCOMPARE compares and prints readable rows
// instead of MacroAction values.
QStringList lines(const QList<MacroAction> &list)
{
    QStringList out;
    for (const MacroAction &a : list)
        out << QStringLiteral("%1,%2").arg(a.type).arg(a.info);
    return out;
}

// n presses and releases of A: 2 + 4n + 2 packed bytes.
QStringList pairs(int n)
{
    // Each pair adds 4 bytes to the 4 fixed bytes: 30 pairs pack to 2 + 120 + 2 = 124 and 31 pairs
    // to 2 + 124 + 2 = 128, which is the whole block.
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("1,A") << QStringLiteral("2,A");
    return out;
}

} // namespace

// Registers Refusal with the meta-type system; without it, addColumn<Refusal> and QFETCH(Refusal,
// ...) would not compile.
Q_DECLARE_METATYPE(MacroEditRules::Refusal)

class TestMacroEditRules : public QObject
{
    Q_OBJECT
private slots:
    void move_data();
    void move();
    void duplicate_data();
    void duplicate();
    void partnerOf_data();
    void partnerOf();
    void copyName_data();
    void copyName();

private:
    // One catalogue is shared by every test function and handed to move, duplicate and fits, so
    // the size checks all use the same key data.
    KeyCatalogue m_catalogue;
};

void TestMacroEditRules::move_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("after"); // empty: refused, list unchanged
    // The row selected afterwards: where the moved action now sits, or the given row unchanged
    // when the move is refused, as every refused row below shows.
    QTest::addColumn<int>("selected");
    QTest::addColumn<Refusal>("refusal");

    const QStringList ab{"1,A", "2,A", "1,B", "2,B"};
    // Row 2 ("1,B") swaps with row 1 ("2,A"). B's press stays above its release and A's release
    // stays below its press, so the move is allowed and selection follows B's press to row 1.
    QTest::newRow("press of B above A's release") << ab << 2 << -1 << QStringList{"1,A", "1,B", "2,A", "2,B"} << 1
                                                  << Refusal::None;
    // Moving row 1 down reaches the same list from the other side; selection follows A's release
    // to row 2.
    QTest::newRow("A's release below B's press") << ab << 1 << 1 << QStringList{"1,A", "1,B", "2,A", "2,B"} << 2
                                                 << Refusal::None;
    // Swapping row 0 with row 1 would lift A's release above A's press, so the move is refused and
    // the list is returned unchanged.
    QTest::newRow("press below its own release") << ab << 0 << 1 << QStringList() << 0 << Refusal::ReleaseBeforePress;
    QTest::newRow("release above its own press") << ab << 3 << -1 << QStringList() << 3
                                                 << Refusal::ReleaseBeforePress;
    // Types 3 and 4 pair up the same way that types 1 and 2 do.
    QTest::newRow("mouse button pair too") << QStringList{"3,MS-L", "4,MS-L"} << 1 << -1 << QStringList() << 1
                                           << Refusal::ReleaseBeforePress;
    // A delay (type 0) belongs to no pair, so it may cross a release.
    QTest::newRow("delay between a pair moves out")
        << QStringList{"1,A", "0,50", "2,A"} << 1 << 1 << QStringList{"1,A", "2,A", "0,50"} << 2 << Refusal::None;
    // The inner press at row 1 swaps with the first release. The result still balances, because
    // each release finds an open press of A above it.
    QTest::newRow("nested presses of one key")
        << QStringList{"1,A", "1,A", "2,A", "2,A"} << 1 << 1 << QStringList{"1,A", "2,A", "1,A", "2,A"} << 2
        << Refusal::None;
    // A stray release of an old file does not block other moves.
    QTest::newRow("stray release stays, other move done")
        << QStringList{"2,C", "1,A", "0,10", "2,A"} << 2 << -1 << QStringList{"2,C", "0,10", "1,A", "2,A"} << 1
        << Refusal::None;
    // A step that would leave the list at either end is reported as AtEdge and not as
    // NoSuchAction.
    QTest::newRow("first row up") << ab << 0 << -1 << QStringList() << 0 << Refusal::AtEdge;
    QTest::newRow("last row down") << ab << 3 << 1 << QStringList() << 3 << Refusal::AtEdge;
    // Row 4 equals the list size, so no action exists there.
    QTest::newRow("no such row") << ab << 4 << -1 << QStringList() << 4 << Refusal::NoSuchAction;
    // Only steps of +1 and -1 are accepted; a step of 2 is refused as NoSuchAction even though row
    // 1 exists.
    QTest::newRow("step of two") << ab << 1 << 2 << QStringList() << 1 << Refusal::NoSuchAction;
    // 31 pairs fill 128 bytes; two delays of 700 ms joined make a long pause
    // (4 bytes more), which no longer fits.
    QStringList full = pairs(31);
    // After both inserts the list starts "1,A", "0,700", "2,A", "0,700", "1,A". Moving row 3 up
    // swaps it with "2,A" and puts the two delays next to each other.
    full.insert(1, QStringLiteral("0,700"));
    full.insert(3, QStringLiteral("0,700"));
    QTest::newRow("joined pauses beyond the block") << full << 3 << -1 << QStringList() << 3 << Refusal::TooLong;
}

void TestMacroEditRules::move()
{
    QFETCH(QStringList, before);
    QFETCH(int, row);
    QFETCH(int, step);
    QFETCH(QStringList, after);
    QFETCH(int, selected);
    QFETCH(Refusal, refusal);
    // Result carries the refusal, the resulting action list and the selected row; all three are
    // checked below.
    const MacroEditRules::Result result = MacroEditRules::move(actions(before), row, step, m_catalogue);
    QCOMPARE(result.refusal, refusal);
    // An empty expected list stands for a refusal, which must hand back the input rows exactly.
    QCOMPARE(lines(result.actions), after.isEmpty() ? before : after);
    QCOMPARE(result.selected, selected);
    // A move may never add a release above its press. The stray "2,C" counts once both before and
    // after, so files that already hold one can still be edited.
    QVERIFY(MacroEditRules::releasesBeforePress(result.actions) <= MacroEditRules::releasesBeforePress(actions(before)));
}

void TestMacroEditRules::duplicate_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("after"); // empty: refused, list unchanged
    QTest::addColumn<int>("selected");
    QTest::addColumn<Refusal>("refusal");

    const QStringList ab{"1,A", "0,30", "2,A", "1,B", "2,B"};
    // The press at row 0 copies its whole pair, "1,A" and "2,A", without the delay between them,
    // inserted after A's release at row 2; selection lands on the copied press at row 3.
    QTest::newRow("press copies its pair after the release")
        << ab << 0 << QStringList{"1,A", "0,30", "2,A", "1,A", "2,A", "1,B", "2,B"} << 3 << Refusal::None;
    // Duplicating B's release at row 4 also copies the full pair, placed after row 4; selection
    // goes to the copied press at row 5.
    QTest::newRow("release copies its pair too")
        << ab << 4 << QStringList{"1,A", "0,30", "2,A", "1,B", "2,B", "1,B", "2,B"} << 5 << Refusal::None;
    // A delay has no partner, so it is copied straight below itself at row 2.
    QTest::newRow("delay below itself")
        << ab << 1 << QStringList{"1,A", "0,30", "0,30", "2,A", "1,B", "2,B"} << 2 << Refusal::None;
    // A press with no release below it is copied alone, just below itself.
    QTest::newRow("press without release alone")
        << QStringList{"1,A", "1,B"} << 1 << QStringList{"1,A", "1,B", "1,B"} << 2 << Refusal::None;
    QTest::newRow("mouse button pair")
        << QStringList{"3,MS-R", "4,MS-R"} << 1 << QStringList{"3,MS-R", "4,MS-R", "3,MS-R", "4,MS-R"} << 2
        << Refusal::None;
    // Row -1 is refused, and selected echoes the row that was given.
    QTest::newRow("no such row") << ab << -1 << QStringList() << -1 << Refusal::NoSuchAction;
    // 30 pairs pack to 124 bytes: one more pair would need 128 and fits,
    // a pair on 31 pairs (128) does not.
    QTest::newRow("last pair that fits") << pairs(30) << 0 << pairs(31) << 2 << Refusal::None;
    QTest::newRow("pair beyond the block") << pairs(31) << 0 << QStringList() << 0 << Refusal::TooLong;
    // A delay copy that joins into a long pause.
    QStringList longPause = pairs(31);
    // Duplicating row 1 puts a second "0,700" right below the first, so the two delays join.
    longPause.insert(1, QStringLiteral("0,700"));
    QTest::newRow("delay copy making a long pause") << longPause << 1 << QStringList() << 1 << Refusal::TooLong;
}

void TestMacroEditRules::duplicate()
{
    QFETCH(QStringList, before);
    QFETCH(int, row);
    QFETCH(QStringList, after);
    QFETCH(int, selected);
    QFETCH(Refusal, refusal);
    const MacroEditRules::Result result = MacroEditRules::duplicate(actions(before), row, m_catalogue);
    QCOMPARE(result.refusal, refusal);
    QCOMPARE(lines(result.actions), after.isEmpty() ? before : after);
    QCOMPARE(result.selected, selected);
    // Duplicating may never push a macro that fitted past the block. A refused call returns the
    // input, so it passes this check either way.
    QVERIFY(MacroEditRules::fits(result.actions, m_catalogue) || !MacroEditRules::fits(actions(before), m_catalogue));
}

void TestMacroEditRules::partnerOf_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("partner");
    // Presses match releases like brackets, innermost first: row 1 pairs with row 3 and row 0 with
    // row 4. Row 6 ("2,B") has no press of B above it. The button press at row 5 reaches over row
    // 6 to its type-4 release at row 7.
    const QStringList nested{"1,A", "1,A", "0,10", "2,A", "2,A", "3,MS-L", "2,B", "4,MS-L"};
    QTest::newRow("outer press") << nested << 0 << 4;
    QTest::newRow("inner press") << nested << 1 << 3;
    QTest::newRow("inner release") << nested << 3 << 1;
    QTest::newRow("outer release") << nested << 4 << 0;
    QTest::newRow("delay") << nested << 2 << -1;
    QTest::newRow("button press") << nested << 5 << 7;
    QTest::newRow("stray release") << nested << 6 << -1;
    // Type 3 is closed only by type 4 with the same info; a type-2 release of A leaves it open, so
    // there is no partner.
    QTest::newRow("key release does not end a button press") << QStringList{"3,A", "2,A"} << 0 << -1;
    // Row 8 equals the list size, so the answer is -1 rather than an out-of-range read.
    QTest::newRow("out of the list") << nested << 8 << -1;
}

void TestMacroEditRules::partnerOf()
{
    QFETCH(QStringList, list);
    QFETCH(int, row);
    QFETCH(int, partner);
    QCOMPARE(MacroEditRules::partnerOf(actions(list), row), partner);
}

void TestMacroEditRules::copyName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("copy");
    // Only "Burst" is taken, so "%1 copy" with the name put in gives "Burst copy" and no number is
    // needed.
    QTest::newRow("first copy") << "Burst" << QStringList{"Burst"} << "%1 copy" << "Burst copy";
    // "Burst copy" and "Burst copy 2" are taken, so numbering goes on to 3, written after the
    // pattern with a space.
    QTest::newRow("numbered when taken") << "Burst" << QStringList{"Burst", "Burst copy", "Burst copy 2"} << "%1 copy"
                                         << "Burst copy 3";
    QTest::newRow("Chinese pattern") << QString::fromUtf8("连招") << QStringList() << QString::fromUtf8("%1 副本")
                                     << QString::fromUtf8("连招 副本");
    // When the pattern has no %1, the result is the name, a space and then the pattern.
    QTest::newRow("pattern without a place") << "Burst" << QStringList() << "copy" << "Burst copy";
    // 64 x's plus " copy" would come to 69 characters, so the name is cut to 59 to keep the result
    // at 64.
    QTest::newRow("long name shortened") << QString(64, QLatin1Char('x')) << QStringList() << "%1 copy"
                                         << QString(59, QLatin1Char('x')) + " copy";
    // The 59-character copy name is taken, and " copy 2" needs 7 characters, so the name is cut to
    // 57 (57 + 7 = 64).
    QTest::newRow("long name, numbered") << QString(64, QLatin1Char('x'))
                                         << QStringList{QString(59, QLatin1Char('x')) + " copy"} << "%1 copy"
                                         << QString(57, QLatin1Char('x')) + " copy 2";
}

void TestMacroEditRules::copyName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, taken);
    QFETCH(QString, pattern);
    QFETCH(QString, copy);
    // 64 is the name limit; the check after it holds every row to that limit.
    const QString result = MacroEditRules::copyName(name, taken, pattern, 64);
    QCOMPARE(result, copy);
    QVERIFY(result.size() <= 64);
}

// Runs the tests under a QCoreApplication, with no GUI objects.
QTEST_GUILESS_MAIN(TestMacroEditRules)
#include "tst_macro_edit_rules.moc"
