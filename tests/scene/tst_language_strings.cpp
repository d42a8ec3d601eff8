// The language loader, the scene's table of named texts and the installed
// language files.
#include "device/dpi_notice_texts.h"
#include "store/language_strings.h"
#include "view/key_catalogue.h"
#include "view/my_qquick_view.h"
#include "view/scene_texts.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Texts each page holds (its built-in list), by language section.
const QList<QPair<QString, int>> &sectionSizes()
{
    // Each pair is a language section and the number of texts its page holds;
    // installedFilesAreComplete requires every installed language to read exactly this many texts
    // per section, for example 133 key names under keyCode.
    static const QList<QPair<QString, int>> sizes{
        {"main", 15}, {"keyMatrix", 5}, {"keyAssigment", 60}, {"dpiSetting", 5}, {"lightControl", 20},
        {"macroEditor", 27}, {"systemSetting", 15}, {"gunControl", 10}, {"profile", 20}, {"keyCode", 133},
        {"other", 8}};
    // The list is a function-local static, so it is built once on the first call and every later
    // call returns the same object.
    return sizes;
}

} // namespace

// Most tests run with the working directory set to a temporary folder, so the relative path
// modules/i18n/Test.ini and the language name "Test" resolve there. Tests that read the installed
// files switch to QM_SOURCE_DIR and switch back through a scope guard.
class TestLanguageStrings : public QObject
{
    Q_OBJECT
private slots:
    // Creates modules/i18n inside the temporary folder and makes that folder current; it keeps the
    // old directory so cleanupTestCase can restore it.
    void initTestCase();
    void cleanupTestCase();
    // Each test starts from the initial DPI notices, so notices replaced by an [other] section in
    // one row cannot leak into the next.
    void init() { DpiNoticeTexts::reset(); }

    void readsSection_data();
    void readsSection();
    void languageNamingAPathCountsAsMissing_data();
    void languageNamingAPathCountsAsMissing();
    void otherReplacesDpiNoticeTexts_data();
    void otherReplacesDpiNoticeTexts();
    void installedFilesAreComplete_data();
    void installedFilesAreComplete();
    void tableNamesEveryPosition_data();
    void tableNamesEveryPosition();
    void mergeKeepsBuiltInTextsWhereMissing();
    void languageSwitchChangesNamedTexts();

private:
    // Writes the language file named "Test". A failed check inside it returns only from this
    // helper, so the caller still goes on and reads whatever file is present.
    void writeTestFile(const QByteArray &content);

    // The temporary folder is removed when the test object is destroyed; m_previous holds the
    // working directory from before initTestCase.
    QTemporaryDir m_dir;
    QString m_previous;
};

void TestLanguageStrings::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("modules/i18n"))));
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestLanguageStrings::cleanupTestCase()
{
    // Leaves the temporary folder before it is removed, so the process does not end with its
    // working directory inside a deleted folder.
    QDir::setCurrent(m_previous);
    DpiNoticeTexts::reset();
}

void TestLanguageStrings::writeTestFile(const QByteArray &content)
{
    // Truncate matters: without it, a shorter file written over a longer one from an earlier row
    // would keep the old tail.
    QFile file(QStringLiteral("modules/i18n/Test.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

void TestLanguageStrings::readsSection_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("texts");

    // Positions 0 to total-1 are read by key, not in file order. With total=3, keys 2, 0 and 1
    // give a, b, c, and key 3 is never read.
    QTest::newRow("in key order, keys beyond total ignored")
        << QByteArray("[main]\ntotal=3\n2=c\n0=a\n1=b\n3=d\n") << "main" << QStringList{"a", "b", "c"};
    // total=4 with keys 0 to 2 still gives four texts, and the absent key 3 gives an empty one.
    QTest::newRow("missing key gives an empty text")
        << QByteArray("[main]\ntotal=4\n0=a\n1=b\n2=c\n") << "main" << QStringList{"a", "b", "c", ""};
    QTest::newRow("UTF-8 texts intact")
        << QByteArray("[main]\ntotal=2\n0=\xe4\xbf\x9d\xe5\xad\x98\n1=\"\xe2\x96\xba\"\n") << "main"
        << QStringList{QStringLiteral("保存"), QStringLiteral("►")};
    // In the file, "\\\\" is two backslashes inside quotes, which the INI format reads back as a
    // single backslash; the quotes keep the comma and semicolon as text.
    QTest::newRow("quoted comma, semicolon and backslash")
        << QByteArray("[main]\ntotal=3\n0=\"a, b\"\n1=\";\"\n2=\"\\\\\"\n") << "main" << QStringList{"a, b", ";", "\\"};
    // Unquoted, "a, b" is read by the settings library as a two-item list; read joins it again
    // with ", ", so the text comes back unchanged.
    QTest::newRow("unquoted list is joined again")
        << QByteArray("[main]\ntotal=1\n0=a, b\n") << "main" << QStringList{"a, b"};
    // A missing section, a missing total, a total that is not a number and a negative total all
    // give an empty list rather than empty texts.
    QTest::newRow("missing section") << QByteArray("[main]\ntotal=1\n0=a\n") << "profile" << QStringList{};
    QTest::newRow("missing total") << QByteArray("[main]\n0=a\n") << "main" << QStringList{};
    QTest::newRow("total not a number") << QByteArray("[main]\ntotal=many\n0=a\n") << "main" << QStringList{};
    QTest::newRow("negative total") << QByteArray("[main]\ntotal=-3\n0=a\n") << "main" << QStringList{};
}

void TestLanguageStrings::readsSection()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QStringList, texts);
    writeTestFile(file);
    QCOMPARE(LanguageStrings::read(section, QStringLiteral("Test")), texts);
}

void TestLanguageStrings::languageNamingAPathCountsAsMissing_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("found");
    QTest::newRow("plain name") << QStringLiteral("Test") << true;
    QTest::newRow("missing file") << QStringLiteral("Klingon") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("parent folder") << QStringLiteral("..") << false;
    QTest::newRow("relative path") << QStringLiteral("../i18n/Test") << false;
    QTest::newRow("absolute path") << QDir::currentPath() + QStringLiteral("/modules/i18n/Test") << false;
    QTest::newRow("backslash") << QStringLiteral("..\\i18n\\Test") << false;
}

void TestLanguageStrings::languageNamingAPathCountsAsMissing()
{
    QFETCH(QString, language);
    QFETCH(bool, found);
    writeTestFile("[main]\ntotal=1\n0=a\n");
    // Each empty or path-like name must log "is not a file name", and ignoreMessage fails the row
    // if that warning never comes; a plain name with no file, such as Klingon, logs nothing.
    if (!found && !language.isEmpty() && language != QLatin1String("Klingon"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not a file name")));
    if (language.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not a file name")));
    QCOMPARE(LanguageStrings::read(QStringLiteral("main"), language), found ? QStringList{"a"} : QStringList{});
}

void TestLanguageStrings::otherReplacesDpiNoticeTexts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("notices");
    const QString initial = QStringLiteral("DPI Switch to");
    // Only eight notices exist, so the first eight of ten texts replace them. With five, notices 5
    // to 7 keep the initial text that init restored; with none, all eight keep it.
    QTest::newRow("ten texts") << 10 << QStringList{"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7"};
    QTest::newRow("five texts") << 5 << QStringList{"t0", "t1", "t2", "t3", "t4", initial, initial, initial};
    QTest::newRow("none") << 0 << QStringList(8, initial);
}

void TestLanguageStrings::otherReplacesDpiNoticeTexts()
{
    QFETCH(int, count);
    QFETCH(QStringList, notices);
    QByteArray file = "[other]\ntotal=" + QByteArray::number(count) + "\n";
    for (int i = 0; i < count; ++i)
        file += QByteArray::number(i) + "=t" + QByteArray::number(i) + "\n";
    writeTestFile(file);
    myQQuickView view;
    // getLangStrings still returns every text in the section, all ten in the first row, even
    // though only eight notices take them.
    QCOMPARE(view.getLangStrings(QStringLiteral("other"), QStringLiteral("Test")).size(), count);
    QCOMPARE(DpiNoticeTexts::all(), notices);
    // Other sections leave the notices alone.
    view.getLangStrings(QStringLiteral("main"), QStringLiteral("Test"));
    QCOMPARE(DpiNoticeTexts::all(), notices);
}

void TestLanguageStrings::installedFilesAreComplete_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("English");
    QTest::newRow("ChineseSimplified") << QStringLiteral("ChineseSimplified");
}

void TestLanguageStrings::installedFilesAreComplete()
{
    QFETCH(QString, language);
    QDir::setCurrent(QStringLiteral(QM_SOURCE_DIR));
    const auto back = qScopeGuard([this] { QDir::setCurrent(m_dir.path()); });
    // Opens the same file directly through the settings library, without the loader, so the stored
    // type of each value can be checked.
    const QSettings raw(QStringLiteral("modules/i18n/") + language + QStringLiteral(".ini"), QSettings::IniFormat);
    QCOMPARE(raw.status(), QSettings::NoError);
    QStringList english;
    for (const auto &[section, size] : sectionSizes()) {
        const QStringList texts = LanguageStrings::read(section, language);
        QCOMPARE(texts.size(), size);
        const QStringList reference = LanguageStrings::read(section, QStringLiteral("English"));
        for (int i = 0; i < size; ++i) {
            // Every text is a plain text (quoted where it needs it) and a
            // position the English file fills is filled in every language.
            QVERIFY2(raw.value(section + QLatin1Char('/') + QString::number(i)).typeId() == QMetaType::QString,
                     qPrintable(section + QLatin1Char('/') + QString::number(i)));
            QCOMPARE(texts.at(i).isEmpty(), reference.at(i).isEmpty());
        }
        if (section == QLatin1String("keyCode")) {
            // The 133 key names hold 132 distinct texts because the backslash appears twice.
            // Positions 45, 47 and 50 check that backslash, semicolon and comma survive the
            // quoting.
            QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 132); // "\" twice
            QCOMPARE(texts.at(45), QStringLiteral("\\"));
            QCOMPARE(texts.at(50), QStringLiteral(","));
            QCOMPARE(texts.at(47), QStringLiteral(";"));
        }
    }
}

// Uses the same language rows as installedFilesAreComplete.
void TestLanguageStrings::tableNamesEveryPosition_data()
{
    installedFilesAreComplete_data();
}

// Every position of every section of the installed files has a name in the
// scene's table, except the two sections the scene hands on whole: the key
// names (position i names key code i) and the tray's DPI notices.
void TestLanguageStrings::tableNamesEveryPosition()
{
    QFETCH(QString, language);
    QDir::setCurrent(QStringLiteral(QM_SOURCE_DIR));
    const auto back = qScopeGuard([this] { QDir::setCurrent(m_dir.path()); });
    QSettings raw(QStringLiteral("modules/i18n/") + language + QStringLiteral(".ini"), QSettings::IniFormat);
    QCOMPARE(raw.status(), QSettings::NoError);
    // The sorted sections in the file must equal the table's sections plus keyCode and other, so a
    // section found on only one side fails.
    QStringList fileSections = raw.childGroups();
    fileSections.sort();
    QStringList named{QStringLiteral("keyCode"), QStringLiteral("other")};
    for (const SceneTextSection &section : SceneTextTable::sections())
        named << QLatin1StringView(section.section);
    named.sort();
    QCOMPARE(fileSections, named);

    SceneTexts texts;
    for (const QString &sectionName : fileSections) {
        const int total = raw.value(sectionName + QStringLiteral("/total")).toInt();
        if (sectionName == QLatin1String("keyCode")) {
            // Key names are not in the table; position i names key code i, so the total must equal
            // the catalogue size.
            QCOMPARE(total, KeyCatalogue::kSize);
            continue;
        }
        if (sectionName == QLatin1String("other")) {
            QCOMPARE(total, int(DpiNoticeTexts::all().size()));
            continue;
        }
        const SceneTextSection *section = SceneTextTable::bySection(sectionName);
        QVERIFY(section);
        // Each table row names one file position, so the row count must equal the file's total.
        QCOMPARE(qsizetype(section->rows.size()), qsizetype(total));
        QVERIFY(texts.merge(sectionName, LanguageStrings::read(sectionName, language)));
        // Single names are unique and no single name is also a list's; each
        // name reads the text of its own position, a list its positions in
        // order.
        QSet<QString> singles, lists;
        // Counts the positions seen so far for each list name; the count is the index of that
        // position's item in the list and, after the loop, the list's expected length.
        QHash<QString, int> listItem;
        const QString sceneName = QLatin1StringView(section->name);
        const QStringList loaded = LanguageStrings::read(sectionName, language);
        for (int i = 0; i < total; ++i) {
            const SceneTextRow &row = section->rows[std::size_t(i)];
            const QString name = SceneTextTable::nameOf(row);
            QVERIFY2(!name.isEmpty(), qPrintable(sectionName + QLatin1Char('/') + QString::number(i)));
            // A position the language leaves empty falls back to the row's built-in English text,
            // as merge keeps it.
            const QString expected = loaded.at(i).isEmpty() ? QString::fromUtf8(row.english) : loaded.at(i);
            if (SceneTextTable::isListRow(row)) {
                QVERIFY2(!singles.contains(name), qPrintable(name));
                lists.insert(name);
                const QStringList list = texts.named(sceneName)->value(name).toStringList();
                // value() returns an empty string beyond the end of the list, so an item the list
                // lacks fails the comparison instead of reading out of range.
                QCOMPARE(list.value(listItem[name]++), expected);
            } else {
                QVERIFY2(!singles.contains(name) && !lists.contains(name), qPrintable(name));
                singles.insert(name);
                QCOMPARE(texts.text(sceneName, name), expected);
            }
        }
        for (auto it = listItem.cbegin(); it != listItem.cend(); ++it)
            QCOMPARE(texts.named(sceneName)->value(it.key()).toStringList().size(), it.value());
        // The page's named map may hold no name beyond the singles and lists the table gives.
        QCOMPARE(texts.named(sceneName)->keys().size(), singles.size() + lists.size());
    }
}

void TestLanguageStrings::mergeKeepsBuiltInTextsWhereMissing()
{
    SceneTexts texts;
    QCOMPARE(texts.text(QStringLiteral("main"), QStringLiteral("save")), QStringLiteral("Save"));
    // Short, empty and surplus texts: positions not supplied or supplied
    // empty keep the built-in text.
    QVERIFY(texts.merge(QStringLiteral("keyAssigment"), {QStringLiteral("K"), QString(), QStringLiteral("L")}));
    QCOMPARE(texts.text(QStringLiteral("keyAssignment"), QStringLiteral("key")), QStringLiteral("K"));
    QCOMPARE(texts.text(QStringLiteral("keyAssignment"), QStringLiteral("mouseFunction")),
             QStringLiteral("Mouse Function"));
    QCOMPARE(texts.text(QStringLiteral("keyAssignment"), QStringLiteral("leftKey")), QStringLiteral("L"));
    QCOMPARE(texts.named(QStringLiteral("keyAssignment"))->value(QStringLiteral("macroModes")).toStringList().size(), 3);
    // Seventy texts are more than main holds; the surplus is ignored and merge still succeeds.
    QStringList many(70, QStringLiteral("x"));
    QVERIFY(texts.merge(QStringLiteral("main"), many));
    QCOMPARE(texts.text(QStringLiteral("main"), QStringLiteral("save")), QStringLiteral("x"));
    QCOMPARE(texts.named(QStringLiteral("main"))->value(QStringLiteral("spare")).toStringList().size(), 3);
    // A later merge starts again from the built-in texts.
    QVERIFY(texts.merge(QStringLiteral("main"), {}));
    QCOMPARE(texts.text(QStringLiteral("main"), QStringLiteral("save")), QStringLiteral("Save"));
    // Sections the table does not hold change nothing.
    QVERIFY(!texts.merge(QStringLiteral("keyCode"), many));
    // merge knows sections only by their file names, so the scene name keyAssignment is rejected,
    // and "K" from the earlier merge stays.
    QVERIFY(!texts.merge(QStringLiteral("keyAssignment"), many));
    QCOMPARE(texts.text(QStringLiteral("keyAssignment"), QStringLiteral("key")), QStringLiteral("K"));
    // A list is no single text.
    QCOMPARE(texts.text(QStringLiteral("keyAssignment"), QStringLiteral("macroModes")), QString());
    QCOMPARE(texts.text(QStringLiteral("nothing"), QStringLiteral("key")), QString());
}

// Switching between the installed languages changes the named texts, and
// a binding of the scene that reads one follows.
void TestLanguageStrings::languageSwitchChangesNamedTexts()
{
    QDir::setCurrent(QStringLiteral(QM_SOURCE_DIR));
    const auto back = qScopeGuard([this] { QDir::setCurrent(m_dir.path()); });
    SceneTexts texts;
    QQmlEngine engine;
    // Exposes the table to QML; the component below reads each page's named texts as a property of
    // texts, by dot, by index into a list and by bracketed name.
    engine.rootContext()->setContextProperty(QStringLiteral("texts"), &texts);
    QQmlComponent component(&engine);
    component.setData("import QtQml\n"
                      "QtObject {\n"
                      "    property string save: texts.main.save\n"
                      "    property string mode: texts.keyAssignment.macroModes[2]\n"
                      "    property string effect: texts.lightControl[\"effectBreath\"]\n"
                      "}\n",
                      QUrl());
    // reader is declared after engine, so it is destroyed first, before the engine it was created
    // in.
    std::unique_ptr<QObject> reader(component.create());
    QVERIFY2(reader, qPrintable(component.errorString()));

    // Merges every section the table holds from the given language file, so each switch replaces
    // all named texts.
    const auto load = [&texts](const QString &language) {
        for (const QString &section : texts.sections())
            QVERIFY(texts.merge(section, LanguageStrings::read(section, language)));
    };
    struct Expected
    {
        QString language, save, mode, effect;
    };
    // English, then Chinese, then English again, so the last row checks that switching back
    // restores the English texts. The Chinese expectations are taken from the file itself:
    // keyAssigment position 20 is macroModes[2] and lightControl position 2 is effectBreath.
    const Expected rows[] = {
        {QStringLiteral("English"), QStringLiteral("Save"), QStringLiteral("Macro runs endless loop until button is released"),
         QStringLiteral("Breath")},
        {QStringLiteral("ChineseSimplified"), QStringLiteral("保存"),
         LanguageStrings::read(QStringLiteral("keyAssigment"), QStringLiteral("ChineseSimplified")).value(20),
         LanguageStrings::read(QStringLiteral("lightControl"), QStringLiteral("ChineseSimplified")).value(2)},
        {QStringLiteral("English"), QStringLiteral("Save"), QStringLiteral("Macro runs endless loop until button is released"),
         QStringLiteral("Breath")},
    };
    for (const Expected &row : rows) {
        load(row.language);
        // Without this check, an expectation that came back empty would match a binding that also
        // failed to find its text.
        QVERIFY(!row.mode.isEmpty() && !row.effect.isEmpty());
        QCOMPARE(texts.text(QStringLiteral("main"), QStringLiteral("save")), row.save);
        // The bound properties are read again after each load, so they pass only if the table
        // signals the change and the bindings update.
        QCOMPARE(reader->property("save").toString(), row.save);
        QCOMPARE(reader->property("mode").toString(), row.mode);
        QCOMPARE(reader->property("effect").toString(), row.effect);
    }
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestLanguageStrings)
#include "tst_language_strings.moc"
