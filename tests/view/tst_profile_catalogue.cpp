// The rule of the profile list on its own: which stored entries become rows
// and how they are named, the row a new or imported profile gets, the names
// a row may take, and the active number as the program uses it.
#include "view/profile_catalogue.h"

#include <QtTest>

namespace {

// The name given to parse for the first row. It replaces that entry's stored name, so "Mine3"
// shows as this name with number 3.
const QString kStandard = QStringLiteral("标准");

// Rows as "name#number".
QStringList shown(const QList<ProfileRow> &rows)
{
    QStringList list;
    for (const ProfileRow &row : rows)
        list << row.name + QLatin1Char('#') + QString::number(row.number);
    return list;
}

// Inverse of shown: the text before the first '#' is the name and the rest is the number, so "#4"
// is an empty name with number 4.
QList<ProfileRow> rowsOf(const QStringList &shownRows)
{
    QList<ProfileRow> rows;
    for (const QString &row : shownRows)
        rows << ProfileRow{row.section(QLatin1Char('#'), 0, 0), row.section(QLatin1Char('#'), 1).toInt()};
    return rows;
}

} // namespace

class TestProfileCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void storedEntriesBecomeRows_data();
    void storedEntriesBecomeRows();
    void rowsAreStoredAsNameAndDigit();
    void newRowTakesFirstFreeNameAndNumber_data();
    void newRowTakesFirstFreeNameAndNumber();
    void newNames_data();
    void newNames();
    void activeNumber_data();
    void activeNumber();
};

// Each entry is a name followed by one digit, the profile number. Only numbers 0 to 5 are
// accepted, and an entry whose number or name is already taken is dropped. The first row kept
// takes kStandard as its name.
void TestProfileCatalogue::storedEntriesBecomeRows_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("skipped");

    QTest::newRow("one entry with the dummy")
        << QStringList{"Standard0", "loaderzevrit"} << QStringList{kStandard + "#0"} << QStringList{};
    // The placeholder after one entry is dropped without note; as the second of three it is parsed
    // like an entry and, having no trailing digit, lands in skipped.
    QTest::newRow("the dummy is a name only as the second of two")
        << QStringList{"Standard0", "loaderzevrit", "Game2"} << QStringList{kStandard + "#0", "Game#2"}
        << QStringList{"loaderzevrit"};
    // Only the last character is the number, so "profile_11" is the name profile_1 with number 1.
    QTest::newRow("three rows, numbers with gaps")
        << QStringList{"Standard0", "profile_11", "profile_33"}
        << QStringList{kStandard + "#0", "profile_1#1", "profile_3#3"} << QStringList{};
    // Twin0 repeats number 0, Far9 has a number past 5 and NoNumber ends in no digit; each goes to
    // skipped, and the rows keep their order.
    QTest::newRow("damaged entries left out")
        << QStringList{"Standard0", "Twin0", "Far9", "NoNumber", "Fine2"} << QStringList{kStandard + "#0", "Fine#2"}
        << QStringList{"Twin0", "Far9", "NoNumber"};
    QTest::newRow("a name twice")
        << QStringList{"Standard0", "Game1", "Game2"} << QStringList{kStandard + "#0", "Game#1"} << QStringList{"Game2"};
    // The empty entry is skipped and Game1 becomes the first row, so it carries the standard name
    // with number 1.
    QTest::newRow("empty entry")
        << QStringList{"", "Game1"} << QStringList{kStandard + "#1"} << QStringList{""};
    QTest::newRow("a name of the digit alone")
        << QStringList{"Standard0", "4"} << QStringList{kStandard + "#0", "#4"} << QStringList{};
    QTest::newRow("first row bears the standard name whatever its number")
        << QStringList{"Mine3", "Other2"} << QStringList{kStandard + "#3", "Other#2"} << QStringList{};
    // With no usable entry the result is still one row: the standard name with number 0.
    QTest::newRow("no list: the row of profile 0")
        << QStringList{} << QStringList{kStandard + "#0"} << QStringList{};
    QTest::newRow("nothing usable: the row of profile 0")
        << QStringList{"x9", "y"} << QStringList{kStandard + "#0"} << QStringList{"x9", "y"};
    // Parsing stops after six rows, so "f9" is neither a row nor skipped, though 9 is out of
    // range.
    QTest::newRow("at most six; later entries not read")
        << QStringList{"Standard0", "a1", "b2", "c3", "d4", "e5", "f9"}
        << QStringList{kStandard + "#0", "a#1", "b#2", "c#3", "d#4", "e#5"} << QStringList{};
    QTest::newRow("non-ASCII names")
        << QStringList{"标准0", "游戏1"} << QStringList{kStandard + "#0", "游戏#1"} << QStringList{};
}

// parse returns the rows and, separately, the raw entries it passed over, in order.
void TestProfileCatalogue::storedEntriesBecomeRows()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, skipped);
    const ProfileCatalogue::Parsed parsed = ProfileCatalogue::parse(entries, kStandard);
    QCOMPARE(shown(parsed.rows), rows);
    QCOMPARE(parsed.skipped, skipped);
}

// entriesOf writes each row as its name plus its number with no separator. Reading them back with
// parse yields equal rows, since the first row's name is already kStandard.
void TestProfileCatalogue::rowsAreStoredAsNameAndDigit()
{
    const QList<ProfileRow> rows = rowsOf({kStandard + "#0", "Game#3", "#4"});
    const QStringList entries = ProfileCatalogue::entriesOf(rows);
    QCOMPARE(entries, (QStringList{kStandard + "0", "Game3", "4"}));
    // What is stored reads back as the same rows.
    QCOMPARE(ProfileCatalogue::parse(entries, kStandard).rows, rows);
    QCOMPARE(ProfileCatalogue::entriesOf({}), QStringList{});
}

// freeRow picks the name profile_N with the lowest N that no row uses as a name. Separately, it
// picks the lowest number from 0 to 5 that no row holds, or -1 when six rows hold them all. In
// "number 1 deleted", profile_0 is taken as a name, so the name is profile_1, and number 1 is
// free.
void TestProfileCatalogue::newRowTakesFirstFreeNameAndNumber_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");

    QTest::newRow("standard alone") << QStringList{"S#0"} << "profile_0" << 1;
    QTest::newRow("numbers 0, 1 and 3") << QStringList{"S#0", "profile_1#1", "profile_3#3"} << "profile_0" << 2;
    QTest::newRow("number 1 deleted") << QStringList{"S#0", "profile_0#2"} << "profile_1" << 1;
    QTest::newRow("profile 0 not first") << QStringList{"S#3", "a#1"} << "profile_0" << 0;
    QTest::newRow("first names taken")
        << QStringList{"profile_0#0", "profile_1#1", "profile_2#2", "profile_4#4"} << "profile_3" << 3;
    QTest::newRow("six rows: no number")
        << QStringList{"S#0", "a#1", "b#2", "c#3", "d#4", "e#5"} << "profile_0" << -1;
}

void TestProfileCatalogue::newRowTakesFirstFreeNameAndNumber()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, name);
    QFETCH(int, number);
    const ProfileRow row = ProfileCatalogue::freeRow(rowsOf(rows));
    QCOMPARE(row.name, name);
    QCOMPARE(row.number, number);
}

// The column is true when isNewName accepts the name: trimmed, non-empty and equal to no row's
// name, the standard row included. The comparison is case-sensitive, so "game" counts as new.
void TestProfileCatalogue::newNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");

    QTest::newRow("new") << "Race" << true;
    QTest::newRow("spaces around a new name") << "  Race " << true;
    QTest::newRow("another row's name") << "Game" << false;
    QTest::newRow("another row's name with spaces") << " Game  " << false;
    QTest::newRow("the standard row's name") << kStandard << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("spaces only") << "   " << false;
    QTest::newRow("differs in case") << "game" << true;
}

void TestProfileCatalogue::newNames()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    QCOMPARE(ProfileCatalogue::isNewName(rowsOf({kStandard + "#0", "Game#1"}), name), taken);
}

// validNumber keeps 0 to 5 and turns anything else, such as 6, 9 or -1, into 0.
void TestProfileCatalogue::activeNumber_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("active");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("6, a file no row names") << 6 << 0;
    QTest::newRow("9") << 9 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TestProfileCatalogue::activeNumber()
{
    QFETCH(int, stored);
    QFETCH(int, active);
    QCOMPARE(ProfileCatalogue::validNumber(stored), active);
}

QTEST_GUILESS_MAIN(TestProfileCatalogue)
#include "tst_profile_catalogue.moc"
