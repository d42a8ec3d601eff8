// The key catalogue as the scene uses it: names and codes, the names of a
// language, the display text of key definitions of every kind and the
// fixed definitions the assignment page offers.

#include "key_function.h"
#include "scene_key_catalogue.h"
#include "scene_texts.h"

#include <QQmlPropertyMap>
#include <QtTest>

namespace {

// Passed to SceneKeyCatalogue as the function that names macro definitions. The "macro" row of
// definitionText_data expects "macro in slot 3" for the codes {0x04, 1, 3, 0}, which shows that
// the third code reaches this function as the slot.
QString macroOfSlot(int slot)
{
    return QStringLiteral("macro in slot %1").arg(slot);
}

} // namespace

// Each private slot is a Qt Test function, and QTEST_MAIN runs them in declaration order. A slot
// ending in _data fills rows, and the slot of the same name then runs once for each row. cleanup
// runs after every test function.
class TestKeyCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // m_keys lives as long as the test object, so names set by one test function would carry into
    // the next. An empty list brings back the built-in name at every position, because setNames
    // fills each position the list does not supply from the built-in names.
    void cleanup() { m_keys.setNames({}); }
    void catalogue();
    void codeOfName_data();
    void codeOfName();
    void nameOfCode_data();
    void nameOfCode();
    void definitionText_data();
    void definitionText();
    void replacedNamesKeepBuiltInWhereMissing();
    void storedNamesOfAnotherLanguageResolve();
    void formerNamesInMacroFilesResolve_data();
    void formerNamesInMacroFilesResolve();
    void choices_data();
    void choices();
    void offeredChoices_data();
    void offeredChoices();

private:
    // The assignment page's built-in (English) texts by name.
    QObject *namedLabels() { return m_texts.named(QStringLiteral("keyAssignment")); }

    // Built once for all test functions, with macroOfSlot as its macro namer. The catalogue() and
    // names() it exposes change with each setNames call.
    SceneKeyCatalogue m_keys{macroOfSlot};
    // Source of the page's label texts. namedLabels() hands definitionText the "keyAssignment"
    // group, and choices() compares against text("keyAssignment", label).
    SceneTexts m_texts;
};

void TestKeyCatalogue::catalogue()
{
    const QList<int> &codes = KeyCatalogue::codes();
    QCOMPARE(codes.size(), 133);
    QCOMPARE(m_keys.names().size(), 133);
    // Indices 0 to 111 form one run of consecutive codes. With 0x73 at index 111, the run starts
    // at 0x73 − 111 = 0x04, the code of "A". The remaining 21 entries are not required to be
    // consecutive.
    for (int i = 1; i < 112; ++i)
        QCOMPARE(codes.at(i), codes.at(i - 1) + 1);
    QCOMPARE(codes.at(111), 0x73);
}

void TestKeyCatalogue::codeOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("A") << "A" << 0x04;
    QTest::newRow("MS-L") << "MS-L" << 0xF0;
    // 0 means no key matched. The lookup is case-sensitive, so "a" does not find "A", and the
    // empty name matches nothing.
    QTest::newRow("exact case only") << "a" << 0;
    QTest::newRow("empty") << "" << 0;
    // 0x31 and 0x32 both carry the name "\\" (see nameOfCode_data), so the name lookup can return
    // only one of them, and it returns the lower.
    QTest::newRow("shared backslash gives the lower code") << "\\" << 0x31;
    // nameOfCode_data shows 0x89 as "Intl3", so "Intl2" leads to 0x88 alone.
    QTest::newRow("shared Intl2 gives the lower code") << "Intl2" << 0x88;
    // Names are not limited to ASCII: the arrow character is the name of 0x4F.
    QTest::newRow("arrow") << "►" << 0x4F;
    QTest::newRow("RWin") << "RWin" << 0xE7;
    QTest::newRow("F24") << "F24" << 0x73;
}

void TestKeyCatalogue::codeOfName()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    // After cleanup the built-in names are active, so the plain lookup and the stored-name lookup
    // must agree on every row, including the rows that expect 0.
    QCOMPARE(m_keys.catalogue().codeOf(name), code);
    QCOMPARE(m_keys.catalogue().codeOfStoredName(name), code);
}

void TestKeyCatalogue::nameOfCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("0x32") << 0x32 << "\\";
    QTest::newRow("0x89") << 0x89 << "Intl3";
    QTest::newRow("0x4B") << 0x4B << "PgUp";
    QTest::newRow("0x2A") << 0x2A << "Backspace";
    // Codes without a catalogue entry give an empty name: 0x00, 0x74 (one past F24 at 0x73), 0xF5
    // (one past MS-B5 at 0xF4) and -1.
    QTest::newRow("0x00") << 0x00 << "";
    QTest::newRow("0x74") << 0x74 << "";
    QTest::newRow("0xF5") << 0xF5 << "";
    QTest::newRow("0x2C") << 0x2C << "Space";
    QTest::newRow("0xF4") << 0xF4 << "MS-B5";
    QTest::newRow("negative") << -1 << "";
}

void TestKeyCatalogue::nameOfCode()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(m_keys.nameOf(code), name);
}

void TestKeyCatalogue::definitionText_data()
{
    // A definition is four codes. The first selects the kind, as the rows below show: 0x00 mouse,
    // 0x01 fire, 0x02 combination, 0x03 media, 0x04 macro, 0x05 DPI, 0x06 Windows, 0x07 shortcut,
    // 0x08 gun, 0xFF fixed entry. The other three codes are read according to that kind.
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QString>("text");
    QTest::newRow("left button") << QList<int>{0x00, 0, 0xF0, 0} << "Left Key";
    QTest::newRow("middle button") << QList<int>{0x00, 0, 0xF2, 0} << "Middle Key";
    QTest::newRow("right button") << QList<int>{0x00, 0, 0xF1, 0} << "Right Key";
    QTest::newRow("forward button") << QList<int>{0x00, 0, 0xF4, 0} << "Forward Key";
    QTest::newRow("back button") << QList<int>{0x00, 0, 0xF3, 0} << "Back Key";
    // When the third code is not one of the five button codes, kind 0x00 reads as a double click
    // whatever the second code is; the all-zero row gives the same text.
    QTest::newRow("double click") << QList<int>{0x00, 0xF0, 0x1E, 0x02} << "Double Click";
    QTest::newRow("all zero") << QList<int>{0x00, 0, 0, 0} << "Double Click";
    // The fire text names the key of the second code and gives the third code in milliseconds. The
    // fourth code does not appear, as the 5-times row shows.
    QTest::newRow("fire") << QList<int>{0x01, 0x04, 10, 0} << "Fire Function: A, 10 ms";
    QTest::newRow("fire, slowest rate, 5 times") << QList<int>{0x01, 0x05, 80, 5} << "Fire Function: B, 80 ms";
    // The second code carries the modifiers: 0x05 gives LCtrl and LAlt, 0x01 alone gives LCtrl and
    // 0x80 gives RWin. The third and fourth codes are then named, here 0x06 as C, and a 0 is left
    // out.
    QTest::newRow("combination") << QList<int>{0x02, 0x05, 0x06, 0x00} << "LCtrl + LAlt + C";
    QTest::newRow("combination of two keys") << QList<int>{0x02, 0x80, 0x1E, 0x1F} << "RWin + 1 + 2";
    // 0x74 has no name, so its part is empty, but the joining " + " stays, which gives "LCtrl + ".
    QTest::newRow("combination with an unlisted key") << QList<int>{0x02, 0x01, 0x74, 0x00} << "LCtrl + ";
    // With no modifier and no key codes the text is empty, not a lone separator.
    QTest::newRow("empty combination") << QList<int>{0x02, 0, 0, 0} << "";
    QTest::newRow("media") << QList<int>{0x03, 0, 0xB5, 0x00} << "Next";
    // 0x83 is named only with 0x01 in the fourth code; with 0x00 (the "media needs code 3" row)
    // nothing is named.
    QTest::newRow("media player") << QList<int>{0x03, 0, 0x83, 0x01} << "Player";
    QTest::newRow("media previous") << QList<int>{0x03, 0, 0xB6, 0x00} << "Previous";
    QTest::newRow("media volume up") << QList<int>{0x03, 0, 0xE9, 0x00} << "Volume+";
    QTest::newRow("media volume down") << QList<int>{0x03, 0, 0xEA, 0x00} << "Volume-";
    QTest::newRow("unknown media") << QList<int>{0x03, 0, 0x12, 0x00} << "";
    QTest::newRow("media needs code 3") << QList<int>{0x03, 0, 0x83, 0x00} << "";
    QTest::newRow("macro") << QList<int>{0x04, 1, 3, 0} << "macro in slot 3";
    QTest::newRow("DPI up") << QList<int>{0x05, 0, 1, 0} << "DPI+";
    QTest::newRow("DPI down") << QList<int>{0x05, 0, 2, 0} << "DPI-";
    QTest::newRow("DPI loop") << QList<int>{0x05, 0, 3, 0} << "DPI LOOP";
    QTest::newRow("sniper") << QList<int>{0x05, 0, 4, 0} << "Sniper Key";
    QTest::newRow("unknown DPI") << QList<int>{0x05, 0, 9, 0} << "";
    QTest::newRow("file manager") << QList<int>{0x06, 0, 0x94, 0x01} << "File Manager";
    // The Windows kind is named by its third and fourth codes alone, so 0x04 or 0x00 in the second
    // code both give "Max".
    QTest::newRow("Windows Max") << QList<int>{0x06, 0x04, 0x2C, 0x1B} << "Max";
    QTest::newRow("Windows Max named by codes 2 and 3") << QList<int>{0x06, 0x00, 0x2C, 0x1B} << "Max";
    QTest::newRow("Windows Run") << QList<int>{0x06, 0, 0xE3, 0x15} << "Run";
    // A shortcut is recognised only with 0xE0 in the third code; 0xE1 with the same fourth code
    // gives an empty text.
    QTest::newRow("shortcut copy") << QList<int>{0x07, 0, 0xE0, 0x06} << "Copy";
    QTest::newRow("shortcut select all") << QList<int>{0x07, 0, 0xE0, 0x04} << "Select All";
    QTest::newRow("shortcut without Ctrl") << QList<int>{0x07, 0, 0xE1, 0x06} << "";
    QTest::newRow("gun two") << QList<int>{0x08, 0, 2, 0} << "Gun 2";
    // Gun numbers run from 1 to 3. An unknown number within a known kind gives an empty text, and
    // so do the fixed entry, kind 0x09 and negative kinds.
    QTest::newRow("unknown gun") << QList<int>{0x08, 0, 4, 0} << "";
    QTest::newRow("fixed entry") << QList<int>{0xFF, 0, 1, 0} << "";
    QTest::newRow("unknown type") << QList<int>{0x09, 0, 1, 0} << "";
    QTest::newRow("negative type") << QList<int>{-1, 0, 1, 0} << "";
}

void TestKeyCatalogue::definitionText()
{
    QFETCH(QList<int>, codes);
    QFETCH(QString, text);
    // The page labels hold every text these kinds need, so the row's expected text must come out
    // exactly.
    QCOMPARE(m_keys.definitionText(codes[0], codes[1], codes[2], codes[3], namedLabels()), text);
    // Labels the page's texts do not hold are empty.
    QQmlPropertyMap none;
    // Only the "key" label exists in this map. Fire, combination and macro rows are not checked
    // against it. Every other row, including those already expecting an empty text, must give an
    // empty text when its labels are absent.
    none.insert(QStringLiteral("key"), QStringLiteral("Key "));
    if (codes[0] != 0x01 && codes[0] != 0x02 && codes[0] != 0x04)
        QCOMPARE(m_keys.definitionText(codes[0], codes[1], codes[2], codes[3], &none), QString());
}

void TestKeyCatalogue::replacedNamesKeepBuiltInWhereMissing()
{
    // setNames must emit namesChanged exactly once per call; the count is checked after the first
    // call.
    QSignalSpy changed(&m_keys, &SceneKeyCatalogue::namesChanged);
    QStringList names;
    // 140 names, more than the 133 keys, with position 1 left empty so the test can watch an empty
    // name fall back to the built-in one.
    for (int i = 0; i < 140; ++i)
        names << (i == 1 ? QString() : QStringLiteral("N%1").arg(i));
    // Only the first 120 names are supplied. Positions 120 to 132 keep their built-in names, for
    // example MS-L at position 128 (0xF0), and the list still reports 133 names.
    m_keys.setNames(names.first(120));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_keys.names().size(), 133);
    QCOMPARE(m_keys.nameOf(0x04), QStringLiteral("N0"));
    QCOMPARE(m_keys.nameOf(0x05), QStringLiteral("B"));    // supplied empty
    QCOMPARE(m_keys.nameOf(0xF0), QStringLiteral("MS-L")); // not supplied
    // codeOf searches only the current names, so the replaced built-in "A" gives 0, and the empty
    // string finds nothing.
    QCOMPARE(m_keys.catalogue().codeOf(QStringLiteral("A")), 0);        // old names no longer resolve
    QCOMPARE(m_keys.catalogue().codeOf(QString()), 0);
    // The full list fills all 133 positions and the extra 7 names are dropped. Position 132 is
    // 0xF4, so it reads N132.
    m_keys.setNames(names);
    QCOMPARE(m_keys.names().size(), 133);
    QCOMPARE(m_keys.nameOf(0xF4), QStringLiteral("N132"));
    // A shorter list later starts again from the built-in names.
    m_keys.setNames({QStringLiteral("X")});
    QCOMPARE(m_keys.nameOf(0x04), QStringLiteral("X"));
    // MS-B5 returns at 0xF4 even though N132 was set just before, because each call starts again
    // from the built-in names.
    QCOMPARE(m_keys.nameOf(0xF4), QStringLiteral("MS-B5"));
}

void TestKeyCatalogue::storedNamesOfAnotherLanguageResolve()
{
    QStringList names;
    for (int i = 0; i < 133; ++i)
        names << QStringLiteral("K%1").arg(i);
    names[0] = QStringLiteral("B"); // a language name that is another key's built-in name
    m_keys.setNames(names);
    const KeyCatalogue &catalogue = m_keys.catalogue();
    // codeOf sees only the language's names, so the built-in "MS-L" no longer resolves.
    // codeOfStoredName also accepts built-in names, and the language name K128 (position 128)
    // leads to the same 0xF0.
    QCOMPARE(catalogue.codeOf(QStringLiteral("MS-L")), 0);
    QCOMPARE(catalogue.codeOfStoredName(QStringLiteral("MS-L")), 0xF0);
    QCOMPARE(catalogue.codeOfStoredName(QStringLiteral("K128")), 0xF0);
    // The language's names come first.
    QCOMPARE(catalogue.codeOfStoredName(QStringLiteral("B")), 0x04);
    // Unknown and empty names give 0 from the stored-name lookup as well.
    QCOMPARE(catalogue.codeOfStoredName(QStringLiteral("nothing")), 0);
    QCOMPARE(catalogue.codeOfStoredName(QString()), 0);
}

void TestKeyCatalogue::formerNamesInMacroFilesResolve_data()
{
    // Each row gives a name an earlier version wrote, the name the catalogue shows now, and the
    // code that both must reach.
    QTest::addColumn<QString>("former");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("Back") << "Back" << "Backspace" << 0x2A;
    QTest::newRow("Prt") << "Prt" << "PrtSc" << 0x46;
    QTest::newRow("Scr") << "Scr" << "ScrLk" << 0x47;
    QTest::newRow("Pau") << "Pau" << "Pause" << 0x48;
    QTest::newRow("Hom") << "Hom" << "Home" << 0x4A;
    QTest::newRow("Pgu") << "Pgu" << "PgUp" << 0x4B;
    QTest::newRow("PgD") << "PgD" << "PgDn" << 0x4E;
    QTest::newRow("Num") << "Num" << "NumLk" << 0x53;
    // Both shared one name; a stored "Intl2" always meant the lower code.
    QTest::newRow("Intl2") << "Intl2" << "Intl2" << 0x88;
}

// A macro file written by an earlier version names keys as that version
// did: the names read as the same keys, under any language, while the
// lists show the new names.
void TestKeyCatalogue::formerNamesInMacroFilesResolve()
{
    QFETCH(QString, former);
    QFETCH(QString, name);
    QFETCH(int, code);
    // With the built-in names active, the code shows under its new name and the former name still
    // resolves to it.
    QCOMPARE(m_keys.nameOf(code), name);
    QCOMPARE(m_keys.catalogue().codeOfStoredName(former), code);
    QStringList other;
    for (int i = 0; i < 133; ++i)
        other << QStringLiteral("K%1").arg(i);
    // After every name is replaced, neither the new name nor the former one is in the language
    // list, so the former name must resolve on its own. cleanup brings the built-in names back
    // afterwards.
    m_keys.setNames(other);
    QCOMPARE(m_keys.catalogue().codeOfStoredName(former), code);
}

void TestKeyCatalogue::choices_data()
{
    // A choice's code is eight hex digits holding the four definition codes as bytes. For example,
    // "0000f000" is {0x00, 0, 0xF0, 0}, the left button of definitionText_data. Labels are keys
    // into the page's "keyAssignment" texts.
    QTest::addColumn<int>("function");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("mouse") << int(KeyFunction::MouseButton)
                           << QStringList{"0000f000", "0000f200", "0000f100", "0000f400", "0000f300", "00f01e02"}
                           << QStringList{"leftKey", "middleKey", "rightKey", "forwardKey", "backKey", "doubleFire"};
    QTest::newRow("media") << int(KeyFunction::Media)
                           << QStringList{"03008301", "0300b500", "0300b600", "0300b700", "0300e200", "0300cd00",
                                          "0300e900", "0300ea00"}
                           << QStringList{"mediaPlayer", "mediaNext", "mediaPrevious", "mediaStop", "mediaMute",
                                          "mediaPlayPause", "volumeUp", "volumeDown"};
    QTest::newRow("DPI") << int(KeyFunction::Dpi) << QStringList{"05000100", "05000200", "05000300", "05000400"}
                         << QStringList{"dpiUp", "dpiDown", "dpiLoop", "sniperKey"};
    QTest::newRow("Windows") << int(KeyFunction::Windows)
                             << QStringList{"06009401", "06002302", "06002102", "06042c1b", "06042c11", "0600e307",
                                            "0600e315"}
                             << QStringList{"myComputer", "homePage", "search", "maximise", "minimise", "desktop", "run"};
    QTest::newRow("shortcut") << int(KeyFunction::Shortcut)
                              << QStringList{"0700e011", "0700e01b", "0700e006", "0700e019", "0700e016", "0700e013",
                                             "0700e009", "0700e01c", "0700e01d", "0700e004"}
                              << QStringList{"shortcutNew", "shortcutCut", "shortcutCopy", "shortcutPaste", "shortcutSave",
                                             "shortcutPrint", "shortcutFind", "shortcutRedo", "shortcutUndo",
                                             "shortcutSelectAll"};
    QTest::newRow("gun") << int(KeyFunction::Gun) << QStringList{"08000100", "08000200", "08000300"}
                         << QStringList{"gunOne", "gunTwo", "gunThree"};
    // Fire, macro, unknown and negative kinds have no fixed choices, so both lists are empty.
    QTest::newRow("fire has none") << int(KeyFunction::Fire) << QStringList() << QStringList();
    QTest::newRow("macro has none") << int(KeyFunction::Macro) << QStringList() << QStringList();
    QTest::newRow("no such type") << 9 << QStringList() << QStringList();
    QTest::newRow("negative type") << -1 << QStringList() << QStringList();
}

void TestKeyCatalogue::choices()
{
    QFETCH(int, function);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, labels);
    QStringList gotCodes;
    QStringList gotLabels;
    // Each choice is a map with "code" and "label" entries. Order matters, because whole lists are
    // compared.
    for (const QVariant &choice : m_keys.choices(function)) {
        gotCodes << choice.toMap().value(QStringLiteral("code")).toString();
        gotLabels << choice.toMap().value(QStringLiteral("label")).toString();
    }
    QCOMPARE(gotCodes, codes);
    QCOMPARE(gotLabels, labels);
    // Every choice is named by its own label.
    for (qsizetype i = 0; i < codes.size(); ++i) {
        // fromHex turns the eight digits into four bytes, one for each definition code.
        const QByteArray c = QByteArray::fromHex(codes.at(i).toLatin1());
        // uchar is needed because a QByteArray element is a char, which may be signed; without the
        // cast, 0xF0 would arrive as -16.
        QCOMPARE(m_keys.definitionText(uchar(c[0]), uchar(c[1]), uchar(c[2]), uchar(c[3]), namedLabels()),
                 m_texts.text(QStringLiteral("keyAssignment"), labels.at(i)));
        // The non-empty check stops the comparison above from passing when both sides are empty,
        // for example when a label is missing from the page texts.
        QVERIFY(!m_texts.text(QStringLiteral("keyAssignment"), labels.at(i)).isEmpty());
    }
}

void TestKeyCatalogue::offeredChoices_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QStringList>("hidden");
    // Kinds with nothing hidden must offer exactly their full choice list.
    QTest::newRow("mouse") << int(KeyFunction::MouseButton) << QStringList();
    QTest::newRow("media") << int(KeyFunction::Media) << QStringList();
    QTest::newRow("DPI") << int(KeyFunction::Dpi) << QStringList();
    // Alt+Space X / N, Super+D and Super+R do nothing on the desktop.
    QTest::newRow("desktop") << int(KeyFunction::Windows) << QStringList{"maximise", "minimise", "desktop", "run"};
    QTest::newRow("shortcut") << int(KeyFunction::Shortcut) << QStringList();
    QTest::newRow("gun") << int(KeyFunction::Gun) << QStringList();
    // An unknown kind has no choices, so both lists are empty and the comparison still holds.
    QTest::newRow("no such type") << 9 << QStringList();
}

// The page offers every choice but those the desktop ignores, in the same
// order and with the same codes.
void TestKeyCatalogue::offeredChoices()
{
    QFETCH(int, function);
    QFETCH(QStringList, hidden);
    QVariantList expected;
    for (const QVariant &choice : m_keys.choices(function)) {
        // Filtering by label keeps each remaining choice's map whole, so offeredChoices must
        // return identical maps, not just matching labels.
        if (!hidden.contains(choice.toMap().value(QStringLiteral("label")).toString()))
            expected << choice;
    }
    QCOMPARE(m_keys.offeredChoices(function), expected);
    // Each hidden label must match exactly one choice. A label missing from choices() would leave
    // the sum one short, and a label matching twice would make it one too many.
    QCOMPARE(m_keys.offeredChoices(function).size() + hidden.size(), m_keys.choices(function).size());
}

// QTEST_MAIN supplies main(), which creates the application object and runs every test function.
// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestKeyCatalogue)
#include "tst_key_catalogue.moc"
