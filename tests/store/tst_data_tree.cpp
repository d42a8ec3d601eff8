// The shipped data tree is complete and valid: every file the program opens
// exists, is sound INI text and holds every key in the shape its readers
// expect; the tray icon is a real icon.
#include "store/settings_file_check.h"
#include "store/store_paths.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtEndian>
#include <QtTest>

// Reads the source tree named by QM_TEST_DATA in place; every check only reads.
class TestDataTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void profileFile_data();
    void profileFile();
    void globalFile_data();
    void globalFile();
    void otherFiles();
    void trayIcon();

private:
    // Paths are relative to the modules/ folder, for example "setting/p1.bin".
    QString file(const QString &relative) const { return m_root.filePath(relative); }
    QDir m_root;
};

namespace {

// The number of items a key holds: a list's size, 1 for a single value.
int itemCount(const QVariant &value)
{
    // QSettings reads a comma-separated value as a QStringList, so "500, 1000" counts 2; any other
    // valid value counts 1 and a missing key 0.
    if (value.typeId() == QMetaType::QStringList)
        return int(value.toStringList().size());
    return value.isValid() ? 1 : 0;
}

bool allInts(const QVariant &value, int low, int high)
{
    // A single value is checked as a one-item list; a missing key gives "", which fails toInt,
    // while an empty list passes.
    const QStringList items = value.typeId() == QMetaType::QStringList ? value.toStringList()
                                                                        : QStringList{value.toString()};
    for (const QString &item : items) {
        bool ok = false;
        const int n = item.toInt(&ok);
        if (!ok || n < low || n > high)
            return false;
    }
    return true;
}

} // namespace

void TestDataTree::initTestCase()
{
    const QString source = qEnvironmentVariable("QM_TEST_DATA");
    // Without the source folder every later path would be wrong, so the case stops here.
    QVERIFY2(!source.isEmpty(), "QM_TEST_DATA (the source modules/ folder) is not set");
    m_root = QDir(source);
}

void TestDataTree::profileFile_data()
{
    QTest::addColumn<QString>("name");
    // pD.bin and p1.bin to p10.bin all go through the same checks.
    QTest::newRow("pD.bin") << "setting/pD.bin";
    for (int n = 1; n <= 10; ++n)
        QTest::newRow(qPrintable(QString("p%1.bin").arg(n))) << QString("setting/p%1.bin").arg(n);
}

void TestDataTree::profileFile()
{
    QFETCH(QString, name);
    // The program's own outline check must call the file Sound and isProfileText must accept the
    // raw bytes before QSettings parses it.
    QCOMPARE(outlineSettingsFile(file(name), StorePaths::profileGroups()).health, FileHealth::Sound);
    QFile raw(file(name));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(isProfileText(raw.readAll()));

    const QSettings profile(file(name), QSettings::IniFormat);
    QCOMPARE(profile.status(), QSettings::NoError);
    // Each row is a key, its item count and the inclusive range; for example dpiValueArray needs
    // exactly 8 ints from 50 to 26000.
    const struct { const char *key; int items, low, high; } numbers[] = {
        {"mouse/reportRate", 1, 0, 3},     {"mouse/dpiCount", 1, 1, 8},     {"mouse/currentDpiCount", 1, 1, 8},
        {"mouse/dpiValueArray", 8, 50, 26000}, {"mouse/lightValue", 3, 0, 15}, {"mouse/colorValue", 24, 0, 255},
        {"mouse/mouseRate", 1, 3, 337},    {"mouse/doubleRate", 1, 3, 337}, {"mouse/scrollRate", 1, 1, 1000},
        {"XYSensitive/0", 1, 0, 9},        {"XYSensitive/1", 1, 0, 9},
    };
    for (const auto &n : numbers) {
        const QVariant value = profile.value(n.key);
        QVERIFY2(itemCount(value) == n.items && allInts(value, n.low, n.high), n.key);
    }
    // Keys 0 to 15 in both matrix groups need four ints from 0 to 255 each, and each needs a macro
    // key entry.
    for (int k = 0; k < 16; ++k) {
        for (const QString group : {"mouseKeyMatrix/", "mouseFwKeyMatrix/"}) {
            const QVariant value = profile.value(group + QString::number(k));
            QVERIFY2(itemCount(value) == 4 && allInts(value, 0, 255), qPrintable(group + QString::number(k)));
        }
        QVERIFY(profile.contains("mouseMacroKey/" + QString::number(k)));
    }
    for (int slot = 0; slot < 3; ++slot)
        QVERIFY(profile.contains("selectGun/" + QString::number(slot)));
    // The active stage count must not exceed the number of stages.
    const int stages = profile.value("mouse/currentDpiCount").toInt();
    QVERIFY(stages <= profile.value("mouse/dpiCount").toInt());
}

void TestDataTree::globalFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("apConfig.bin") << "setting/apConfig.bin";
    QTest::newRow("apConfigD.bin") << "setting/apConfigD.bin";
}

void TestDataTree::globalFile()
{
    QFETCH(QString, name);
    QCOMPARE(outlineSettingsFile(file(name), StorePaths::globalGroups()).health, FileHealth::Sound);
    const QSettings global(file(name), QSettings::IniFormat);
    QCOMPARE(global.status(), QSettings::NoError);
    // The device name must match exactly.
    QCOMPARE(global.value("common/name").toString(), QString("MARVANT QUILLA MOUSE K714"));
    // No language: the user's locale chooses it on the first start.
    QVERIFY(!global.contains("common/language"));
    // No help address: the help menu opens the installed user guide.
    QVERIFY(!global.contains("common/url"));
    QCOMPARE(global.value("mouse/icType").toString(), QString("553"));
    // Each flag must be the literal text true or false.
    for (const char *flag : {"mouse/isColorful", "mouse/isGun", "mouse/is55328"}) {
        const QString text = global.value(flag).toString();
        QVERIFY2(text == "true" || text == "false", flag);
    }
    QVERIFY(allInts(global.value("mouse/keyCount"), 1, 8));
    QVERIFY(allInts(global.value("mouse/profileNo"), 0, 5));
    const int minDpi = global.value("mouse/minDPI").toInt();
    const int maxDpi = global.value("mouse/maxDPI").toInt();
    const int base = global.value("mouse/dpiBase").toInt();
    // For example base 50 with 100 and 26000 passes; a minimum not below the maximum or off the
    // base step fails.
    QVERIFY(base > 0 && minDpi > 0 && minDpi < maxDpi && minDpi % base == 0 && maxDpi % base == 0);
    QVERIFY(QStringList({"4090", "3360", "3050", "3389"}).contains(global.value("mouse/sensorType").toString()));
    QVERIFY(itemCount(global.value("mouse/selectGun")) == 3 && allInts(global.value("mouse/selectGun"), 0, 5));

    // Exactly two device sections, "0/" and "1/".
    const int count = global.value("common/deviceCount").toInt();
    QCOMPARE(count, 2);
    for (int i = 0; i < count; ++i) {
        const QString section = QString::number(i) + '/';
        for (const char *key : {"vid", "pid", "usagePage", "usage", "usagePage2", "usage2"}) {
            bool ok = false;
            // Ids are read as hex and must lie from 1 to 0xFFFF; "0" or non-hex text fails.
            const uint value = global.value(section + key).toString().toUInt(&ok, 16);
            QVERIFY2(ok && value > 0 && value <= 0xFFFF, qPrintable(section + key));
        }
        QCOMPARE(global.value(section + "type").toString(), QString("1"));
        QVERIFY(allInts(global.value(section + "reportLength"), 8, 64));
        QCOMPARE(global.value(section + "sCode").toString().size(), 6);
    }
}

void TestDataTree::otherFiles()
{
    QFile factory(file("setting/apConfigD.bin")), installed(file("setting/apConfig.bin"));
    QVERIFY(factory.open(QIODevice::ReadOnly) && installed.open(QIODevice::ReadOnly));
    // The installed global file must equal the factory file byte for byte.
    QCOMPARE(installed.readAll(), factory.readAll());

    const QSettings names(file("setting/name.bin"), QSettings::IniFormat);
    QCOMPARE(names.status(), QSettings::NoError);
    QCOMPARE(names.value("profile/profileName").toStringList(), (QStringList{"Standard0", "loaderzevrit"}));
    const QStringList guns{"M416", "AKM", "M16A4", "SCAR-L", "UNP9", "Thomson"};
    QCOMPARE(names.value("gun/gunName").toStringList(), guns);

    const QSettings gunData(file("gun/gunData.bin"), QSettings::IniFormat);
    QCOMPARE(gunData.status(), QSettings::NoError);
    // Six records of six fields, the first matching gunName in order and the last four from 0 to
    // 255; the second field is not checked.
    for (int row = 0; row < 6; ++row) {
        const QStringList record = gunData.value("gunData/" + QString::number(row)).toStringList();
        QCOMPARE(record.size(), 6);
        QCOMPARE(record[0], guns[row]);
        QVERIFY(allInts(QStringList(record.mid(2)), 0, 255));
    }
    for (const char *language : {"i18n/ChineseSimplified.ini", "i18n/English.ini"}) {
        QVERIFY2(QFile::exists(file(language)), language);
        const QSettings texts(file(language), QSettings::IniFormat);
        QCOMPARE(texts.status(), QSettings::NoError);
    }
    // The macro folder must exist even if it holds no macro.
    QVERIFY(QFileInfo(file("macro")).isDir());
}

void TestDataTree::trayIcon()
{
    QFile icon(file("img/logo.ico"));
    QVERIFY(icon.open(QIODevice::ReadOnly));
    const QByteArray bytes = icon.readAll();
    // More than the 6-byte header and three 16-byte directory entries.
    QVERIFY(bytes.size() > 6 + 3 * 16);
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    // ICO header, little-endian: reserved 0, type 1, image count 3.
    QCOMPARE(u16(0), quint16(0));
    QCOMPARE(u16(2), quint16(1)); // icon, not cursor
    QCOMPARE(u16(4), quint16(3));
    QList<int> sizes;
    for (int i = 0; i < 3; ++i) {
        const char *entry = bytes.constData() + 6 + 16 * i;
        // A width byte of 0 stands for 256 in the ICO directory.
        sizes << (quint8(entry[0]) == 0 ? 256 : quint8(entry[0]));
        const quint32 length = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        // Each image must lie inside the file; widening to qint64 keeps offset plus length from
        // wrapping in 32 bits.
        QVERIFY(length > 0 && qint64(offset) + length <= bytes.size());
    }
    std::sort(sizes.begin(), sizes.end());
    // Sorting makes the entry order irrelevant.
    QCOMPARE(sizes, (QList<int>{16, 32, 48}));
}

QTEST_GUILESS_MAIN(TestDataTree)
#include "tst_data_tree.moc"
