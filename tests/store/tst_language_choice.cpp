// The language the program shows: a stored language wins, with none stored
// the locale chooses and the choice is kept in the global configuration.
#include "store/config_store.h"
#include "store/language_choice.h"

#include "data_tree_fixture.h"

#include <QSettings>
#include <QtTest>

// Runs LanguageChoice's pure rules, its reading of the locale from the environment, and its
// settling of the choice into the data tree's global configuration.
class TestLanguageChoice : public QObject
{
    Q_OBJECT

private slots:
    void choose_data();
    void choose();
    void systemLocaleFollowsMessageVariables_data();
    void systemLocaleFollowsMessageVariables();
    void shippedConfigurationCarriesNoLanguage();
    void settleStoresTheLocaleChoiceOnce_data();
    void settleStoresTheLocaleChoiceOnce();
};

void TestLanguageChoice::choose_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    const QString zh = QStringLiteral("ChineseSimplified");
    const QString en = QStringLiteral("English");
    // Rows with nothing stored show the locale rule: a name that starts with "zh" gives
    // ChineseSimplified, and anything else gives English, including C, POSIX, an empty locale and
    // "en_ZH", where "zh" is not at the start.
    QTest::newRow("Chinese locale") << QString() << "zh_CN.UTF-8" << zh;
    QTest::newRow("Taiwan locale") << QString() << "zh_TW" << zh;
    QTest::newRow("bare zh") << QString() << "zh" << zh;
    QTest::newRow("English locale") << QString() << "en_US.UTF-8" << en;
    QTest::newRow("German locale") << QString() << "de_DE.UTF-8" << en;
    QTest::newRow("C locale") << QString() << "C" << en;
    QTest::newRow("POSIX locale") << QString() << "POSIX" << en;
    QTest::newRow("no locale") << QString() << QString() << en;
    QTest::newRow("zh not at the start") << QString() << "en_ZH" << en;
    // A stored value of spaces counts as nothing stored, so the locale decides.
    QTest::newRow("blank stored value") << "  " << "zh_CN" << zh;
    // Any stored value that is not blank wins over the locale, even one such as "Klingon" that
    // names no known language; it is returned unchanged.
    QTest::newRow("stored English wins over zh") << "English" << "zh_CN.UTF-8" << en;
    QTest::newRow("stored Chinese wins over en") << "ChineseSimplified" << "en_US" << zh;
    QTest::newRow("stored other language kept") << "Klingon" << "en_US" << "Klingon";
}

void TestLanguageChoice::choose()
{
    QFETCH(QString, stored);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    QCOMPARE(LanguageChoice::choose(stored, locale), expected);
}

void TestLanguageChoice::systemLocaleFollowsMessageVariables_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("expected");

    // An empty value in a row means the variable is unset, not set to an empty string. The rows
    // show the order LC_ALL, then LC_MESSAGES, then LANG.
    QTest::newRow("LANG only") << QString() << QString() << "zh_CN.UTF-8" << "zh_CN.UTF-8";
    QTest::newRow("LC_MESSAGES over LANG") << QString() << "zh_CN.UTF-8" << "en_US.UTF-8" << "zh_CN.UTF-8";
    QTest::newRow("LC_ALL over the others") << "en_GB.UTF-8" << "zh_CN.UTF-8" << "zh_CN.UTF-8" << "en_GB.UTF-8";
}

void TestLanguageChoice::systemLocaleFollowsMessageVariables()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QString, expected);

    const char *names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    const QString values[] = {lcAll, lcMessages, lang};
    QByteArray saved[3];
    bool wasSet[3];
    // Whether each variable was set is kept apart from its value, so a variable that was unset is
    // unset again rather than left set to an empty string.
    for (int i = 0; i < 3; ++i) {
        wasSet[i] = qEnvironmentVariableIsSet(names[i]);
        saved[i] = qgetenv(names[i]);
        if (values[i].isEmpty())
            qunsetenv(names[i]);
        else
            qputenv(names[i], values[i].toUtf8());
    }
    // The result is compared only after the environment is restored, because a failing QCOMPARE
    // returns at once and would otherwise leave the test's variables in place.
    const QString found = LanguageChoice::systemLocaleName();
    for (int i = 0; i < 3; ++i) {
        if (wasSet[i])
            qputenv(names[i], saved[i]);
        else
            qunsetenv(names[i]);
    }
    QCOMPARE(found, expected);
}

// Both shipped global files leave the choice to the locale.
void TestLanguageChoice::shippedConfigurationCarriesNoLanguage()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    // Each file must still hold common/deviceCount, so a missing or empty file cannot pass the
    // check for no language.
    for (const char *name : {"apConfig.bin", "apConfigD.bin"}) {
        const QSettings file(tree.path(DataTreeFixture::setting(QString::fromLatin1(name))), QSettings::IniFormat);
        QVERIFY2(file.contains(QStringLiteral("common/deviceCount")), name);
        QVERIFY2(!file.contains(QStringLiteral("common/language")), name);
    }
}

void TestLanguageChoice::settleStoresTheLocaleChoiceOnce_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("firstLocale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing stored, Chinese desktop") << QString() << "zh_CN.UTF-8" << "ChineseSimplified";
    QTest::newRow("nothing stored, English desktop") << QString() << "en_US.UTF-8" << "English";
    QTest::newRow("English stored, Chinese desktop") << "English" << "zh_CN.UTF-8" << "English";
}

// The first start stores the locale's language; a later start on another
// locale keeps it.
void TestLanguageChoice::settleStoresTheLocaleChoiceOnce()
{
    QFETCH(QString, stored);
    QFETCH(QString, firstLocale);
    QFETCH(QString, expected);

    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    // The QSettings object is confined to this block, so it is destroyed before any store opens
    // the file.
    if (!stored.isEmpty()) {
        QSettings file(tree.path(DataTreeFixture::setting(QStringLiteral("apConfig.bin"))), QSettings::IniFormat);
        file.setValue(QStringLiteral("common/language"), stored);
    }

    const QByteArray savedAll = qgetenv("LC_ALL");
    const bool hadAll = qEnvironmentVariableIsSet("LC_ALL");
    // The guard restores LC_ALL on every exit, including an early return from a failed QCOMPARE.
    const auto restore = qScopeGuard([&] {
        if (hadAll)
            qputenv("LC_ALL", savedAll);
        else
            qunsetenv("LC_ALL");
    });

    // LC_ALL is set because it overrides LC_MESSAGES and LANG, as the previous test shows.
    qputenv("LC_ALL", firstLocale.toUtf8());
    {
        // Each start uses a store of its own, and that store is ended before the next start
        // begins.
        ConfigStore store;
        QCOMPARE(LanguageChoice::settle(store), expected);
    }
    // The second start runs on the opposite locale. For "zh_CN.UTF-8" it runs on "en_US.UTF-8",
    // and for "en_US.UTF-8" it runs on "zh_CN.UTF-8". Only a value stored by the first start can
    // keep the result the same.
    const QString other = firstLocale.startsWith(QLatin1String("zh")) ? QStringLiteral("en_US.UTF-8")
                                                                      : QStringLiteral("zh_CN.UTF-8");
    qputenv("LC_ALL", other.toUtf8());
    {
        ConfigStore store;
        QCOMPARE(LanguageChoice::settle(store), expected);
    }
    // Reads the file directly, without a store, to prove the choice was written to apConfig.bin.
    const QSettings file(tree.path(DataTreeFixture::setting(QStringLiteral("apConfig.bin"))), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("common/language")).toString(), expected);
}

QTEST_GUILESS_MAIN(TestLanguageChoice)
#include "tst_language_choice.moc"
