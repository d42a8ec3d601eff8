// Name lists in name.bin: the stored line, the dummy entry of one-entry
// lists, removal of empty lists, unknown types, and a whole-file replacement
// that leaves no temporary file behind.
#include "data_tree_fixture.h"

#include "store/name_lists.h"

#include <QtTest>

#include <cstdio>

// Drives the static NameLists functions against name.bin in a fresh data tree for each test.
class TestNameLists : public QObject
{
    Q_OBJECT

private slots:
    void writeAndRead_data();
    void writeAndRead();
    void unknownTypeWritesNothing_data();
    void unknownTypeWritesNothing();
    void singleTextReadsAsEmptyList();
    void damagedFileIsWrittenWhole_data();
    void damagedFileIsWrittenWhole();
    void fileIsReadOncePerChange();
};

namespace {
// getNameList returns a QVariantList, so the expected texts are converted before QCOMPARE.
QVariantList variants(const QStringList &texts)
{
    QVariantList list;
    for (const QString &t : texts)
        list << t;
    return list;
}
} // namespace

void TestNameLists::writeAndRead_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");
    // With names given, an empty line leaves the stored line unchecked. With no names, it means
    // the list's key must be absent.
    QTest::addColumn<QByteArray>("line"); // "" = the key is gone
    QTest::addColumn<QStringList>("readBack");

    // A one-entry list is written with the entry loaderzevrit appended, and it reads back as two
    // entries.
    QTest::newRow("one macro") << 0 << QStringList{"Macro_0"} << QByteArray("macroName=Macro_0, loaderzevrit")
                               << QStringList{"Macro_0", "loaderzevrit"};
    QTest::newRow("two profiles") << 2 << QStringList{"Standard0", "profile_11"}
                                  << QByteArray("profileName=Standard0, profile_11")
                                  << QStringList{"Standard0", "profile_11"};
    // These names include a comma, a semicolon and an @. Only the round trip is checked, not the
    // stored spelling.
    const QStringList many{"M416", "AKM", "M16A4", "SCAR-L", "UNP9", "Thomson", "a, b", "semi;colon", "@at"};
    QTest::newRow("many guns, odd characters") << 1 << many << QByteArray() << many;
    QTest::newRow("select list") << 3 << QStringList{"0", "1", "2"} << QByteArray("selectGun=0, 1, 2")
                                 << QStringList{"0", "1", "2"};
    QTest::newRow("empty profile list") << 2 << QStringList{} << QByteArray("") << QStringList{};
}

void TestNameLists::writeAndRead()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);
    QFETCH(QByteArray, line);
    QFETCH(QStringList, readBack);

    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    const QString nameFile = DataTreeFixture::setting("name.bin");
    const QByteArray before = tree.bytes(nameFile);
    // The index is the list type: 0 macro, 1 gun, 2 profile, 3 select.
    const QStringList keys{"macroName=", "gunName=", "profileName=", "selectGun="};

    // The update reports QVariant(true) here; the unknown-type test shows that it reports the same
    // when it writes nothing.
    QCOMPARE(NameLists::updataNameList(type, names), QVariant(true));
    QCOMPARE(NameLists::getNameList(type), variants(readBack));
    // The type may also be passed as its decimal text.
    QCOMPARE(NameLists::getNameList(QVariant(QString::number(type))), variants(readBack));

    const QList<QByteArray> lines = tree.bytes(nameFile).split('\n');
    if (names.isEmpty()) {
        for (const QByteArray &l : lines)
            QVERIFY2(!l.startsWith(keys[type].toUtf8()), l.constData());
    } else if (!line.isEmpty()) {
        QVERIFY2(lines.contains(line), tree.bytes(nameFile).constData());
    }
    // The other lists are untouched.
    for (int other = 0; other < 4; ++other) {
        if (other == type)
            continue;
        for (const QByteArray &l : before.split('\n')) {
            if (l.startsWith(keys[other].toUtf8()))
                QVERIFY(lines.contains(l));
        }
    }
    // Any temporary file left by the whole-file replacement would raise this count of 14 files,
    // hidden ones included.
    QCOMPARE(QDir(tree.path("modules/setting")).entryList(QDir::Files | QDir::Hidden).size(), 14);
}

void TestNameLists::unknownTypeWritesNothing_data()
{
    QTest::addColumn<QVariant>("type");
    // 7 and -1 are outside the types 0 to 3; text and an invalid QVariant are not numbers.
    QTest::newRow("7") << QVariant(7);
    QTest::newRow("-1") << QVariant(-1);
    QTest::newRow("text") << QVariant("macro");
    QTest::newRow("undefined") << QVariant();
}

void TestNameLists::unknownTypeWritesNothing()
{
    QFETCH(QVariant, type);
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    const QByteArray before = tree.bytes(DataTreeFixture::setting("name.bin"));
    QCOMPARE(NameLists::updataNameList(type, {"x", "y"}), QVariant(true));
    QVERIFY(NameLists::getNameList(type).isEmpty());
    QCOMPARE(tree.bytes(DataTreeFixture::setting("name.bin")), before);
}

// Qt would split a single text into its characters; the list reads empty.
void TestNameLists::singleTextReadsAsEmptyList()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    // "solo" is a single text, the profile section is missing, and the gun list is a real
    // two-entry list.
    tree.write(DataTreeFixture::setting("name.bin"), "[macro]\nmacroName=solo\n\n[gun]\ngunName=AKM, M416\n");
    QVERIFY(NameLists::getNameList(0).isEmpty());
    QCOMPARE(NameLists::getNameList(1), (QVariantList{"AKM", "M416"}));
    QVERIFY(NameLists::getNameList(2).isEmpty());
}

void TestNameLists::damagedFileIsWrittenWhole_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("gunsLeft"); // the gun list still read after the write
    // The length of 28 is given explicitly because the bytes hold NULs. The gunName line inside
    // the binary noise must not survive the write.
    QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0gunName=AKM, M416\n", 28) << QStringList{};
    QTest::newRow("foreign") << QByteArray("gunName: AKM\nnot settings\n") << QStringList{};
    // The file is cut off inside the profile line, so the complete gun section above it is kept.
    QTest::newRow("truncated") << QByteArray("[gun]\ngunName=AKM, M416\n\n[profile]\nprofileName=Standard0, pro")
                               << QStringList{"AKM", "M416"};
}

// One warning when the file is read; the write leaves a sound file that
// holds the new list, keeps what a cut-off file still held and drops noise.
void TestNameLists::damagedFileIsWrittenWhole()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, gunsLeft);
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    tree.write(DataTreeFixture::setting("name.bin"), content);

    // A damaged file draws one warning on the read and another on the write, and each is expected
    // separately.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Setting file .*name.bin is"));
    QVERIFY(NameLists::getNameList(2).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Setting file .*name.bin is"));
    NameLists::updataNameList(2, {"Standard0", "profile_11"});

    // From here on, any warning fails the test, which proves the rewritten file is read without
    // complaint.
    QTest::failOnWarning(QRegularExpression(".*"));
    QCOMPARE(NameLists::getNameList(2), (QVariantList{"Standard0", "profile_11"}));
    QCOMPARE(NameLists::getNameList(1), variants(gunsLeft));
    QVERIFY(!tree.bytes(DataTreeFixture::setting("name.bin")).contains("ELF"));
}

// The lists are asked for by every page that shows one; the file is read
// again only when it changed, however it changed.
void TestNameLists::fileIsReadOncePerChange()
{
    DataTreeFixture tree;
    QVERIFY(tree.isValid());
    const QString names = DataTreeFixture::setting("name.bin");
    tree.write(names, "[profile]\nprofileName=Alpha, Beta\n");

    // fileReads counts real reads of the file. A hundred requests across two list types on an
    // unchanged file must cost one read.
    const int before = NameLists::fileReads();
    for (int i = 0; i < 50; ++i) {
        QCOMPARE(NameLists::getNameList(2), variants({"Alpha", "Beta"}));
        QCOMPARE(NameLists::getNameList(0), QVariantList());
    }
    QCOMPARE(NameLists::fileReads() - before, 1);

    // Edited in place, another size.
    tree.write(names, "[profile]\nprofileName=Alpha, Beta, Gamma\n");
    // The changed size makes this the second read.
    QCOMPARE(NameLists::getNameList(2), variants({"Alpha", "Beta", "Gamma"}));
    QCOMPARE(NameLists::fileReads() - before, 2);

    // Another file put in place: same size, same modification time.
    const QDateTime modified = QFileInfo(tree.path(names)).lastModified();
    const QString replacement = tree.path("modules/setting/name.new");
    {
        QFile file(replacement);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[profile]\nprofileName=Delta, Beta, Gamma\n");
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    // rename replaces the file in one step, the way an editor or another program might.
    QVERIFY(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(tree.path(names)).constData()) == 0);
    QCOMPARE(NameLists::getNameList(2), variants({"Delta", "Beta", "Gamma"}));

    // A write of the program's own.
    NameLists::updataNameList(2, {"Epsilon", "Zeta"});
    QCOMPARE(NameLists::getNameList(2), variants({"Epsilon", "Zeta"}));
    QCOMPARE(NameLists::getNameList(2), variants({"Epsilon", "Zeta"}));
    // The four reads come from the first one, the size change, the replacement, and the program's
    // own write. Two requests after that write cost one read.
    QCOMPARE(NameLists::fileReads() - before, 4);

    // Gone.
    QVERIFY(QFile::remove(tree.path(names)));
    // Once the file is removed, the list reads as empty.
    QCOMPARE(NameLists::getNameList(2), QVariantList());
}

QTEST_GUILESS_MAIN(TestNameLists)
#include "tst_name_lists.moc"
