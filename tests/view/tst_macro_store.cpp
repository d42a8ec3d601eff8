// The macro files the user owns: create, save, load, delete, import, export
// and rename with the profile bindings, under damaged files, hostile names,
// sources that vanish and refused renames. Nothing may be lost or created
// outside the macro folder.

#include "macro_fixture.h"

#include <QtTest>

// Each slot builds its own MacroFixture and checks f.tree.isValid() before touching any file, so
// no files or bindings carry over from one test to the next.
class TestMacroStore : public QObject
{
    Q_OBJECT

private slots:
    void createSaveLoad();
    void createLeavesAnExistingMacroAlone();
    void missingMacroFile();
    void refusedNames_data();
    void refusedNames();
    void acceptedNames_data();
    void acceptedNames();
    void namesOnDiskStayUsable_data();
    void namesOnDiskStayUsable();
    void damagedCounts_data();
    void damagedCounts();
    void renameMovesBindings();
    void refusedRenameChangesNothing_data();
    void refusedRenameChangesNothing();
    void deleteGivesFactoryDefinitions();
    void import_data();
    void import();
    void exportCopies_data();
    void exportCopies();
};

void TestMacroStore::createSaveLoad()
{
    MacroFixture f;
    QVERIFY(f.tree.isValid());
    QCOMPARE(f.view->createMacroIni("Macro_0", 0), QVariant(true));
    // A freshly created macro loads with no actions; its list holds just one entry, "1".
    QCOMPARE(f.view->loadMacroIni("Macro_0"), QStringList({"1"}));
    QCOMPARE(f.view->saveMacroIni("Macro_0", {"1,A", "0,50", "2,A"}, 3), QVariant(true));
    // loadMacroIni returns the actions in order followed by the repeat count as its last entry,
    // here 3.
    QCOMPARE(f.view->loadMacroIni("Macro_0"), QStringList({"1,A", "0,50", "2,A", "3"}));

    // The INI file is read directly: config/total counts the actions, config/did is -1, and
    // actions sit under zero-based macro/<index> keys, so the delay is macro/1.
    QSettings file(f.macroFile("Macro_0"), QSettings::IniFormat);
    QCOMPARE(file.value("config/total").toInt(), 3);
    QCOMPARE(file.value("config/repeat").toInt(), 3);
    QCOMPARE(file.value("config/did").toInt(), -1);
    QCOMPARE(file.value("macro/1").toString(), QString("0,50"));

    // An empty action list with repeat 0 is accepted, and it loads as just "0".
    QCOMPARE(f.view->saveMacroIni("Macro_0", {}, 0), QVariant(true));
    QCOMPARE(f.view->loadMacroIni("Macro_0"), QStringList({"0"}));
    QCOMPARE(f.view->deleteMacroIni("Macro_0"), QVariant(true));
    QVERIFY(!QFile::exists(f.macroFile("Macro_0")));
    // The second delete finds no file and reports false.
    QCOMPARE(f.view->deleteMacroIni("Macro_0"), QVariant(false));
}

void TestMacroStore::createLeavesAnExistingMacroAlone()
{
    MacroFixture f;
    QVERIFY(f.tree.isValid());
    f.writeMacro("Macro_1", kSampleMacro);
    QCOMPARE(f.view->createMacroIni("Macro_1", 0), QVariant(true));
    // Creating over an existing macro still answers true but leaves its bytes exactly as they
    // were.
    QCOMPARE(f.macroBytes("Macro_1"), kSampleMacro);
    QCOMPARE(f.view->loadMacroIni("Macro_1"), QStringList({"1,A", "0,50", "2,A", "3"}));
}

void TestMacroStore::missingMacroFile()
{
    MacroFixture f;
    QVERIFY(f.tree.isValid());
    // A snapshot of the whole tree, taken before the calls, so that any stray write by the calls
    // below shows up as a difference.
    const auto before = f.snapshot();
    QCOMPARE(f.view->saveMacroIni("Nothing", {"1,A"}, 1), QVariant(false));
    QVERIFY(f.view->loadMacroIni("Nothing").isEmpty());
    QCOMPARE(f.view->deleteMacroIni("Nothing"), QVariant(false));
    QCOMPARE(f.view->modifyMacroNameUpdateProfile("Nothing", "Other"), QVariant(false));
    f.chooser->answer = f.tree.path("out.mc");
    // Even with a target file chosen, exporting a macro that does not exist must create nothing.
    f.view->saveMacroFile("Nothing");
    QCOMPARE(f.snapshot(), before);
}

void TestMacroStore::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("parent folder") << "../evil";
    QTest::newRow("far out") << "../../../qm-escaped-macro";
    QTest::newRow("absolute") << "/tmp/qm-escaped-macro";
    // Both kinds of separator are refused, together with any name that contains "..".
    QTest::newRow("sub folder") << "a/b";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("dots inside") << "x..y";
    QTest::newRow("control character") << QString("bell\x07");
    QTest::newRow("tab") << "a\tb";
    QTest::newRow("new line") << "a\nb";
    // The limit is 64 and is counted in characters, not UTF-8 bytes: 65 Chinese characters are
    // refused, while 64 pass in acceptedNames.
    QTest::newRow("65 characters") << QString(65, QLatin1Char('m'));
    QTest::newRow("65 Chinese characters") << QString(65, QChar(0x5B8F));
}

void TestMacroStore::refusedNames()
{
    QFETCH(QString, name);
    MacroFixture f;
    QVERIFY(f.tree.isValid());
    f.writeMacro("Existing", kSampleMacro);
    f.bind(0, 2, "Existing");
    f.tree.write("import.mc", kSampleMacro);
    const auto before = f.snapshot();

    // ignoreMessage both silences the debug line and requires it: QTest fails the test if the
    // message is never emitted.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("createMacroIni: refused macro name"));
    QCOMPARE(f.view->createMacroIni(name, 0), QVariant(false));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("modifyMacroNameUpdateProfile: refused macro name"));
    QCOMPARE(f.view->modifyMacroNameUpdateProfile("Existing", name), QVariant(false));
    // A valid import file is chosen, so the name is the only thing that can make loadMacroFile
    // refuse.
    f.chooser->answer = f.tree.path("import.mc");
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("loadMacroFile: refused macro name"));
    QCOMPARE(f.view->loadMacroFile(name), false);

    QCOMPARE(f.snapshot(), before);
    QCOMPARE(f.binding(0, 2), QString("Existing"));
    // The escaping names must not have produced a macro file outside the tree, named with the .bin
    // suffix that macro files carry.
    QVERIFY(!QFile::exists("/tmp/qm-escaped-macro.bin"));
}

void TestMacroStore::acceptedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Chinese") << QString::fromUtf8("宏一");
    QTest::newRow("spaces") << "My Macro 2";
    QTest::newRow("comma and semicolon") << "a, b; c";
    // A leading dot is accepted, even though "." and ".." alone are refused.
    QTest::newRow("leading dot") << ".quiet";
    QTest::newRow("64 Chinese characters") << QString(64, QChar(0x5B8F));
}

void TestMacroStore::acceptedNames()
{
    QFETCH(QString, name);
    MacroFixture f;
    QVERIFY(f.tree.isValid());
    QCOMPARE(f.view->createMacroIni(name, 0), QVariant(true));
    QCOMPARE(f.view->saveMacroIni(name, {"1,B", "2,B"}, 2), QVariant(true));
    QCOMPARE(f.view->loadMacroIni(name), QStringList({"1,B", "2,B", "2"}));

    f.bind(1, 4, name);
    const QString renamed = name + QStringLiteral("_2");
    // right(64) keeps the new name within the limit: a 64-character name plus "_2" is 66
    // characters, so the first two are dropped. Shorter names pass whole.
    QCOMPARE(f.view->modifyMacroNameUpdateProfile(name, renamed.right(64)), QVariant(true));
    QCOMPARE(f.binding(1, 4), renamed.right(64));
    QCOMPARE(f.view->loadMacroIni(renamed.right(64)), QStringList({"1,B", "2,B", "2"}));
}

void TestMacroStore::namesOnDiskStayUsable_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("dots inside") << "x..y";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("tab") << "a\tb";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("100 characters") << QString(100, QLatin1Char('n'));
}

// Names that createMacroIni would refuse, but that already exist on disk, must still load, save,
// rename and delete.
void TestMacroStore::namesOnDiskStayUsable()
{
    QFETCH(QString, name);
    MacroFixture f;
    QVERIFY(f.tree.isValid());
    f.writeMacro(name, kSampleMacro);
    QCOMPARE(f.view->loadMacroIni(name), QStringList({"1,A", "0,50", "2,A", "3"}));
    QCOMPARE(f.view->createMacroIni(name, 0), QVariant(true)); // left alone
    // Saving replaces the sample's actions and sets the repeat count to 1, which the load after
    // the rename shows.
    QCOMPARE(f.view->saveMacroIni(name, {"1,C", "2,C"}, 1), QVariant(true));
    QCOMPARE(f.view->modifyMacroNameUpdateProfile(name, "Tidy"), QVariant(true));
    QCOMPARE(f.view->loadMacroIni("Tidy"), QStringList({"1,C", "2,C", "1"}));
    // The rename moves the file, leaving nothing under the old name.
    QVERIFY(!QFile::exists(f.macroFile(name)));

    // The file is written again under the old name, so that deletion is tested for these names
    // too.
    f.writeMacro(name, kSampleMacro);
    QCOMPARE(f.view->deleteMacroIni(name), QVariant(true));
    QVERIFY(!QFile::exists(f.macroFile(name)));
}

void TestMacroStore::damagedCounts_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("actions");
    QTest::addColumn<QString>("lastAction");
    QTest::addColumn<QString>("repeat");
    // A negative total yields no actions, while repeat is still read.
    QTest::newRow("negative total") << QByteArray("[config]\ntotal=-5\nrepeat=2\n[macro]\n0=\"1,A\"\n") << 0 << "" << "2";
    // A total beyond the int range is capped at 1024 entries. Only macro/0 exists, so the last of
    // them reads as "0".
    QTest::newRow("huge total capped") << QByteArray("[config]\ntotal=2147483647000\nrepeat=2\n[macro]\n0=\"1,A\"\n")
                                       << 1024 << "0" << "2";
    QTest::newRow("total not a number") << QByteArray("[config]\ntotal=lots\nrepeat=4\n") << 0 << "" << "4";
    // Entry 0 is missing and reads "0"; repeat is missing too, so the list ends in "0".
    QTest::newRow("missing actions read as 0") << QByteArray("[config]\ntotal=2\n[macro]\n1=\"2,A\"\n") << 2 << "2,A" << "0";
    // QSettings would split an unquoted comma value into a list, but the loader still gives back
    // "1,A" whole.
    QTest::newRow("unquoted action") << QByteArray("[config]\ntotal=1\nrepeat=1\n[macro]\n0=1,A\n") << 1 << "1,A" << "1";
    // The explicit length of 20 keeps the embedded NUL bytes, which a plain char* constructor
    // would stop at.
    QTest::newRow("binary") << QByteArray("\x00\x01\xFF\xFE[config]\x00total=\x7F", 20) << 0 << "" << "0";
    QTest::newRow("empty file") << QByteArray() << 0 << "" << "0";
    // A file of over a megabyte loads as empty: no actions and a repeat of "0".
    QTest::newRow("too large") << QByteArray("[config]\ntotal=1\nrepeat=1\n[macro]\n0=\"1,A\"\n;") + QByteArray(1100000, 'x')
                               << 0 << "" << "0";
}

void TestMacroStore::damagedCounts()
{
    QFETCH(QByteArray, content);
    QFETCH(int, actions);
    QFETCH(QString, lastAction);
    QFETCH(QString, repeat);
    MacroFixture f;
    QVERIFY(f.tree.isValid());
    f.writeMacro("Damaged", content);
    const QStringList loaded = f.view->loadMacroIni("Damaged");
    // One entry more than the actions, because the repeat count always comes last.
    QCOMPARE(loaded.size(), actions + 1);
    QCOMPARE(loaded.constLast(), repeat);
    // The last action is checked only when any actions are expected; otherwise at(-1) would be out
    // of range.
    if (actions > 0)
        QCOMPARE(loaded.at(actions - 1), lastAction);
    QCOMPARE(f.macroBytes("Damaged"), content); // reading never rewrites
}

void TestMacroStore::renameMovesBindings()
{
    MacroFixture f;
    QVERIFY(f.tree.isValid());
    f.writeMacro("Old", kSampleMacro);
    f.bind(0, 3, "Old");
    f.bind(4, 3, "Old");
    f.bind(4, 5, "Other");
    f.bind(7, 3, "Old"); // profiles 6 to 9 carry no bindings
    // Profile 2 is selected before the rename, and the check at the end shows that the rename
    // leaves it selected.
    f.view->setCurrentProfile(2);

    QCOMPARE(f.view->modifyMacroNameUpdateProfile("Old", "New"), QVariant(true));
    QCOMPARE(f.binding(0, 3), QString("New"));
    QCOMPARE(f.binding(4, 3), QString("New"));
    QCOMPARE(f.binding(4, 5), QString("Other"));
    // The profile-7 binding stays "Old", so it now names a file that the rename has removed.
    QCOMPARE(f.binding(7, 3), QString("Old"));
    QVERIFY(!QFile::exists(f.macroFile("Old")));
    // The file is renamed with its bytes untouched, not rewritten.
    QCOMPARE(f.macroBytes("New"), kSampleMacro);
    QCOMPARE(f.view->store().currentProfile(), 2);
}

void TestMacroStore::refusedRenameChangesNothing_data()
{
    QTest::addColumn<QString>("oldname");
    QTest::addColumn<QString>("newname");
    // "Ghost" is bound in profile 1 but has no file, so the rename is refused and the binding
    // stays.
    QTest::newRow("no such macro") << "Ghost" << "New";
    QTest::newRow("new name taken") << "Old" << "Taken";
    QTest::newRow("same name") << "Old" << "Old";
    // The new name fails the same name rule as in refusedNames.
    QTest::newRow("refused new name") << "Old" << "../Old";
}

void TestMacroStore::refusedRenameChangesNothing()
{
    QFETCH(QString, oldname);
    QFETCH(QString, newname);
    MacroFixture f;
    QVERIFY(f.tree.isValid());
    f.writeMacro("Old", kSampleMacro);
    f.writeMacro("Taken", "[config]\ntotal=0\nrepeat=7\n");
    f.bind(0, 3, "Old");
    f.bind(1, 3, "Ghost");
    const auto before = f.snapshot();
    // One pattern covers the debug line that each of the refusals emits.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("modifyMacroNameUpdateProfile: "));
    QCOMPARE(f.view->modifyMacroNameUpdateProfile(oldname, newname), QVariant(false));
    QCOMPARE(f.snapshot(), before);
    QCOMPARE(f.binding(0, 3), QString("Old"));
    QCOMPARE(f.binding(1, 3), QString("Ghost"));
}

void TestMacroStore::deleteGivesFactoryDefinitions()
{
    MacroFixture f;
    QVERIFY(f.tree.isValid());
    QSettings *p2 = f.view->store().profileStore(2);
    // A key definition is four strings; key 3 is given its own definition and is bound to "Gone".
    p2->setValue("mouseKeyMatrix/3", QStringList{"4", "0", "3", "0"});
    p2->setValue("mouseMacroKey/3", "Gone");
    p2->setValue("mouseKeyMatrix/6", QStringList{"4", "1", "6", "0"});
    p2->setValue("mouseMacroKey/6", "Kept");
    // Key 9 is bound to "Gone" but has no definition, so deletion must skip it and not create one.
    p2->remove("mouseKeyMatrix/9"); // missing definition: skipped
    p2->setValue("mouseMacroKey/9", "Gone");
    QSettings *p8 = f.view->store().profileStore(8);
    p8->setValue("mouseKeyMatrix/3", QStringList{"4", "0", "3", "0"});
    p8->setValue("mouseMacroKey/3", "Gone");

    // Deleting the macro resets only those keys whose definition exists and whose bound macro is
    // "Gone".
    f.view->deleteMacroUpdateProfile("Gone");

    f.view->setCurrentProfile(2);
    // Key 3 now holds {"0", "0", "244", "0"}, while key 6, bound to "Kept", stays as written.
    QCOMPARE(f.view->mouseGetKeydefine(3, false), QVariantList({"0", "0", "244", "0"}));
    QCOMPARE(f.view->mouseGetKeydefine(6, false), QVariantList({"4", "1", "6", "0"}));
    // Only the definition is reset; the key's macro name is left in place.
    QCOMPARE(f.view->getData("mouseMacroKey/3", false), QVariant("Gone")); // the name stays
    f.view->setCurrentProfile(8);
    // Profile 8 is not reset even though its key 3 is bound to "Gone".
    QCOMPARE(f.view->mouseGetKeydefine(3, false), QVariantList({"4", "0", "3", "0"}));
}

void TestMacroStore::import_data()
{
    QTest::addColumn<QString>("answer");         // chosen file, relative to the tree
    QTest::addColumn<QByteArray>("source");      // written there first (null: none)
    QTest::addColumn<bool>("vanishes");          // deleted while the dialog is open
    QTest::addColumn<QByteArray>("existing");    // macro of that name before (null: none)
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("after");       // macro file afterwards (null: none)
    // A different macro placed under the target name, to show that import never overwrites it.
    const QByteArray other = "[config]\ntotal=1\nrepeat=5\n[macro]\n0=\"1,Z\"\n";
    QTest::newRow("imported") << "in.mc" << kSampleMacro << false << QByteArray() << true << kSampleMacro;
    QTest::newRow("cancelled") << "" << QByteArray() << false << QByteArray() << false << QByteArray();
    // When a macro of that name already exists, import answers true but keeps the existing
    // content.
    QTest::newRow("existing macro kept") << "in.mc" << kSampleMacro << false << other << true << other;
    QTest::newRow("source vanishes") << "in.mc" << kSampleMacro << true << QByteArray() << false << QByteArray();
    QTest::newRow("binary source") << "in.mc" << QByteArray("\x01\x02\x03\xFF", 4) << false << QByteArray() << false << QByteArray();
    // A file from the data folder is refused as an import source.
    QTest::newRow("a profile is no macro") << "modules/setting/pD.bin" << QByteArray() << false << QByteArray() << false << QByteArray();
    // An empty file is refused, just as a binary one is.
    QTest::newRow("empty source") << "in.mc" << QByteArray("") << false << QByteArray() << false << QByteArray();
}

void TestMacroStore::import()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, source);
    QFETCH(bool, vanishes);
    QFETCH(QByteArray, existing);
    QFETCH(bool, result);
    QFETCH(QByteArray, after);
    MacroFixture f;
    QVERIFY(f.tree.isValid());
    if (!source.isNull())
        f.tree.write(answer, source);
    if (!existing.isNull())
        f.writeMacro("Macro_3", existing);
    // An empty answer becomes a null path, which makes the chooser act as cancelled.
    f.chooser->answer = answer.isEmpty() ? QString() : f.tree.path(answer);
    if (vanishes)
        f.chooser->whileOpen = [&] { QFile::remove(f.tree.path(answer)); };

    QCOMPARE(f.view->loadMacroFile("Macro_3"), result);
    QCOMPARE(f.chooser->caption, QString("Open File"));
    QCOMPARE(f.chooser->filter, QString("Macro(*.mc)"));
    // The scene answers false with an empty macro of that name.
    if (!result)
        QCOMPARE(f.view->createMacroIni("Macro_3", 0), QVariant(true));

    if (after.isNull()) {
        // On every row with no expected file, import fails, so only the empty macro created above
        // remains, and it loads as "1".
        QCOMPARE(f.view->loadMacroIni("Macro_3"), result ? QStringList() : QStringList({"1"}));
    } else {
        QCOMPARE(f.macroBytes("Macro_3"), after);
    }
    // Hidden files are listed too, so that a leftover temporary file would also be caught.
    QStringList leftovers = QDir(f.tree.path("modules/macro")).entryList(QDir::Files | QDir::Hidden);
    leftovers.removeAll(".gitkeep");
    // Exactly one file remains, the macro itself, so a failed import leaves nothing partial
    // behind.
    QCOMPARE(leftovers, QStringList({"Macro_3.bin"}));
}

void TestMacroStore::exportCopies_data()
{
    QTest::addColumn<QString>("answer");      // relative to the tree; empty: cancelled
    QTest::addColumn<QByteArray>("before");   // target content before (null: none)
    QTest::addColumn<bool>("vanishes");       // the macro file goes while the dialog is open
    QTest::addColumn<QByteArray>("after");    // target content afterwards (null: none)
    QTest::newRow("new file") << "out/Macro.mc" << QByteArray() << false << kSampleMacro;
    QTest::newRow("replaces a file") << "out/Macro.mc" << QByteArray("old export") << false << kSampleMacro;
    QTest::newRow("cancelled") << "" << QByteArray() << false << QByteArray();
    // When the macro disappears during the dialog, the old export is left untouched.
    QTest::newRow("macro vanishes") << "out/Macro.mc" << QByteArray("old export") << true << QByteArray("old export");
    // Export refuses targets in the data folder and on other macro files; the "keep" bytes must
    // survive.
    QTest::newRow("never into the data folder") << "modules/setting/p1.bin" << QByteArray("keep") << false << QByteArray("keep");
    QTest::newRow("never onto another macro") << "modules/macro/Other.bin" << QByteArray("keep") << false << QByteArray("keep");
}

void TestMacroStore::exportCopies()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, before);
    QFETCH(bool, vanishes);
    QFETCH(QByteArray, after);
    MacroFixture f;
    QVERIFY(f.tree.isValid());
    f.writeMacro("Mine", kSampleMacro);
    // The out folder exists beforehand, so the file count at the end measures only what export
    // wrote.
    QDir().mkpath(f.tree.path("out"));
    if (!before.isNull())
        f.tree.write(answer, before);
    f.chooser->answer = answer.isEmpty() ? QString() : f.tree.path(answer);
    if (vanishes)
        f.chooser->whileOpen = [&] { QFile::remove(f.macroFile("Mine")); };

    f.view->saveMacroFile("Mine");
    QCOMPARE(f.chooser->caption, QString("Save File"));
    QCOMPARE(f.chooser->filter, QString("Macro(*.mc)"));
    QCOMPARE(f.chooser->suffix, QString("mc"));
    if (!answer.isEmpty())
        QCOMPARE(f.tree.bytes(answer), after.isNull() ? QByteArray("<missing>") : after);
    // Each row targeting out/ expects exactly its one target file and no temporary copy beside it;
    // rows elsewhere expect out to stay empty.
    QCOMPARE(QDir(f.tree.path("out")).entryList(QDir::Files | QDir::Hidden).size(), answer.startsWith("out/") ? (after.isNull() && before.isNull() ? 0 : 1) : 0);
}

QTEST_MAIN(TestMacroStore)
#include "tst_macro_store.moc"
