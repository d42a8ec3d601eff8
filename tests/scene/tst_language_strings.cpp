// The language loader and the installed language files.
#include "device/dpi_notice_texts.h"
#include "store/language_strings.h"
#include "view/my_qquick_view.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Texts each page holds (its built-in list), by language section.
const QList<QPair<QString, int>> &sectionSizes()
{
    static const QList<QPair<QString, int>> sizes{
        {"main", 15}, {"keyMatrix", 5}, {"keyAssigment", 60}, {"dpiSetting", 5}, {"lightControl", 20},
        {"macroEditor", 20}, {"systemSetting", 15}, {"gunControl", 10}, {"profile", 20}, {"keyCode", 133},
        {"other", 8}};
    return sizes;
}

} // namespace

class TestLanguageStrings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { DpiNoticeTexts::reset(); }

    void readsSection_data();
    void readsSection();
    void languageNamingAPathCountsAsMissing_data();
    void languageNamingAPathCountsAsMissing();
    void otherReplacesDpiNoticeTexts_data();
    void otherReplacesDpiNoticeTexts();
    void installedFilesAreComplete_data();
    void installedFilesAreComplete();

private:
    void writeTestFile(const QByteArray &content);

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
    QDir::setCurrent(m_previous);
    DpiNoticeTexts::reset();
}

void TestLanguageStrings::writeTestFile(const QByteArray &content)
{
    QFile file(QStringLiteral("modules/i18n/Test.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

void TestLanguageStrings::readsSection_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("in key order, keys beyond total ignored")
        << QByteArray("[main]\ntotal=3\n2=c\n0=a\n1=b\n3=d\n") << "main" << QStringList{"a", "b", "c"};
    QTest::newRow("missing key gives an empty text")
        << QByteArray("[main]\ntotal=4\n0=a\n1=b\n2=c\n") << "main" << QStringList{"a", "b", "c", ""};
    QTest::newRow("UTF-8 texts intact")
        << QByteArray("[main]\ntotal=2\n0=\xe4\xbf\x9d\xe5\xad\x98\n1=\"\xe2\x96\xba\"\n") << "main"
        << QStringList{QStringLiteral("保存"), QStringLiteral("►")};
    QTest::newRow("quoted comma, semicolon and backslash")
        << QByteArray("[main]\ntotal=3\n0=\"a, b\"\n1=\";\"\n2=\"\\\\\"\n") << "main" << QStringList{"a, b", ";", "\\"};
    QTest::newRow("unquoted list is joined again")
        << QByteArray("[main]\ntotal=1\n0=a, b\n") << "main" << QStringList{"a, b"};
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
            QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 131); // "\" and "Intl2" twice
            QCOMPARE(texts.at(45), QStringLiteral("\\"));
            QCOMPARE(texts.at(50), QStringLiteral(","));
            QCOMPARE(texts.at(47), QStringLiteral(";"));
        }
    }
}

QTEST_MAIN(TestLanguageStrings)
#include "tst_language_strings.moc"
