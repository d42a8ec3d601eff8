// Data access of the configuration store: value shapes on disk and back,
// factory reads, damaged files, X/Y sensitivity and the global reset.
#include "data_tree_fixture.h"

#include "store/config_store.h"

#include <QtTest>

#include <memory>

// Every test slot builds its own DataTreeFixture, so no slot sees another's writes.
class TestConfigStore : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void missingKeyReadsUndefined();
    void recoveryReadsFactoryProfile();
    void damagedFileReadsDefaults_data();
    void damagedFileReadsDefaults();
    void xySensitivity();
    void currentProfileOutOfRangeIsIgnored_data();
    void currentProfileOutOfRangeIsIgnored();
    void resetApconfigRestoresFactoryFile();
    void resetApconfigWithoutFactoryCopyChangesNothing();
};

void TestConfigStore::roundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<bool>("asList");
    // The exact whole line the profile's file must contain after the write.
    QTest::addColumn<QByteArray>("line");        // the line the file holds
    QTest::addColumn<QVariant>("expectedData");   // getData
    QTest::addColumn<QVariantList>("expectedList"); // getDataList

    const QVariantList eight{500, 1000, 1500, 2000, 3000, 4000, 5000, 6000};
    const QStringList eightTexts{"500", "1000", "1500", "2000", "3000", "4000", "5000", "6000"};
    QVariantList eightAsTexts;
    for (const QString &t : eightTexts)
        eightAsTexts << t;

    // Numbers and bools read back as text, 9 as "9" and true as "true"; a single value gives an
    // empty getDataList.
    QTest::newRow("number") << "mouse/scrollRate" << QVariant(9) << false << QByteArray("scrollRate=9")
                            << QVariant(QStringLiteral("9")) << QVariantList{};
    QTest::newRow("bool") << "mouse/flag" << QVariant(true) << false << QByteArray("flag=true")
                          << QVariant(QStringLiteral("true")) << QVariantList{};
    QTest::newRow("text") << "mouseMacroKey/3" << QVariant(QStringLiteral("Macro_0")) << false
                          << QByteArray("3=Macro_0") << QVariant(QStringLiteral("Macro_0")) << QVariantList{};
    // The comma and semicolon make the file quote the text, so it reads back as one text rather
    // than a list.
    QTest::newRow("text with separators") << "mouseMacroKey/4" << QVariant(QStringLiteral("a, b; c")) << false
                                          << QByteArray("4=\"a, b; c\"") << QVariant(QStringLiteral("a, b; c"))
                                          << QVariantList{};
    // A list of eight is stored comma-separated; getData then answers the QStringList of texts and
    // getDataList the same items as QVariant texts.
    QTest::newRow("list of 8") << "mouse/dpiValueArray" << QVariant(eight) << true
                               << QByteArray("dpiValueArray=500, 1000, 1500, 2000, 3000, 4000, 5000, 6000")
                               << QVariant(eightTexts) << eightAsTexts;
    // A one-item list is stored like a single value, "lightValue=5", so it reads back as the text
    // "5" and getDataList finds no list.
    QTest::newRow("list of 1 reads as its text") << "mouse/lightValue" << QVariant(QVariantList{5}) << true
                                                 << QByteArray("lightValue=5") << QVariant(QStringLiteral("5"))
                                                 << QVariantList{};
    // A plain text in a key that usually holds a list stays a single text.
    QTest::newRow("single text where a list is expected")
        << "mouse/colorValue" << QVariant(QStringLiteral("solo")) << false << QByteArray("colorValue=solo")
        << QVariant(QStringLiteral("solo")) << QVariantList{};
}

// Values read the same right after the write and from the file after a
// restart, and the file holds the documented text; only the current
// profile's file changes.
void TestConfigStore::roundTrip()
{
    QFETCH(QString, key);
    QFETCH(QVariant, written);
    QFETCH(bool, asList);
    QFETCH(QByteArray, line);
    QFETCH(QVariant, expectedData);
    QFETCH(QVariantList, expectedList);

    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    // Snapshot of the setting folder before the write, compared at the end with p4.bin left out of
    // both.
    auto before = tree.settingSnapshot();
    {
        ConfigStore store;
        // Profile 3 lands in p4.bin: profile numbers count from 0 while the file names count from
        // 1.
        store.setCurrentProfile(3);
        if (asList)
            store.setDataList(key, written.toList());
        else
            store.setData(key, written);
        // Read first from the store that wrote, then below from a new store that has only what
        // reached the file.
        QCOMPARE(store.getData(key, false), expectedData);
        QCOMPARE(store.getDataList(key, false), expectedList);
    }
    const QByteArray p4 = tree.bytes(DataTreeFixture::setting("p4.bin"));
    // Splitting on newlines means the row's line must appear whole; on failure the file's text is
    // shown.
    QVERIFY2(p4.split('\n').contains(line), p4.constData());

    // Made after the first store is destroyed, so it reads the file and nothing pending.
    ConfigStore reopened;
    reopened.setCurrentProfile(3);
    QCOMPARE(reopened.getData(key, false), expectedData);
    QCOMPARE(reopened.getDataList(key, false), expectedList);

    // With p4.bin removed from both, every other setting file must be unchanged.
    auto after = tree.settingSnapshot();
    after.remove("p4.bin");
    before.remove("p4.bin");
    QCOMPARE(after, before);
}

void TestConfigStore::missingKeyReadsUndefined()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    ConfigStore store;
    // Missing from the profile and also with the second argument true, which reads the factory
    // profile as the next test shows.
    QVERIFY(!store.getData("mouse/neverWritten", false).isValid());
    QVERIFY(!store.getData("mouse/neverWritten", true).isValid());
    QVERIFY(store.getDataList("mouse/neverWritten", false).isEmpty());
    QVERIFY(!store.getGlobalData("common/neverWritten").isValid());
}

void TestConfigStore::recoveryReadsFactoryProfile()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    // The factory profile pD.bin is edited so its values differ from every user profile:
    // reportRate 3 becomes 1 and lightValue 0, 2, 4 becomes 3, 1, 1.
    QByteArray factory = tree.bytes(DataTreeFixture::setting("pD.bin"));
    factory.replace("reportRate=3", "reportRate=1").replace("lightValue=0, 2, 4", "lightValue=3, 1, 1");
    tree.write(DataTreeFixture::setting("pD.bin"), factory);

    ConfigStore store;
    // Profiles 0, 5 and 9 cover both ends and the middle of 0 to 9; after writing 2, true still
    // reads the factory 1 and false the new 2.
    for (int profile : {0, 5, 9}) {
        store.setCurrentProfile(profile);
        store.setData("mouse/reportRate", 2);
        QCOMPARE(store.getData("mouse/reportRate", true), QVariant("1"));
        QCOMPARE(store.getData("mouse/reportRate", false), QVariant("2"));
        QCOMPARE(store.getDataList("mouse/lightValue", true), (QVariantList{"3", "1", "1"}));
        QCOMPARE(store.getDataList("mouse/lightValue", false), (QVariantList{"0", "2", "4"}));
    }
}

void TestConfigStore::damagedFileReadsDefaults_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // "<delete>" removes the file

    // 300 bytes from a fixed formula, so the garbage is the same in every run.
    QByteArray binary(300, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 151 + 7) % 256);
    const QByteArray foreign("{\"profile\": [1, 2, 3]}\nThis is not a settings file.\n");
    // Stops inside the colorValue list with no final newline; XYSensitive 0 is 7 so a kept value
    // can be told from the default.
    const QByteArray truncatedProfile("[XYSensitive]\n0=7\n1=7\n\n[mouse]\ncolorValue=255, 0, 0, 0, 25");
    // The \xe9 bytes are Latin-1 and not valid UTF-8 where they stand.
    const QByteArray latin1("[mouseMacroKey]\n0=Makro \xe9\n\n[common]\nname=Souris \xe9\n");
    const QByteArray truncatedGlobal("[common]\ndeviceCount=2\nlanguage=English\nname=MARV");

    // The six shared kinds of damage run on a profile file and on the global file.
    for (const char *file : {"p1.bin", "apConfig.bin"}) {
        const QByteArray prefix = QByteArray(file) + ": ";
        QTest::newRow(prefix + "empty") << file << QByteArray();
        QTest::newRow(prefix + "blank lines") << file << QByteArray("\n\n  \n");
        QTest::newRow(prefix + "binary garbage") << file << binary;
        QTest::newRow(prefix + "foreign text") << file << foreign;
        QTest::newRow(prefix + "not UTF-8") << file << latin1;
        // "<delete>" is a marker turned into removing the file instead of writing it.
        QTest::newRow(prefix + "missing") << file << QByteArray("<delete>");
    }
    // The truncated and malformed rows differ per file because each uses keys of its own groups.
    QTest::newRow("p1.bin: truncated") << "p1.bin" << truncatedProfile;
    QTest::newRow("p1.bin: malformed") << "p1.bin" << QByteArray("[XYSensitive]\n0=7\n1=7\nstray words\n");
    QTest::newRow("apConfig.bin: malformed") << "apConfig.bin" << QByteArray("[common]\nurl=x\nstray words\n");
    QTest::newRow("apConfig.bin: truncated") << "apConfig.bin" << truncatedGlobal;
}

// A damaged file gives one warning naming it, reads the factory values for
// what it lacks (keeping what it holds), and the first write makes it a
// whole file that reads the same after a restart, without a warning.
void TestConfigStore::damagedFileReadsDefaults()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);

    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    // Both factory files are edited first so a value taken from them can be told from the shipped
    // one: reportRate 1, isGun false, keyCount 6.
    QByteArray factory = tree.bytes(DataTreeFixture::setting("pD.bin"));
    factory.replace("reportRate=3", "reportRate=1");
    tree.write(DataTreeFixture::setting("pD.bin"), factory);
    QByteArray factoryGlobal = tree.bytes(DataTreeFixture::setting("apConfigD.bin"));
    factoryGlobal.replace("isGun=true", "isGun=false").replace("keyCount=8", "keyCount=6");
    tree.write(DataTreeFixture::setting("apConfigD.bin"), factoryGlobal);

    if (content == "<delete>")
        QVERIFY(QFile::remove(tree.path(DataTreeFixture::setting(file))));
    else
        tree.write(DataTreeFixture::setting(file), content);

    const bool isProfile = file == "p1.bin";
    // One warning starting with the file's path is absorbed; failOnWarning then fails the test on
    // any other warning, including a second one from the reopened store.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Setting file \\./modules/setting/" + QRegularExpression::escape(file)));
    QTest::failOnWarning(QRegularExpression(".*"));
    {
        ConfigStore store;
        if (isProfile) {
            // No damaged p1.bin row holds reportRate, so the edited factory 1 is read, and
            // dpiValueArray keeps its eight factory items.
            QCOMPARE(store.getData("mouse/reportRate", false), QVariant("1"));
            QCOMPARE(store.getDataList("mouse/dpiValueArray", false).size(), 8);
            const QString x = store.getXYSensitive(0).toString();
            // Only the truncated and malformed rows start with XYSensitive 0=7, which is kept;
            // every other row reads 4.
            QCOMPARE(x, content.startsWith("[XYSensitive]\n0=7") ? QString("7") : QString("4"));
            // This write is what makes the damaged file whole again.
            store.setData("mouse/scrollRate", 12);
        } else {
            // isGun and keyCount come from the edited factory file; deviceCount 2 is also what the
            // truncated row holds.
            QCOMPARE(store.isGun(), false);
            QCOMPARE(store.getGlobalData("mouse/keyCount"), QVariant("6"));
            QCOMPARE(store.getGlobalData("common/deviceCount"), QVariant("2"));
            store.setGlobalData("mouse/profileNo", 3);
        }
    }
    ConfigStore reopened; // no further warning: the file is whole again
    if (isProfile) {
        QCOMPARE(reopened.getData("mouse/reportRate", false), QVariant("1"));
        QCOMPARE(reopened.getData("mouse/scrollRate", false), QVariant("12"));
        // All 24 colorValue items read back after the rewrite, even for the truncated row that
        // held only five.
        QCOMPARE(reopened.getDataList("mouse/colorValue", false).size(), 24);
    } else {
        QCOMPARE(reopened.getGlobalData("mouse/keyCount"), QVariant("6"));
        QCOMPARE(reopened.getGlobalData("mouse/profileNo"), QVariant("3"));
        // A device key no damaged global row held is present after the rewrite, taken from the
        // factory file.
        QCOMPARE(reopened.getGlobalData("0/vid"), QVariant("FFF0"));
    }
}

void TestConfigStore::xySensitivity()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    // The XYSensitive section is cut out and the same text written to p3.bin and p2.bin, so
    // profiles 2 and 1 both lack it.
    QByteArray bare = tree.bytes(DataTreeFixture::setting("p3.bin"));
    bare.replace("[XYSensitive]\n0=4\n1=4\n", "");
    QVERIFY(!bare.contains("XYSensitive"));
    tree.write(DataTreeFixture::setting("p3.bin"), bare);
    tree.write(DataTreeFixture::setting("p2.bin"), bare);

    {
        ConfigStore store;
        store.setCurrentProfile(2);
        // Without the section both axes read the int 4, a default rather than file text, while a
        // written value reads back as the text "7".
        QCOMPARE(store.getXYSensitive(0), QVariant(4));
        QCOMPARE(store.getXYSensitive(1), QVariant(4));
        store.setXYSensitive(1, 7);
        QCOMPARE(store.getXYSensitive(1), QVariant("7"));
        QCOMPARE(store.getXYSensitive(0), QVariant(4));
        // Profile 1 still reads 4: the write reached profile 2 alone.
        store.setCurrentProfile(1);
        QCOMPARE(store.getXYSensitive(1), QVariant(4));
    }
    // On disk the new section holds only key 1, and p2.bin stays byte for byte as written.
    QVERIFY(tree.bytes(DataTreeFixture::setting("p3.bin")).contains("[XYSensitive]\n1=7\n"));
    QCOMPARE(tree.bytes(DataTreeFixture::setting("p2.bin")), bare);
}

void TestConfigStore::currentProfileOutOfRangeIsIgnored_data()
{
    QTest::addColumn<int>("profile");
    // Just below and just above 0 to 9, and the most negative int.
    QTest::newRow("-1") << -1;
    QTest::newRow("10") << 10;
    QTest::newRow("INT_MIN") << std::numeric_limits<int>::min();
}

void TestConfigStore::currentProfileOutOfRangeIsIgnored()
{
    QFETCH(int, profile);
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    const auto before = tree.settingSnapshot();
    {
        ConfigStore store;
        store.setCurrentProfile(4);
        // The rejected number is reported as a debug message matching this pattern.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("setCurrentProfile.*not 0 to 9"));
        store.setCurrentProfile(profile);
        // The current profile stays 4 and still reads its data, and there is no store for the bad
        // index.
        QCOMPARE(store.currentProfile(), 4);
        QVERIFY(store.getData("mouse/reportRate", false).isValid());
        QCOMPARE(store.profileStore(profile), nullptr);
    }
    // No file in the setting folder changed.
    QCOMPARE(tree.settingSnapshot(), before);
}

void TestConfigStore::resetApconfigRestoresFactoryFile()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    QByteArray changed = tree.bytes(DataTreeFixture::setting("apConfig.bin"));
    // The installed global file is changed so isGun and icType differ from the factory copy.
    changed.replace("isGun=true", "isGun=false").replace("icType=553", "icType=560");
    tree.write(DataTreeFixture::setting("apConfig.bin"), changed);
    {
        ConfigStore store;
        QCOMPARE(store.isGun(), false);
        store.setGlobalData("common/name", "Renamed"); // pending, must not survive the reset
        store.resetApconfig();
        QCOMPARE(store.getGlobalData("common/name"), QVariant("MARVANT QUILLA MOUSE K714"));
        QCOMPARE(store.getGlobalData("mouse/isGun"), QVariant("true"));
        // isGun keeps what was read at construction, though getGlobalData already shows the
        // restored true; icType likewise still answers 560.
        QCOMPARE(store.isGun(), false); // cached at construction
        QCOMPARE(store.icType(), QString("560"));
    }
    // After the store is gone the installed file equals the factory file byte for byte, so the
    // pending name never reached it.
    QCOMPARE(tree.bytes(DataTreeFixture::setting("apConfig.bin")),
             tree.bytes(DataTreeFixture::setting("apConfigD.bin")));
}

void TestConfigStore::resetApconfigWithoutFactoryCopyChangesNothing()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    ConfigStore store;
    store.setGlobalData("mouse/profileNo", 2);
    // The factory file is removed after the store is built, so the reset has nothing to copy and
    // warns that it cannot read it.
    QVERIFY(QFile::remove(tree.path(DataTreeFixture::setting("apConfigD.bin"))));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot read .*apConfigD.bin"));
    store.resetApconfig();
    // The pending profileNo 2 survives the failed reset and syncAll then writes it.
    QCOMPARE(store.getGlobalData("mouse/profileNo"), QVariant("2"));
    QCOMPARE(store.getGlobalData("common/deviceCount"), QVariant("2"));
    QVERIFY(store.syncAll());
    QVERIFY(tree.bytes(DataTreeFixture::setting("apConfig.bin")).contains("profileNo=2\n"));
}

QTEST_GUILESS_MAIN(TestConfigStore)
#include "tst_config_store.moc"
