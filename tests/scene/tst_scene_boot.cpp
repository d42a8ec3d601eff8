// The scene boots through initUI and run against the real back end and the
// installed data tree, with a virtual mouse of each family: what it shows,
// which language texts it takes, and how it guards the view.
#include "scene_fixture.h"
#include "view/scene_key_catalogue.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// Records the addresses handed to the desktop's URL handlers.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Each address the desktop services hand to open(), in the order they come; the help-menu test
    // counts them to tell an opened address from a refused one.
    QList<QUrl> opened;
public slots:
    // QDesktopServices::setUrlHandler reaches this by its slot name, so it must stay a slot named
    // open that takes one QUrl.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// Each test slot makes its own SceneFixture and its own virtual mouse.
class TestSceneBoot : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void bootsWithEachFamily_data();
    void bootsWithEachFamily();
    void noMouseStartWaitsWithoutArtwork();
    void frameIsMadeBehindTheFirstFrame();
    void startupShowsTheActiveProfilesRate();
    void mouseWithoutGunHasNoGunEditor();
    void languageFileReplacesPageTexts_data();
    void languageFileReplacesPageTexts();
    void languageSwitchChangesShownTexts();
    void dpiStageFollowsTheMouse();
    void secondInitUiOnlyShowsTheBusyOverlay();
    void viewStaysDisabledWhileTheMouseIsGone();
    void saveWithoutUnsavedEditsShowsNoBusyOverlay();
    void resetBoxStaysInsideTheScene();
    void macroEditorSignalsFollowTheBoundButtons();
    void storedAssignmentsShowTheirEnglishLabels();
    void helpMenuOpensOnlyWebAddresses_data();
    void helpMenuOpensOnlyWebAddresses();
};

// QtTest calls init before each test function, and before each row of a data-driven one, so the
// filter holds for every case: a warning from a scene document under qrc:/modules/qml/ that
// matches the pattern fails the test that is running.
void TestSceneBoot::init()
{
    // Any error of the scene documents fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

// Both families boot the whole scene. The 560 row also starts the mouse at profile 2, so the test
// can see start-up move it.
void TestSceneBoot::bootsWithEachFamily_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("553") << QStringLiteral("553");
    QTest::newRow("560") << QStringLiteral("560");
}

void TestSceneBoot::bootsWithEachFamily()
{
    QFETCH(QString, family);
    SceneFixture fx;
    QVERIFY(fx.isValid());
    std::shared_ptr<VirtualMouse> mouse = fx.plugMouse(family);
    QVERIFY(mouse);
    // For 560 only, the mouse is put at profile 2 before boot. The last check expects start-up to
    // leave it at profile 1.
    if (family == QLatin1String("560"))
        QVERIFY(fx.presetDeviceProfile(2));
    // boot gives true when a mouse is accepted; the no-mouse tests expect false from it.
    QVERIFY(fx.boot());
    QVERIFY(fx.waitForReveal());

    QCOMPARE(fx.scene("icType").toString(), family);
    // The test sets no language, so this is the language the installed data tree starts with.
    QCOMPARE(fx.scene("language").toString(), QStringLiteral("ChineseSimplified"));
    QVERIFY(!fx.find("powerOnLogo")->property("visible").toBool());
    // The notice of a start without a mouse is never made.
    QVERIFY(!fx.root()->findChild<QObject *>(QStringLiteral("waitingItem")));
    // Each name goes in as the QVERIFY2 message, so a failure names the hidden part.
    for (const char *shown : {"envItem", "panelleft", "bottomBar", "panelRight", "upItem", "mouseMain"})
        QVERIFY2(fx.find(shown)->property("visible").toBool(), shown);

    // Texts of the installed Chinese file, in the scene and in the pages.
    QCOMPARE(fx.text("main", "save"), QStringLiteral("保存"));
    QCOMPARE(fx.find("saveButton")->property("text").toString(), QStringLiteral("保存"));
    QCOMPARE(fx.text("profile", "standard"), QStringLiteral("标准"));
    const QStringList names = fx.view()->keyCatalogue().names();
    // The catalogue holds 133 names, indices 0 to 132. The language test reads index 132 to see
    // defaults and overrides.
    QCOMPARE(names.size(), 133);
    QCOMPARE(names.at(0), QStringLiteral("A"));
    QCOMPARE(names.at(128), QStringLiteral("鼠标左键"));

    // The profile selector shows the active profile; the button list the
    // definitions of profile 0 of the installed tree.
    QCOMPARE(fx.find("profileBtn")->property("textValue").toString(), QStringLiteral("标准"));
    // keyRow5 is the row of button 5. Its keyText child shows the label of that button's
    // definition.
    QQuickItem *row = fx.item("keyRow5");
    QVERIFY(row);
    QCOMPARE(SceneFixture::findItem(row, "keyText")->property("text").toString(), QStringLiteral("DPI+"));
    // p1.bin holds profile 0: the start-up rate test makes profile 3 active and reads its rate
    // from p4.bin.
    QCOMPARE(fx.find("reportRateList")->property("currentSelect").toInt(),
             fx.value(QStringLiteral("modules/setting/p1.bin"), QStringLiteral("mouse/reportRate")).toInt());
    // A "560" mouse is kept at its profile 1 (it was at 2).
    QCOMPARE(mouse->currentProfile(), 1);
}

void TestSceneBoot::noMouseStartWaitsWithoutArtwork()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    // These four images keep an empty source while the waiting window is up. After the reveal the
    // first three are loaded and the logo is emptied again.
    const char *pictures[] = {"backgroundImage", "titleBarImage", "titleLogoImage", "powerOnLogo"};
    std::shared_ptr<VirtualMouse> mouse = fx.plugMouse(QStringLiteral("553"));
    QVERIFY(mouse);
    // No mouse: the waiting window needs none of the window's artwork.
    fx.backend()->unplug(mouse);
    // With the mouse unplugged, boot fails and the scene shows waitingItem instead.
    QVERIFY(!fx.boot());
    QTRY_VERIFY(fx.find("waitingItem") && fx.find("waitingItem")->property("visible").toBool());
    for (const char *name : pictures) {
        QObject *picture = fx.find(name);
        QVERIFY2(picture, name);
        QVERIFY2(picture->property("source").toUrl().isEmpty(), name);
    }

    fx.backend()->plug(mouse);
    // The spy is made before checkDevice so it catches the one deviceChecked emission, whose first
    // argument is true when a mouse is found.
    QSignalSpy checked(fx.widget(), &Widget::deviceChecked);
    fx.widget()->checkDevice();
    QCOMPARE(checked.count(), 1);
    QVERIFY(checked.at(0).at(0).toBool());
    // The start-up logo is decoded for its second on screen, the rest for the
    // revealed scene.
    QTRY_COMPARE(fx.find("powerOnLogo")->property("status").toInt(), 1); // Image.Ready
    QVERIFY(fx.waitForReveal());
    QVERIFY(!fx.find("waitingItem")->property("visible").toBool());
    for (const char *name : {"backgroundImage", "titleBarImage", "titleLogoImage"}) {
        QObject *picture = fx.find(name);
        // The longer 5000 ms wait gives decoding time. A positive sourceSize width shows the
        // picture was really decoded, not only given a source.
        QTRY_COMPARE_WITH_TIMEOUT(picture->property("status").toInt(), 1, 5000);
        QVERIFY2(picture->property("sourceSize").toSize().width() > 0, name);
    }
    QVERIFY(fx.find("powerOnLogo")->property("source").toUrl().isEmpty());
}

// Without a mouse, the root document stands alone until the window draws its first frame; only
// then are panelleft and sceneFrame made.
void TestSceneBoot::frameIsMadeBehindTheFirstFrame()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    std::shared_ptr<VirtualMouse> mouse = fx.plugMouse(QStringLiteral("553"));
    QVERIFY(mouse);
    fx.backend()->unplug(mouse);
    QVERIFY(!fx.boot());
    // The view holds the root document only; nothing of the window's frame
    // is made before the window's first frame is drawn.
    QVERIFY(!fx.root()->findChild<QObject *>(QStringLiteral("panelleft")));
    QVERIFY(!fx.scene("sceneFrame").value<QObject *>());
    // Starts true so the check below fails unless the handler ran and found no panelleft.
    bool frameAtFirstFrame = true;
    // The handler is connected before show, so it runs at the first firstFrameRendered emission
    // and records whether panelleft existed at that moment.
    QObject::connect(fx.view(), &myQQuickView::firstFrameRendered, fx.view(), [&] {
        frameAtFirstFrame = fx.root()->findChild<QObject *>(QStringLiteral("panelleft")) != nullptr;
    });
    QSignalSpy drawn(fx.view(), &myQQuickView::firstFrameRendered);
    fx.widget()->show();
    // Up to ten seconds for the first frame.
    QVERIFY(drawn.wait(10000));
    QVERIFY(!frameAtFirstFrame);
    // Then it follows by itself and the root reaches its parts by name
    // through the one reference to the frame.
    QTRY_VERIFY(fx.scene("sceneFrame").value<QObject *>());
    QObject *frame = fx.scene("sceneFrame").value<QObject *>();
    // For each part, the frame's property of the same name must point at the object found by name
    // under the root.
    for (const char *part : {"envItem", "panelleft", "reportRateList", "upItem", "mainMask", "profileMain",
                             "factorysure", "askMenu"}) {
        QObject *object = fx.root()->findChild<QObject *>(QLatin1String(part));
        QVERIFY2(object, part);
        QCOMPARE(frame->property(part).value<QObject *>(), object);
    }

    // A mouse plugged in later gets the whole scene.
    fx.backend()->plug(mouse);
    fx.widget()->checkDevice();
    QVERIFY(fx.waitForReveal());
    QVERIFY(fx.find("upItem")->property("visible").toBool());
}

// Profile 3 is active, and p1.bin and p4.bin hold different rates. Index 1, "250Hz", shows the
// rate came from p4.bin, the file of profile 3, and not from index 3 of p1.bin.
void TestSceneBoot::startupShowsTheActiveProfilesRate()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    fx.setValue(QStringLiteral("modules/setting/apConfig.bin"), QStringLiteral("mouse/profileNo"), 3);
    fx.setValue(QStringLiteral("modules/setting/p1.bin"), QStringLiteral("mouse/reportRate"), 3);
    fx.setValue(QStringLiteral("modules/setting/p4.bin"), QStringLiteral("mouse/reportRate"), 1);
    // Only two names are stored. For profile 3 the selector is expected to show "Work", taken from
    // the stored "Work3".
    fx.setValue(QStringLiteral("modules/setting/name.bin"), QStringLiteral("profile/profileName"),
                QStringList{QStringLiteral("Standard0"), QStringLiteral("Work3")});
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    QVERIFY(fx.boot());
    QCOMPARE(fx.view()->store().currentProfile(), 3);
    QObject *rates = fx.find("reportRateList");
    QCOMPARE(rates->property("currentSelect").toInt(), 1);
    QCOMPARE(rates->property("textValue").toString(), QStringLiteral("250Hz"));
    // The drop-down lists the four rates in the order of their indices.
    const QStringList labels{QStringLiteral("125Hz"), QStringLiteral("250Hz"), QStringLiteral("500Hz"),
                             QStringLiteral("1000Hz")};
    // count must be four. Setting currentSelect to each index and reading textValue back checks
    // the label order from 125Hz up to 1000Hz.
    QCOMPARE(rates->property("count").toInt(), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        rates->setProperty("currentSelect", i);
        QCOMPARE(rates->property("textValue").toString(), labels.at(i));
    }
    QCOMPARE(fx.find("profileBtn")->property("textValue").toString(), QStringLiteral("Work"));
    QCOMPARE(fx.pageValue("profileMain", "profileNo").toInt(), 3);
}

void TestSceneBoot::mouseWithoutGunHasNoGunEditor()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    fx.setValue(QStringLiteral("modules/setting/apConfig.bin"), QStringLiteral("mouse/isGun"), false);
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    QVERIFY(fx.boot());
    // With isGun false, the editor box is 76 pixels high and the gun editor's entry is hidden.
    QCOMPARE(fx.find("editorBox")->property("height").toInt(), 76);
    QVERIFY(!fx.find("gunEditorEntry")->property("visible").toBool());
}

// Each row sets common/language and, if file is not empty, writes modules/i18n/Test.ini. The
// expected columns show which entries the file overrides and which keep their defaults.
void TestSceneBoot::languageFileReplacesPageTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("file"); // written as modules/i18n/Test.ini; empty = none
    QTest::addColumn<QStringList>("mainHead"); // texts.main.editor, config and save
    QTest::addColumn<QString>("name0");   // keyCodeStr[0]
    QTest::addColumn<QString>("name132"); // keyCodeStr[132]
    QTest::addColumn<QString>("profileRow0");

    const QStringList english{QStringLiteral("Editor"), QStringLiteral("Config"), QStringLiteral("Save")};
    // The two complete languages come from their installed files. No Test.ini is written for them.
    QTest::newRow("complete English") << QStringLiteral("English") << QByteArray() << english << QStringLiteral("A")
                                      << QStringLiteral("MS-B5") << QStringLiteral("Standard");
    QTest::newRow("complete Chinese") << QStringLiteral("ChineseSimplified") << QByteArray()
                                      << QStringList{QStringLiteral("编辑器"), QStringLiteral("配置"), QStringLiteral("保存")}
                                      << QStringLiteral("A") << QStringLiteral("鼠标前进键") << QStringLiteral("标准");
    // A language with no file of its own gives the English texts.
    QTest::newRow("missing file") << QStringLiteral("Test") << QByteArray() << english << QStringLiteral("A")
                                  << QStringLiteral("MS-B5") << QStringLiteral("Standard");
    // A language value that is a path is not followed to the Chinese file it points at; the
    // English texts are shown.
    QTest::newRow("language names a path") << QStringLiteral("../i18n/ChineseSimplified") << QByteArray() << english
                                           << QStringLiteral("A") << QStringLiteral("MS-B5") << QStringLiteral("Standard");
    // In [main], editor, config and save are indices 0, 4 and 10 (see the next row). With total=2
    // only editor is replaced, and 1=Macros touches none of them. In [profile], index 0 is not the
    // selector's label; index 5 is, as the last row shows.
    QTest::newRow("short sections") << QStringLiteral("Test")
                                    << QByteArray("[main]\ntotal=2\n0=Edit\n1=Macros\n"
                                                  "[keyCode]\ntotal=1\n0=Key-A\n"
                                                  "[profile]\ntotal=6\n0=Profiles\n")
                                    << QStringList{QStringLiteral("Edit"), QStringLiteral("Config"), QStringLiteral("Save")}
                                    << QStringLiteral("Key-A") << QStringLiteral("MS-B5") << QStringLiteral("Standard");
    // Indices 0, 4 and 10 replace editor, config and save. keyCode entries 133 and 134 lie past
    // the catalogue, which stays at 133 names with 132 taken from the file.
    QTest::newRow("extra items") << QStringLiteral("Test")
                                 << QByteArray("[main]\ntotal=17\n0=E0\n4=E4\n10=E10\n16=E16\n"
                                               "[keyCode]\ntotal=135\n0=N0\n132=N132\n133=N133\n134=N134\n")
                                 << QStringList{QStringLiteral("E0"), QStringLiteral("E4"), QStringLiteral("E10")}
                                 << QStringLiteral("N0") << QStringLiteral("N132") << QStringLiteral("Standard");
    // A negative total leaves every [main] text English. A huge keyCode total still takes 0=N0 and
    // leaves index 132 at its default, with no entry left empty.
    QTest::newRow("negative and huge totals") << QStringLiteral("Test")
                                              << QByteArray("[main]\ntotal=-5\n0=E0\n"
                                                            "[keyCode]\ntotal=99999999\n0=N0\n")
                                              << english << QStringLiteral("N0") << QStringLiteral("MS-B5")
                                              << QStringLiteral("Standard");
    // \xe9 and \xff are not valid UTF-8. The quoted main entry is expected as "Edit", and profile
    // index 5 as "Std" followed by U+FFFD, the replacement character.
    QTest::newRow("non-UTF-8 bytes") << QStringLiteral("Test")
                                     << QByteArray("[main]\ntotal=1\n0=\"Edit\xe9\"\n[profile]\ntotal=6\n5=Std\xff\n")
                                     << QStringList{QStringLiteral("Edit"), QStringLiteral("Config"), QStringLiteral("Save")}
                                     << QStringLiteral("A") << QStringLiteral("MS-B5") << QStringLiteral("Std\uFFFD");
}

void TestSceneBoot::languageFileReplacesPageTexts()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, mainHead);
    QFETCH(QString, name0);
    QFETCH(QString, name132);
    QFETCH(QString, profileRow0);

    SceneFixture fx;
    QVERIFY(fx.isValid());
    // Only rows that carry file bytes write Test.ini. The others use the installed files alone.
    if (!file.isEmpty())
        QVERIFY(fx.write(QStringLiteral("modules/i18n/Test.ini"), file));
    // The language is written to common/language of apConfig.bin before boot reads it.
    fx.setValue(QStringLiteral("modules/setting/apConfig.bin"), QStringLiteral("common/language"), language);
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    QVERIFY(fx.boot());

    QCOMPARE((QStringList{fx.text("main", "editor"), fx.text("main", "config"), fx.text("main", "save")}), mainHead);
    const QStringList names = fx.view()->keyCatalogue().names();
    QCOMPARE(names.size(), 133);
    QCOMPARE(names.at(0), name0);
    QCOMPARE(names.at(132), name132);
    // No key name may be empty, whatever the file leaves out or breaks.
    QVERIFY(!names.contains(QString()));
    // Every text of the assignment page is there, whatever the file holds.
    QCOMPARE(fx.textList("keyAssignment", "macroModes").size(), 3);
    QVERIFY(!fx.text("keyAssignment", "macroNotWritten").isEmpty());
    QCOMPARE(fx.find("profileBtn")->property("textValue").toString(), profileRow0);
}

// Loading another language changes what the frame and the pages show,
// made pages and pages made later alike, and the labels of definitions.
void TestSceneBoot::languageSwitchChangesShownTexts()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    QVERIFY(fx.boot());
    QVERIFY(fx.waitForReveal());
    // devicePage gives the page made for a name. The macro editor is made here, in Chinese, so the
    // switch can be seen to change a page that already exists.
    QObject *macroEditor = fx.call(fx.root(), "devicePage", {QStringLiteral("macroEditorMain")}).value<QObject *>();
    QVERIFY(macroEditor);
    const QString chineseEditorTitle = macroEditor->property("title").toString();
    const QString chineseKeyFunction = fx.text("keyMatrix", "keyFunction");
    // The codes of a fixed definition whose label the next compare pins. textOf turns a
    // definition's codes into its label in the current language.
    const QVariantList dpiLoop{0x05, 0, 3, 0};
    const QString chineseDpiLoop = fx.call(fx.find("keyMatrixMain"), "textOf", {QVariant(dpiLoop)}).toString();
    QCOMPARE(chineseDpiLoop, QStringLiteral("DPI 循环"));
    QCOMPARE(fx.find("saveButton")->property("text").toString(), QStringLiteral("保存"));

    // The root's language property is set first, then loadLanguage is called to load and apply
    // that language's texts.
    fx.root()->setProperty("language", QStringLiteral("English"));
    fx.call(fx.root(), "loadLanguage");
    QCOMPARE(fx.find("saveButton")->property("text").toString(), QStringLiteral("Save"));
    QCOMPARE(fx.find("resetButton")->property("text").toString(), QStringLiteral("Reset"));
    QCOMPARE(macroEditor->property("title").toString(), QStringLiteral("Macro Editor"));
    QVERIFY(macroEditor->property("title").toString() != chineseEditorTitle);
    QVERIFY(fx.text("keyMatrix", "keyFunction") != chineseKeyFunction);
    // A page made after the switch shows the new language.
    QObject *gunEditor = fx.call(fx.root(), "devicePage", {QStringLiteral("gunControlMain")}).value<QObject *>();
    QVERIFY(gunEditor);
    QCOMPARE(gunEditor->property("title").toString(), QStringLiteral("Gun Editor"));
    // The labels of fixed definitions follow.
    QCOMPARE(fx.call(fx.find("keyMatrixMain"), "textOf", {QVariant(dpiLoop)}).toString(),
             fx.text("keyAssignment", "dpiLoop"));
    QCOMPARE(fx.text("keyAssignment", "dpiLoop"), QStringLiteral("DPI LOOP"));

    // Switching back must restore the exact Chinese texts recorded before the first switch, on the
    // old page as well as the later one.
    fx.root()->setProperty("language", QStringLiteral("ChineseSimplified"));
    fx.call(fx.root(), "loadLanguage");
    QCOMPARE(fx.find("saveButton")->property("text").toString(), QStringLiteral("保存"));
    QCOMPARE(macroEditor->property("title").toString(), chineseEditorTitle);
    QVERIFY(gunEditor->property("title").toString() != QStringLiteral("Gun Editor"));
    QCOMPARE(fx.call(fx.find("keyMatrixMain"), "textOf", {QVariant(dpiLoop)}).toString(), chineseDpiLoop);
}

void TestSceneBoot::dpiStageFollowsTheMouse()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    std::shared_ptr<VirtualMouse> mouse = fx.plugMouse(QStringLiteral("553"));
    QVERIFY(mouse);
    QVERIFY(fx.boot());
    // Start-up shows the stage the mouse reports; a stage the mouse cannot
    // report (0 reads as a failed read) leaves a valid stage shown.
    const int reported = mouse->currentDpi();
    // The page's currentDPI counts from 0 and the mouse's stages from 1. A report of 3 shows as 2,
    // and a report outside 1..8 must still leave an index in 0..7.
    const int shown = fx.pageValue("dpiSettingMain", "currentDPI").toInt();
    if (reported >= 1 && reported <= 8)
        QCOMPARE(shown, reported - 1);
    else
        QVERIFY2(shown >= 0 && shown < 8, qPrintable(QString::number(shown)));

    // A stage switched on the mouse arrives through the event listener.
    mouse->emitDpiSwitch(3);
    QTRY_COMPARE(fx.pageValue("dpiSettingMain", "currentDPI").toInt(), 2);
    // setCurrentDPI takes the 1-based stage. 0 is ignored, so the index stays 2, and 5 becomes
    // index 4.
    fx.view()->setCurrentDPI(0);
    QCOMPARE(fx.pageValue("dpiSettingMain", "currentDPI").toInt(), 2);
    fx.view()->setCurrentDPI(5);
    QCOMPARE(fx.pageValue("dpiSettingMain", "currentDPI").toInt(), 4);
    // No stage of the mouse: nothing changes.
    for (int stage : {9, -1, 256}) {
        fx.view()->setCurrentDPI(stage);
        QCOMPARE(fx.pageValue("dpiSettingMain", "currentDPI").toInt(), 4);
    }
}

// A second initUI on a running scene shows the busy overlay and disables the view for a while. It
// must not reload the texts or clear the unsaved-edit flags.
void TestSceneBoot::secondInitUiOnlyShowsTheBusyOverlay()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    QVERIFY(fx.boot());
    QVERIFY(fx.waitForReveal());
    // A hand-written "kept" text and an unsaved flag on keyMatrixMain would both be lost if the
    // second initUI rebuilt the scene.
    fx.view()->texts().named(QStringLiteral("main"))->insert(QStringLiteral("editor"), QStringLiteral("kept"));
    fx.find("keyMatrixMain")->setProperty("isSave", true);

    fx.view()->initUI();
    QTRY_VERIFY(fx.find("protectUIItem")->property("isBusy").toBool());
    // Disabled while the overlay is busy; QTRY then waits for the view to be enabled again.
    QVERIFY(!fx.view()->isEnabled());
    QTRY_VERIFY(fx.view()->isEnabled());
    QCOMPARE(fx.text("main", "editor"), QStringLiteral("kept"));
    QVERIFY(fx.find("keyMatrixMain")->property("isSave").toBool());
    QVERIFY(fx.find("panelleft")->property("visible").toBool());
}

void TestSceneBoot::viewStaysDisabledWhileTheMouseIsGone()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    QVERIFY(fx.boot());
    QVERIFY(fx.waitForReveal());
    QObject *busy = fx.find("protectUIItem");

    // The listener reports the removal: the view is disabled.
    fx.widget()->deviceRemoved();
    // setProtectUI(0) shows the overlay at once. When it clears, the view must stay disabled
    // because the mouse is gone, and controlUIEnable(true) must not enable it either.
    fx.call(fx.root(), "setProtectUI", {0});
    QVERIFY(busy->property("isBusy").toBool());
    QTRY_VERIFY(!busy->property("isBusy").toBool());
    QVERIFY(!fx.view()->isEnabled());
    fx.call(fx.root(), "controlUIEnable", {true});
    QVERIFY(!fx.view()->isEnabled());
    QVERIFY(!fx.scene("isDeviceConnected").toBool());

    // Accepted again: the scene starts and the view takes input again.
    fx.widget()->checkDevice();
    QTRY_VERIFY(fx.scene("isDeviceConnected").toBool());
    QTRY_VERIFY(!busy->property("isBusy").toBool());
    QVERIFY(fx.view()->isEnabled());
}

void TestSceneBoot::saveWithoutUnsavedEditsShowsNoBusyOverlay()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    QVERIFY(fx.boot());
    QVERIFY(fx.waitForReveal());
    QObject *save = fx.find("saveButton");
    const QColor rest = save->property("color").value<QColor>();
    fx.find("dpiSettingMain")->setProperty("isSave", true);
    // An unsaved edit on any page turns the save button #ff3030, and clearing the flag brings back
    // the resting color. saveAll with nothing unsaved must then show no overlay.
    QCOMPARE(save->property("color").value<QColor>(), QColor(QStringLiteral("#ff3030")));
    fx.find("dpiSettingMain")->setProperty("isSave", false);
    QCOMPARE(save->property("color").value<QColor>(), rest);

    fx.call(fx.root(), "saveAll");
    QVERIFY(!fx.find("protectUIItem")->property("isBusy").toBool());
    QVERIFY(fx.view()->isEnabled());
}

void TestSceneBoot::resetBoxStaysInsideTheScene()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    QVERIFY(fx.boot());
    QVERIFY(fx.waitForReveal());
    auto *box = qobject_cast<QQuickItem *>(fx.find("factorysure"));
    // Its buttons are made when it is first shown.
    QVERIFY(!fx.find("resetCancel"));
    fx.call(fx.root(), "showModal", {QVariant::fromValue<QObject *>(box)});
    QVERIFY(box->isVisible());
    QVERIFY(fx.find("mainMask")->property("visible").toBool());
    // Centred in the 1024-wide scene: (1024 - 427) / 2 = 298.5, which becomes 299.
    QCOMPARE(box->x(), 299.0); // (1024 - 427) / 2, rounded

    QWidget *window = fx.view();
    // A press at 200,80 inside the box, then twenty moves of 40 pixels, try to drag it 800 pixels
    // right.
    const QPoint start = box->mapToScene(QPointF(200, 80)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(window, start + QPoint(40 * step, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(800, 0));
    // The drag stops at 597 = 1024 - 427, where the box's right edge meets the scene's edge.
    QCOMPARE(box->x(), 597.0);

    // A click 10,10 inside the cancel button closes the box and hides mainMask.
    QTest::mouseClick(window, Qt::LeftButton, {},
                      qobject_cast<QQuickItem *>(fx.find("resetCancel"))->mapToScene(QPointF(10, 10)).toPoint());
    QVERIFY(!box->isVisible());
    QVERIFY(!fx.find("mainMask")->property("visible").toBool());
}

void TestSceneBoot::macroEditorSignalsFollowTheBoundButtons()
{
    SceneFixture fx;
    QVERIFY(fx.isValid());
    // Buttons 2 and 6 get macro definitions, bound to the macros Burst and Other through
    // mouseMacroKey. Renaming Burst must change button 2 only.
    const QString profile = QStringLiteral("modules/setting/p1.bin");
    fx.setValue(profile, QStringLiteral("mouseKeyMatrix/2"), QStringList{"4", "0", "2", "0"});
    fx.setValue(profile, QStringLiteral("mouseMacroKey/2"), QStringLiteral("Burst"));
    fx.setValue(profile, QStringLiteral("mouseKeyMatrix/6"), QStringList{"4", "1", "6", "0"});
    fx.setValue(profile, QStringLiteral("mouseMacroKey/6"), QStringLiteral("Other"));
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    QVERIFY(fx.boot());
    const auto rowText = [&fx](const char *row) {
        return SceneFixture::findItem(fx.item(row), "keyText")->property("text").toString();
    };
    QCOMPARE(rowText("keyRow2"), QStringLiteral("Burst"));
    QObject *editor = fx.find("macroEditorMain");

    // modifyMacroName(old, new) relabels every row bound to the old name and rewrites that
    // button's stored mouseMacroKey.
    QVERIFY(QMetaObject::invokeMethod(editor, "modifyMacroName", Q_ARG(QString, QStringLiteral("Burst")),
                                      Q_ARG(QString, QStringLiteral("Spray"))));
    QCOMPARE(rowText("keyRow2"), QStringLiteral("Spray"));
    QCOMPARE(rowText("keyRow6"), QStringLiteral("Other"));
    QCOMPARE(fx.view()->getData(QStringLiteral("mouseMacroKey/2")).toString(), QStringLiteral("Spray"));

    // Deleting it gives the button its factory definition back.
    QVERIFY(QMetaObject::invokeMethod(editor, "deleteMacro", Q_ARG(QString, QStringLiteral("Spray"))));
    const QStringList factory = fx.value(QStringLiteral("modules/setting/pD.bin"), QStringLiteral("mouseKeyMatrix/2")).toStringList();
    QCOMPARE(fx.value(profile, QStringLiteral("mouseKeyMatrix/2")).toStringList(), factory);
    QCOMPARE(rowText("keyRow2"), QStringLiteral("中键"));
    QCOMPARE(rowText("keyRow6"), QStringLiteral("Other"));
}

// Profiles hold a button's assignment as its codes, never as its label: a
// profile written before a label was reworded loads the same assignment and
// shows the label of today.
void TestSceneBoot::storedAssignmentsShowTheirEnglishLabels()
{
    // One stored assignment: the button index, the four codes written to mouseKeyMatrix/<button>,
    // and the English label expected on that row.
    struct Row
    {
        int button;
        QStringList codes;
        QString label;
    };
    const QList<Row> rows{
        {0, {"3", "0", "182", "0"}, QStringLiteral("Previous")},
        {1, {"3", "0", "233", "0"}, QStringLiteral("Volume+")},
        {2, {"3", "0", "234", "0"}, QStringLiteral("Volume-")},
        {3, {"0", "240", "30", "2"}, QStringLiteral("Double Click")},
        {4, {"2", "5", "6", "0"}, QStringLiteral("LCtrl + LAlt + C")},
    };
    SceneFixture fx;
    QVERIFY(fx.isValid());
    fx.setValue(QString::fromLatin1(SceneFixture::kGlobal), QStringLiteral("common/language"), QStringLiteral("English"));
    const QString profile = QStringLiteral("modules/setting/p1.bin");
    // Only codes are written, never a label, so each row's text must come from the codes alone.
    for (const Row &row : rows)
        fx.setValue(profile, QStringLiteral("mouseKeyMatrix/%1").arg(row.button), row.codes);
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    QVERIFY(fx.boot());
    for (const Row &row : rows) {
        const QByteArray name = "keyRow" + QByteArray::number(row.button);
        QCOMPARE(SceneFixture::findItem(fx.item(name.constData()), "keyText")->property("text").toString(), row.label);
        // Loading must leave the stored codes exactly as written.
        QCOMPARE(fx.value(profile, QStringLiteral("mouseKeyMatrix/%1").arg(row.button)).toStringList(), row.codes);
    }
    // The labels of the assignment page, the gun page and the profile page.
    QCOMPARE(fx.text("keyAssignment", "groupFunction"), QStringLiteral("Key Combination"));
    QCOMPARE(fx.text("keyAssignment", "endless"), QStringLiteral("Endless"));
    QCOMPARE(fx.text("gunControl", "endless"), QStringLiteral("Endless"));
    QCOMPARE(fx.text("profile", "title"), QStringLiteral("Config"));
}

// Only http and https open, in any letter case. file, a plain path, javascript and an empty
// address are refused.
void TestSceneBoot::helpMenuOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << QStringLiteral("https://example.com/quilla") << true;
    QTest::newRow("http") << QStringLiteral("HTTP://example.com/help") << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("plain path") << QStringLiteral("/usr/bin/xterm") << false;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestSceneBoot::helpMenuOpensOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    SceneFixture fx;
    QVERIFY(fx.isValid());
    fx.setValue(QStringLiteral("modules/setting/apConfig.bin"), QStringLiteral("common/url"), address);
    QVERIFY(fx.plugMouse(QStringLiteral("553")));
    QVERIFY(fx.boot());
    QCOMPARE(fx.scene("url").toString(), address);

    UrlRecorder recorder;
    // Handlers are set for all four schemes, so a refused address that still got through would be
    // recorded. They are removed before the compare, because a failing QCOMPARE returns at once.
    for (const char *scheme : {"http", "https", "file", "javascript"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    // A refused address must log a warning matching "help address". QTest::ignoreMessage hides it,
    // and the test fails if it never appears.
    if (!opened)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("help address")));
    // The menu's rows are made when it is first shown in the revealed scene.
    QVERIFY(fx.waitForReveal());
    // The menu's rows do not exist until askMenu is made visible.
    QVERIFY(!fx.item("askRow0"));
    fx.find("askMenu")->setProperty("visible", true);
    QVERIFY(fx.item("askRow0") && fx.item("askRow1"));
    // askMenuCmd(0) runs the menu's first row, which is expected to open the address stored in
    // common/url.
    fx.call(fx.root(), "askMenuCmd", {0});
    for (const char *scheme : {"http", "https", "file", "javascript"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QCOMPARE(recorder.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(recorder.opened.first(), QUrl(address));
}

// QTEST_MAIN makes the application object the widgets need, then runs each private slot, with
// every row of its _data function.
QTEST_MAIN(TestSceneBoot)
#include "tst_scene_boot.moc"
