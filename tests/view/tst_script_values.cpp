// Values the scene hands to the view's data slots as script arrays reach the
// setting files as plain lists of texts and read back as such; a script
// value that reaches the store itself is refused with a warning and the key
// keeps its value (the settings library would stream it into the file as an
// opaque blob that reads back as nothing).

#include "../store/data_tree_fixture.h"

#include "my_qquick_view.h"
#include "store/config_store.h"
#include "store/recoil_store.h"

#include <QJSEngine>
#include <QJSValue>

#include <memory>

namespace {

// Paths of the global and profile setting files inside the data tree. tree.bytes() reads the files
// by these names.
const QString kGlobal = QStringLiteral("modules/setting/apConfig.bin");
const QString kProfile = QStringLiteral("modules/setting/p1.bin");

} // namespace

class TestScriptValues : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void viewStoresPlainValues_data();
    void viewStoresPlainValues();
    void storeRefusesScriptValues_data();
    void storeRefusesScriptValues();
    void gunRecords();

private:
    // Wraps the evaluated value as a QVariant holding a QJSValue, the form in which the scene
    // passes script values. script("[4]") is not a QVariantList.
    QVariant script(const QString &program) { return QVariant::fromValue(m_engine.evaluate(program)); }
    QJSEngine m_engine;
};

void TestScriptValues::init()
{
    // Any warning that mentions QJSValue fails the current test, so no script value may reach a
    // log unconverted.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QJSValue")));
}

void TestScriptValues::viewStoresPlainValues_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("line");       // as the file holds it
    QTest::addColumn<QStringList>("readBack");  // through the view's getters
    QTest::newRow("gun slots: array of texts") << "setGlobalData" << "mouse/selectGun" << script("['0', '1', '2']")
                                               << kGlobal << QByteArray("selectGun=0, 1, 2\n") << QStringList{"0", "1", "2"};
    QTest::newRow("profile: array of numbers") << "setData" << "mouse/dpiValueArray" << script("[400, 800, 1600]")
                                               << kProfile << QByteArray("dpiValueArray=400, 800, 1600\n")
                                               << QStringList{"400", "800", "1600"};
    QTest::newRow("profile: array of one item") << "setData" << "mouse/currentDpiCount" << script("[4]") << kProfile
                                                << QByteArray("currentDpiCount=4\n") << QStringList{"4"};
    QTest::newRow("profile: plain number") << "setData" << "mouse/reportRate" << QVariant(2) << kProfile
                                           << QByteArray("reportRate=2\n") << QStringList{"2"};
    QTest::newRow("list holding script values") << "setDataList" << "mouse/lightValue"
                                                << QVariant(QVariantList{script("5"), script("'1'"), script("4")})
                                                << kProfile << QByteArray("lightValue=5, 1, 4\n")
                                                << QStringList{"5", "1", "4"};
}

void TestScriptValues::viewStoresPlainValues()
{
    QFETCH(QString, slot);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, file);
    QFETCH(QByteArray, line);
    QFETCH(QStringList, readBack);
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    auto view = std::make_unique<myQQuickView>();
    QVariant read;
    if (slot == QLatin1String("setGlobalData")) {
        view->setGlobalData(key, value);
        read = view->getGlobalData(key);
    } else if (slot == QLatin1String("setData")) {
        view->setData(key, value);
        read = view->getData(key);
    } else {
        view->setDataList(key, value.toList());
        read = view->getData(key);
    }
    // A single-item value reads back as one string rather than a list, so it is compared as a
    // one-item list.
    QCOMPARE(readBack.size() == 1 ? QStringList{read.toString()} : read.toStringList(), readBack);

    view.reset(); // writes the files
    // The expected line is searched for in the written file, and the whole file is printed on
    // failure.
    QVERIFY2(tree.bytes(file).contains(line), tree.bytes(file).constData());
}

void TestScriptValues::storeRefusesScriptValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("script array") << script("['5', '4', '3']");
    QTest::newRow("list holding a script array") << QVariant(QVariantList{script("['5']"), QStringLiteral("4")});
}

void TestScriptValues::storeRefusesScriptValues()
{
    QFETCH(QVariant, value);
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    const QString key = QStringLiteral("mouse/selectGun");
    {
        ConfigStore store;
        store.setGlobalData(key, QStringList{"1", "2", "3"});
        // The plain list is written first, then the script value is refused with the matched
        // warning and the key keeps the plain list in memory.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Setting mouse/selectGun of .*apConfig.bin "
                                                                             "not written: .* has no stored form")));
        store.setGlobalData(key, value);
        QCOMPARE(store.getGlobalData(key), QVariant(QStringList{"1", "2", "3"}));
    }
    // After the store goes out of scope, the file still holds the earlier list.
    QVERIFY(tree.bytes(kGlobal).contains("selectGun=1, 2, 3\n"));
}

// A gun record from the scene may carry script values: the view stores their
// plain form; the recoil store itself refuses a record it cannot write.
void TestScriptValues::gunRecords()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    const QString gunFile = QStringLiteral("modules/gun/gunData.bin");
    {
        myQQuickView view;
        // The record mixes script values with plain texts and numbers. The RecoilStore read must
        // give back every field as text, e.g. 0 as "0".
        view.mouseSaveGundata(4, {script("'UNP9'"), QStringLiteral("L-Click"), script("9"), 0, script("12"), 3});
        QCOMPARE(RecoilStore(gunFile).record(QStringLiteral("4")), QVariantList({"UNP9", "L-Click", "9", "0", "12", "3"}));
    }
    const QByteArray saved = tree.bytes(gunFile);
    QVERIFY2(saved.contains("4=UNP9, L-Click, 9, 0, 12, 3\n"), saved.constData());

    // A store opened directly on the file refuses a record with a script array, both as a new
    // record and through modify with its number in front. Both must return false and log the
    // warning.
    RecoilStore store(gunFile);
    const QVariantList record{script("['AKM']"), QStringLiteral("L-Click"), 10, 0, 10, 0};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Recoil record 1 not written")));
    QVERIFY(!store.save(QStringLiteral("1"), record));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Recoil record 1 not written")));
    QVERIFY(!store.modify(1, QVariantList{QStringLiteral("1")} + record.mid(1) + QVariantList{script("'2'")}));
    // Neither refused call may touch the file: its bytes equal those saved by the view above.
    QCOMPARE(tree.bytes(gunFile), saved);
}

QTEST_MAIN(TestScriptValues)
#include "tst_script_values.moc"
