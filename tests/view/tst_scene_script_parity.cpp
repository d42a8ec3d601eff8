// The scene's script key catalogue, key function tables and macro packer
// against the C++ ones, on the same inputs: tables of cases, the fuzz
// corpora of macro and language files, every white-space character around
// numbers, and seeded random macros. The bytes the script packed are the
// ones the mouse has received, so the C++ side has to give the same.

#include "../store/data_tree_fixture.h"

#include "key_catalogue.h"
#include "key_function.h"
#include "macro_encoder.h"
#include "my_qquick_view.h"
#include "scene_key_catalogue.h"
#include "scene_macro_packer.h"
#include "store/config_store.h"
#include "store/language_strings.h"
#include "store/macro_store.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Directory of the scene's script modules in the source tree; ScriptSide loads its objects from
// these files on disk through QUrl::fromLocalFile.
const QString kQml = QStringLiteral(QM_SOURCE_DIR "/resources/modules/qml/");

// The scene's script objects, made outside the scene.
class ScriptSide
{
public:
    // The key catalogue is built first and published as _KeyCodeString before the packer is
    // created, so that name is already in the root context when the packer's file is created. If
    // the catalogue fails, the constructor returns with packerObject null and isValid() is false.
    // macroName gives the same text as the C++ lambda in definitionTexts().
    ScriptSide()
    {
        keysObject.reset(make(QStringLiteral("basic/KeyCodeString.qml")));
        if (!keysObject)
            return;
        engine.rootContext()->setContextProperty(QStringLiteral("_KeyCodeString"), keysObject.get());
        packerObject.reset(make(QStringLiteral("Z4/MacroPacker.qml")));
        keys = engine.newQObject(keysObject.get());
        packer = engine.newQObject(packerObject.get());
        macroName = engine.evaluate(QStringLiteral("(function(slot) { return 'macro of slot ' + slot })"));
    }

    bool isValid() const { return keysObject && packerObject; }

    // Calls the named property with object as its this. An error is logged with the function name
    // and still returned, so the caller's comparison fails on the value rather than here.
    QJSValue call(QJSValue &object, const char *function, const QJSValueList &args)
    {
        const QJSValue result = object.property(QLatin1String(function)).callWithInstance(object, args);
        if (result.isError())
            qWarning() << function << result.toString();
        return result;
    }
    QJSValue list(const QStringList &texts) { return engine.toScriptValue(texts); }

    QQmlEngine engine;
    std::unique_ptr<QObject> keysObject;
    std::unique_ptr<QObject> packerObject;
    QJSValue keys;
    QJSValue packer;
    QJSValue macroName;

private:
    // Returns null and logs the component's errors on failure. On success, CppOwnership keeps the
    // engine's garbage collector from deleting an object that a unique_ptr owns.
    QObject *make(const QString &file)
    {
        QQmlComponent component(&engine, QUrl::fromLocalFile(kQml + file));
        QObject *object = component.create();
        if (!object)
            qWarning() << component.errorString();
        else
            QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    }
};

// Reads the elements up to the array's length, each cut to its low 8 bits by the char cast: 300
// (0x12C) becomes 0x2C and -1 becomes 0xFF.
QByteArray bytesOf(const QJSValue &array)
{
    QByteArray bytes;
    const int length = array.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < length; ++i)
        bytes.append(char(array.property(quint32(i)).toInt()));
    return bytes;
}

// Same cut to 8 bits for the numbers the view's macro packer returns, so all three packers compare
// as bytes.
QByteArray bytesOf(const QVariantList &numbers)
{
    QByteArray bytes;
    for (const QVariant &n : numbers)
        bytes.append(char(n.toInt()));
    return bytes;
}

// The language lists of the shipped files and of the fuzz corpus, by name;
// "" is the built-in list.
QMap<QString, QString> languageFiles()
{
    // The two shipped languages map to an empty path, so initTestCase copies nothing for them and
    // their names come from the files already in the data tree. Corpus files are keyed "corpus-"
    // plus their base name, and QMap keeps the rows sorted by name.
    QMap<QString, QString> files{{QStringLiteral("English"), QString()},
                                 {QStringLiteral("ChineseSimplified"), QString()}};
    QDirIterator corpus(QStringLiteral(QM_SOURCE_DIR "/tests/fuzz/corpus/language_file"), QDir::Files);
    while (corpus.hasNext()) {
        const QString file = corpus.next();
        files.insert(QStringLiteral("corpus-") + QFileInfo(file).completeBaseName(), file);
    }
    return files;
}

// The largest double below 2^63 (2^63 minus 1024, the spacing of doubles there). compareMacro
// clamps the script's repeat count to this range before comparing it with the C++ count.
const double kLargestRepeat = 9223372036854774784.0;

} // namespace

// Each check runs three implementations on the same input: the script objects in ScriptSide, the
// standalone C++ classes (m_catalogue, MacroEncoder) and the view's own catalogue and packer.
class TestSceneScriptParity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keyNames_data();
    void keyNames();
    void definitionTexts_data();
    void definitionTexts();
    void choiceTables();
    void macros_data();
    void macros();
    void whiteSpaceAroundNumbers();
    void randomMacros();

private:
    // Compares parsing and packing of one loaded macro file on both sides.
    void compareMacro(const QStringList &loaded, const QString &what);
    QStringList languageNames(const QString &language, const char *section);

    std::unique_ptr<DataTreeFixture> m_tree;
    std::unique_ptr<ScriptSide> m_script;
    std::unique_ptr<myQQuickView> m_view;
    KeyCatalogue m_catalogue;
};

// The data tree must exist before the corpus language files are copied to
// LanguageStrings::fileOf(). QFile::copy does not overwrite, so the QVERIFY fails if a file of
// that name is already there.
void TestSceneScriptParity::initTestCase()
{
    m_tree = std::make_unique<DataTreeFixture>();
    QVERIFY(m_tree->isValid());
    const auto files = languageFiles();
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (!it.value().isEmpty())
            QVERIFY(QFile::copy(it.value(), LanguageStrings::fileOf(it.key())));
    }
    m_script = std::make_unique<ScriptSide>();
    QVERIFY(m_script->isValid());
    m_view = std::make_unique<myQQuickView>();
}

// An empty language gives an empty list, which every side is handed as the built-in names.
QStringList TestSceneScriptParity::languageNames(const QString &language, const char *section)
{
    return language.isEmpty() ? QStringList() : LanguageStrings::read(QLatin1String(section), language);
}

// The odd list has 150 names: every seventh is empty, otherwise every fifth is "A", and the rest
// repeat N0..N39. For example i=0 gives "", i=5 gives "A", i=35 gives "" because the %7 test comes
// first, and i=41 gives "N1". The short list leaves most codes without a name.
void TestSceneScriptParity::keyNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("built-in") << QStringList();
    for (const QString &language : languageFiles().keys())
        QTest::newRow(qPrintable(language)) << languageNames(language, "keyCode");
    QStringList odd;
    for (int i = 0; i < 150; ++i)
        odd << (i % 7 == 0 ? QString() : i % 5 == 0 ? QStringLiteral("A") : QStringLiteral("N%1").arg(i % 40));
    QTest::newRow("empty, repeated and extra names") << odd;
    QTest::newRow("short list") << QStringList{"X", "", "\\", "MS-L"};
}

// All three sides get the same names before each comparison, since the catalogues keep them
// between rows.
void TestSceneScriptParity::keyNames()
{
    QFETCH(QStringList, names);
    ScriptSide &js = *m_script;
    js.call(js.keys, "replaceNames", {js.list(names)});
    m_catalogue.setNames(names);
    m_view->keyCatalogue().setNames(names);

    QCOMPARE(js.keys.property(QStringLiteral("keyCodeStr")).toVariant().toStringList(), m_catalogue.names());
    QCOMPARE(m_view->keyCatalogue().names(), m_catalogue.names());
    // The code range runs from -2 to 0x110, past both ends of a byte, so out-of-range lookups must
    // also agree.
    for (int code = -2; code <= 0x110; ++code) {
        QCOMPARE(m_catalogue.nameOf(code), js.call(js.keys, "keycodeTostr", {code}).toString());
        QCOMPARE(m_view->keyCatalogue().nameOf(code), m_catalogue.nameOf(code));
    }
    // The probes are the default names, the row's names, and near misses that differ in case,
    // spacing or prefix. codeOfStoredName is checked against the packer's own codeOfName, the
    // lookup used when packing macros.
    QStringList probes = KeyCatalogue().names() + names;
    probes << QString() << "a" << " A" << "A " << "KP" << "MS-B6" << "undefined" << "0";
    for (const QString &name : std::as_const(probes)) {
        QCOMPARE(m_catalogue.codeOf(name), js.call(js.keys, "strTokeycode", {name}).toInt());
        QCOMPARE(m_catalogue.codeOfStoredName(name), js.call(js.packer, "codeOfName", {name}).toInt());
        QCOMPARE(m_view->keyCatalogue().codeOf(name), m_catalogue.codeOf(name));
    }
}

void TestSceneScriptParity::definitionTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("built-in names, page labels") << QString();
    for (const QString &language : languageFiles().keys())
        QTest::newRow(qPrintable(language)) << language;
}

void TestSceneScriptParity::definitionTexts()
{
    QFETCH(QString, language);
    ScriptSide &js = *m_script;
    const QStringList names = languageNames(language, "keyCode");
    // Without a language file, 60 generated labels stand in, so every label index up to 59
    // resolves on both sides.
    QStringList labels = languageNames(language, "keyAssigment");
    if (labels.isEmpty()) {
        for (int i = 0; i < 60; ++i)
            labels << QStringLiteral("label %1").arg(i);
    }
    js.call(js.keys, "replaceNames", {js.list(names)});
    m_catalogue.setNames(names);
    const QJSValue jsLabels = js.list(labels);
    const auto macroName = [](int slot) { return QStringLiteral("macro of slot %1").arg(slot); };

    // Each list includes values outside a byte (-1, -3, 0x100). The full product is 12 × 9 × 32 ×
    // 18 = 62208 definitions.
    const QList<int> types{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFF};
    const QList<int> code1s{0, 1, 4, 5, 0x80, 0xF0, 0xFF, 0x2C, -1};
    const QList<int> code2s{0, 1, 2, 3, 4, 5, 0x12, 0x1E, 0x21, 0x23, 0x2C, 0x73, 0x74, 0x83, 0x94, 0xB5, 0xB6,
                            0xB7, 0xCD, 0xE0, 0xE1, 0xE2, 0xE3, 0xE9, 0xEA, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, -3};
    const QList<int> code3s{0, 1, 2, 4, 6, 7, 9, 0x11, 0x13, 0x15, 0x16, 0x19, 0x1B, 0x1C, 0x1D, 0x1F, 0xE0, 0x100};
    int compared = 0;
    for (int c0 : types)
        for (int c1 : code1s)
            for (int c2 : code2s)
                for (int c3 : code3s) {
                    const QString script = js.call(js.keys, "definitionText",
                                                   {c0, c1, c2, c3, jsLabels, js.macroName}).toString();
                    const QString cpp = keyDefinitionText({c0, c1, c2, c3}, m_catalogue, labels, macroName);
                    // QFAIL stops at the first mismatch and names its four codes. The final count
                    // shows the loops ran to the end.
                    if (cpp != script)
                        QFAIL(qPrintable(QStringLiteral("%1 %2 %3 %4: script \"%5\", C++ \"%6\"")
                                             .arg(c0).arg(c1).arg(c2).arg(c3).arg(script, cpp)));
                    ++compared;
                }
    QCOMPARE(compared, types.size() * code1s.size() * code2s.size() * code3s.size());
}

void TestSceneScriptParity::choiceTables()
{
    // The assignment page's own lists of the fixed definitions.
    QFile page(kQml + QStringLiteral("Z4/KeyAssigment.qml"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    // Captures the first bracketed literal after "property var <name>: " that holds no ']', and
    // lets the script engine evaluate it into a string list. A missing property gives an empty
    // list, which the QVERIFY2 below reports by list name.
    const auto scriptList = [&](const QString &name) {
        const QRegularExpression re(QStringLiteral("property var %1: (\\[[^\\]]*\\])").arg(name));
        const QRegularExpressionMatch match = re.match(text);
        return match.hasMatch() ? m_script->engine.evaluate(match.captured(1)).toVariant().toStringList()
                                : QStringList();
    };
    struct Group
    {
        const char *list;
        KeyFunction function;
        QList<int> labels;
    };
    const QList<Group> groups{
        {"mouseChoices", KeyFunction::MouseButton, {2, 3, 4, 5, 6, 7}},
        {"mediaChoices", KeyFunction::Media, {27, 28, 29, 30, 31, 32, 33, 34}},
        {"dpiChoices", KeyFunction::Dpi, {22, 23, 24, 56}},
        {"windowsChoices", KeyFunction::Windows, {35, 36, 37, 38, 39, 40, 41}},
        {"shortcutChoices", KeyFunction::Shortcut, {42, 43, 44, 45, 46, 47, 48, 49, 50, 51}},
        {"gunChoices", KeyFunction::Gun, {53, 54, 55}},
    };
    for (const Group &group : groups) {
        QStringList codes;
        QList<int> labels;
        for (const KeyChoice &choice : keyChoices(group.function)) {
            codes << keyChoiceHex(choice);
            labels << choice.label;
        }
        QStringList script = scriptList(QLatin1String(group.list));
        // The page's codes are lowercased before comparing with keyChoiceHex, so case in the page
        // file does not matter.
        for (QString &code : script)
            code = code.toLower();
        QVERIFY2(!script.isEmpty(), group.list);
        QCOMPARE(codes, script);
        QCOMPARE(labels, group.labels);
        // The view exposes each choice as a map with "code" and "label", which must match the C++
        // table item by item.
        const QVariantList exposed = m_view->keyCatalogue().choices(int(group.function));
        QCOMPARE(exposed.size(), codes.size());
        for (qsizetype i = 0; i < exposed.size(); ++i) {
            QCOMPARE(exposed.at(i).toMap().value(QStringLiteral("code")).toString(), codes.at(i));
            QCOMPARE(exposed.at(i).toMap().value(QStringLiteral("label")).toInt(), labels.at(i));
        }
    }
}

// The script's null result must coincide with an empty C++ optional. Only parsed macros go on to
// be compared action by action and packed.
void TestSceneScriptParity::compareMacro(const QStringList &loaded, const QString &what)
{
    ScriptSide &js = *m_script;
    const QJSValue parsed = js.call(js.packer, "parseLoaded", {js.list(loaded)});
    const std::optional<StoredMacro> macro = MacroEncoder::fromLoaded(loaded);
    QVERIFY2(parsed.isNull() == !macro.has_value(), qPrintable(what));
    if (!macro)
        return;
    const QJSValue actions = parsed.property(QStringLiteral("actions"));
    QCOMPARE(actions.property(QStringLiteral("length")).toInt(), macro->actions.size());
    for (qsizetype i = 0; i < macro->actions.size(); ++i) {
        const QJSValue action = actions.property(quint32(i));
        QVERIFY2(action.property(QStringLiteral("type")).toInt() == macro->actions.at(i).type, qPrintable(what));
        QVERIFY2(action.property(QStringLiteral("info")).toString() == macro->actions.at(i).info, qPrintable(what));
    }
    // A count beyond what the C++ type holds keeps its largest value.
    const double repeat = parsed.property(QStringLiteral("repeat")).toNumber();
    // A script count outside ±kLargestRepeat is compared as its clamped value: a parsed count of
    // 1e26 must equal 9223372036854774784 as a double on the C++ side.
    QVERIFY2(std::clamp(repeat, -kLargestRepeat, kLargestRepeat) == double(macro->repeat),
             qPrintable(what + QStringLiteral(": repeat %1 / %2").arg(repeat).arg(macro->repeat)));

    const QByteArray script = bytesOf(js.call(js.packer, "deCode", {actions, parsed.property(QStringLiteral("repeat"))}));
    const QByteArray cpp = MacroEncoder::pack(macro->actions, macro->repeat, m_catalogue);
    QVERIFY2(script == cpp, qPrintable(what + ": " + script.toHex(' ') + " / " + cpp.toHex(' ')));
    // The scene's entry, with the actions as the scene holds them.
    const QVariantList sceneActions = actions.toVariant().toList();
    // The third path feeds the script's actions and repeat as QVariants, the form in which the
    // scene hands them to the view.
    const QByteArray viaScene = bytesOf(m_view->macroPacker().pack(sceneActions, parsed.property(QStringLiteral("repeat")).toVariant()));
    QVERIFY2(viaScene == cpp, qPrintable(what + ": " + viaScene.toHex(' ') + " / " + cpp.toHex(' ')));
}

void TestSceneScriptParity::macros_data()
{
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QString>("language");
    const QString zh = QStringLiteral("ChineseSimplified");
    // Neighbouring values such as 9/10, 1269/1270 and 2999999/3000000 sit on either side of the
    // same step. 9007199254740993 is 2^53+1, which no double holds exactly. Signs, exponents, hex,
    // trailing letters, an Arabic-Indic digit and empty texts probe how each parser reads numbers.
    const QList<QPair<QString, QStringList>> cases{
        {"no file", {}},
        {"repeat only", {"5"}},
        {"press and release", {"1,A", "2,A", "1"}},
        {"mouse buttons", {"3,MS-L", "0,20", "4,MS-L", "2"}},
        {"pause thresholds",
         {"1,A", "0,1269", "2,A", "0,1270", "1,B", "0,1279", "2,B", "0,9", "1,C", "0,10", "2,C", "1"}},
        {"long pause units",
         {"1,A", "0,999999", "2,A", "0,1000000", "1,B", "0,2999999", "2,B", "0,3000000", "1,C", "0,5999990",
          "2,C", "0,6000000", "1,D", "0,99999999999", "2,D", "3"}},
        {"pauses add up", {"1,A", "0,65535", "0,65535", "0,65535", "2,A", "1"}},
        {"pause before the first event", {"0,500", "1,A", "2,A", "1"}},
        {"pause after the last event", {"1,A", "2,A", "0,5000", "1"}},
        {"delay texts", {"1,A", "0, 20 ", "0,+30", "0,-40", "0,1e3", "0,0x10", "0,12abc", "0,", "0,٣", "2,A", "1"}},
        {"huge delays", {"1,A", "0,1" + QString(400, '0'), "2,A", "0,99999999999999999999999", "1,A", "1"}},
        {"type characters", {"9,A", "5,A", "٣,A", "x,A", ",A", "", "1", "12,B", "1A", "1"}},
        {"unknown key names", {"1,Nothing", "2,a", "1,", "2, A", "1"}},
        {"repeat texts 1", {"1,A", "2,A", " 12abc"}},
        {"repeat texts 2", {"1,A", "2,A", "-0"}},
        {"repeat texts 3", {"1,A", "2,A", "+70000"}},
        {"repeat texts 4", {"1,A", "2,A", "99999999999999999999999999"}},
        {"repeat texts 5", {"1,A", "2,A", "-99999999999999999999999999"}},
        {"repeat texts 6", {"1,A", "2,A", "0x20"}},
        {"repeat texts 7", {"1,A", "2,A", "1.9"}},
        {"repeat texts 8", {"1,A", "2,A", "- 3"}},
        {"repeat texts 9", {"1,A", "2,A", "٣"}},
        {"repeat texts 10", {"1,A", "2,A", ""}},
        {"repeat texts 11", {"1,A", "2,A", "9007199254740993"}},
    };
    // Every case runs twice, with the built-in names and with the Chinese names, since name lookup
    // can change the packed codes.
    for (const auto &[name, loaded] : cases) {
        QTest::newRow(qPrintable(name)) << loaded << QString();
        QTest::newRow(qPrintable(name + " (" + zh + ")")) << loaded << zh;
    }
    // Uses a key name from the Chinese list, so it runs only with that language.
    QTest::newRow("names of the language") << QStringList{"1,鼠标左键", "2,A", "3,MS-L", "1"} << zh;

    // The fuzz corpus, loaded as stored macros.
    ConfigStore store;
    QDirIterator corpus(QStringLiteral(QM_SOURCE_DIR "/tests/fuzz/corpus/macro_file"), QDir::Files);
    while (corpus.hasNext()) {
        const QString file = corpus.next();
        const QString name = QStringLiteral("corpus_") + QFileInfo(file).completeBaseName();
        // Any earlier copy is removed first because QFile::copy does not overwrite. Each row holds
        // exactly what MacroStore reads back from the file.
        QFile::remove(MacroStore(store).fileName(name));
        QFile::copy(file, MacroStore(store).fileName(name));
        const QStringList loaded = MacroStore(store).loadMacroIni(name);
        QTest::newRow(qPrintable(name)) << loaded << QString();
        QTest::newRow(qPrintable(name + " (" + zh + ")")) << loaded << zh;
    }
}

void TestSceneScriptParity::macros()
{
    QFETCH(QStringList, loaded);
    QFETCH(QString, language);
    const QStringList names = languageNames(language, "keyCode");
    // Rows differ in language, so all three catalogues get the row's names before comparing.
    m_script->call(m_script->keys, "replaceNames", {m_script->list(names)});
    m_catalogue.setNames(names);
    m_view->keyCatalogue().setNames(names);
    compareMacro(loaded, QString::fromLatin1(QTest::currentDataTag()));
}

void TestSceneScriptParity::whiteSpaceAroundNumbers()
{
    m_script->call(m_script->keys, "replaceNames", {m_script->list({})});
    m_catalogue.setNames({});
    m_view->keyCatalogue().setNames({});
    // Every UTF-16 unit except surrogates, 63488 characters, is placed around delay and repeat
    // numbers, so both parsers must agree on what counts as white space.
    for (uint u = 0; u <= 0xFFFF; ++u) {
        if (QChar::isSurrogate(u))
            continue;
        const QString c{QChar(char16_t(u))};
        compareMacro({"1,A", "0," + c + "2000" + c, "2,A", "0,300" + c, "1,B", c + c + "7" + c}, QStringLiteral("U+%1").arg(u, 4, 16));
        // A failed check inside compareMacro returns only from the helper, so the loop checks for
        // failure itself and stops at the first bad character.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestSceneScriptParity::randomMacros()
{
    m_script->call(m_script->keys, "replaceNames", {m_script->list({})});
    m_catalogue.setNames({});
    m_view->keyCatalogue().setNames({});
    // The fixed seed makes every round reproducible from its number.
    QRandomGenerator random(20261213);
    const QStringList keyNames = KeyCatalogue().names() + QStringList{"", "x", "Nothing"};
    const QStringList numbers{"0", "1", "9", "10", "99", "1269", "1270", "2540", "65535", "999990", "1000000",
                              "2999999", "3000000", "6000000", "99999999", "-5", "+5", " 40", "4 0", "abc", ""};
    for (int round = 0; round < 3000; ++round) {
        QStringList loaded;
        const int count = int(random.bounded(80));
        for (int i = 0; i < count; ++i) {
            // Types run from -1 to 5, with -1 written as the non-number "x". Type 0 lines, and one
            // in ten others, get a number text. The rest get a key name, including empty,
            // lowercase and unknown names.
            const int type = int(random.bounded(7)) - 1;
            const QString typeText = type < 0 ? QStringLiteral("x") : QString::number(type);
            const QString info = type == 0 || random.bounded(10) == 0
                ? numbers.at(int(random.bounded(numbers.size())))
                : keyNames.at(int(random.bounded(keyNames.size())));
            loaded << typeText + "," + info;
        }
        // The last line is the repeat count, picked from the same number texts.
        loaded << numbers.at(int(random.bounded(numbers.size())));
        compareMacro(loaded, QStringLiteral("round %1").arg(round));
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestSceneScriptParity)
#include "tst_scene_script_parity.moc"
