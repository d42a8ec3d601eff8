// The Profile page and the profile switch and factory reset of the main
// scene, on the real back end: what the files hold afterwards and what the
// scene then shows.
#include "scene_fixture.h"

#include <QAbstractItemModel>

namespace {

// The stored profile list; each entry is a name with the profile number as its last character.
const QString nameFile = QStringLiteral("modules/setting/name.bin");
const QString globalFile = QStringLiteral("modules/setting/apConfig.bin");
const QString profileListKey = QStringLiteral("profile/profileName");

// Profile number n lives in file n+1: number 0 is p1.bin and number 3 is p4.bin.
QString profileFile(int number)
{
    return QStringLiteral("modules/setting/p%1.bin").arg(number + 1);
}

} // namespace

// Each case builds its own fixture on the stack, so files and scene start fresh for every case.
class TestSceneProfiles : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void storedListShowsItsRows();
    void damagedListEntriesAreSkipped();
    void newTakesFirstFreeNameAndNumber();
    void newDoesNothingWithSixEntries();
    void importFillsTheGapAndKeepsOtherFiles();
    void cancelledImportRemovesTheNewEntry();
    void importIntoActiveProfileShowsItsValues();
    void renameByDoubleClickAndEnter();
    void rename_data();
    void rename();
    void deleteSparesRowZeroAndTheActiveEntry();
    void exportWritesTheChosenRowsProfile_data();
    void exportWritesTheChosenRowsProfile();
    void playIconSwitchesLikeTheTitleBar();
    void switchUploadsAndShowsTheNewProfile();
    void switchThroughTheTitleBarDropDown();
    void factoryResetRestoresTheActiveProfile();
    void resetBoxNamesTheProfileAndTheRecoilData_data();
    void resetBoxNamesTheProfileAndTheRecoilData();

private:
    bool boot(SceneFixture &fx, const QStringList &names = {});
    static QStringList rows(SceneFixture &fx);
    static QStringList storedNames(SceneFixture &fx);
    bool openPage(SceneFixture &fx);

    // The page of the latest boot; it points into that case's fixture and is only valid while the
    // fixture lives.
    QObject *m_page = nullptr;
};

void TestSceneProfiles::init()
{
    // Any scene warning matching this pattern fails the case.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

bool TestSceneProfiles::boot(SceneFixture &fx, const QStringList &names)
{
    if (!fx.isValid())
        return false;
    // An empty list leaves the stored profile list as the fixture has it.
    if (!names.isEmpty())
        fx.setValue(nameFile, profileListKey, names);
    // Plugs the mouse in before booting; if either fails, m_page is not set.
    if (!fx.plugMouse(QStringLiteral("553")) || !fx.boot())
        return false;
    // Boot succeeds only if the scene has a profile page.
    m_page = fx.find("profileMain");
    return m_page != nullptr;
}

// The page's rows as "name#number", as the title bar's drop-down lists them.
QStringList TestSceneProfiles::rows(SceneFixture &fx)
{
    // The model comes from the page's profileDataModel0 property; without it the function returns
    // a marker row so the compare fails readably.
    auto *model = qobject_cast<QAbstractItemModel *>(fx.pageValue("profileMain", "profileDataModel0").value<QObject *>());
    if (!model)
        return {QStringLiteral("<no model>")};
    const QHash<int, QByteArray> roles = model->roleNames();
    // Roles are looked up by name; a missing name gives role 0.
    const int nameRole = roles.key("textValue");
    const int numberRole = roles.key("profileNo");
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // For example the stored "profile_11" appears as "profile_1#1".
        shown << model->data(index, nameRole).toString() + QLatin1Char('#') + model->data(index, numberRole).toString();
    }
    return shown;
}

QStringList TestSceneProfiles::storedNames(SceneFixture &fx)
{
    // The raw stored strings, numbers still fused to the names.
    return fx.value(nameFile, profileListKey).toStringList();
}

// Shows the window and opens the page by its button in the bottom bar.
bool TestSceneProfiles::openPage(SceneFixture &fx)
{
    // The window is shown only once the scene reports it is revealed.
    if (!fx.waitForReveal())
        return false;
    fx.widget()->show();
    if (!QTest::qWaitForWindowExposed(fx.widget()))
        return false;
    QQuickItem *button = fx.item("configButton");
    if (!button)
        return false;
    fx.click(button);
    // The rows are made when the page is first shown, so it waits for row 0 as well as for the
    // page.
    return QTest::qWaitFor([this, &fx] { return m_page->property("visible").toBool() && fx.item("profileRow0"); });
}

void TestSceneProfiles::storedListShowsItsRows()
{
    SceneFixture fx;
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("profile_11"), QStringLiteral("profile_33")}));
    // The last character is the number: "profile_33" becomes name profile_3 and number 3.
    QCOMPARE(rows(fx), (QStringList{QStringLiteral("标准#0"), QStringLiteral("profile_1#1"), QStringLiteral("profile_3#3")}));
    // Row 0 always bears the language's name for it.
    QCOMPARE(storedNames(fx), (QStringList{QStringLiteral("标准0"), QStringLiteral("profile_11"), QStringLiteral("profile_33")}));
}

void TestSceneProfiles::damagedListEntriesAreSkipped()
{
    SceneFixture fx;
    // Three entries are to be dropped with one warning each: Twin0 repeats row 0's number,
    // NoNumber ends in no digit, and Far9 is dropped as well, leaving Standard0 and Fine2.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skipping damaged name list entry")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skipping damaged name list entry")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skipping damaged name list entry")));
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("Twin0"), QStringLiteral("Far9"),
                      QStringLiteral("NoNumber"), QStringLiteral("Fine2")}));
    QCOMPARE(rows(fx), (QStringList{QStringLiteral("标准#0"), QStringLiteral("Fine#2")}));
}

void TestSceneProfiles::newTakesFirstFreeNameAndNumber()
{
    SceneFixture fx;
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("profile_11"), QStringLiteral("profile_33")}));
    // Makes p3.bin differ from pD.bin, so the check at the end shows the new profile's file was
    // written.
    fx.setValue(profileFile(2), QStringLiteral("mouse/reportRate"), 0);
    QVERIFY(fx.bytes(profileFile(2)) != fx.bytes(QStringLiteral("modules/setting/pD.bin")));

    fx.call(m_page, "newProfile");
    // Numbers 0, 1 and 3 are taken, so 2 is the first free one; profile_1 and profile_3 are taken
    // as names, so profile_0 is the first free name.
    QCOMPARE(rows(fx).last(), QStringLiteral("profile_0#2"));
    QCOMPARE(storedNames(fx).last(), QStringLiteral("profile_02"));
    // The new entry is appended as row 3 and selected.
    QCOMPARE(fx.pageValue("profileMain", "selectedRow").toInt(), 3);
    // The new profile's file is rewritten as a copy of pD.bin.
    QCOMPARE(fx.bytes(profileFile(2)), fx.bytes(QStringLiteral("modules/setting/pD.bin")));
}

void TestSceneProfiles::newDoesNothingWithSixEntries()
{
    SceneFixture fx;
    const QStringList six{QStringLiteral("Standard0"), QStringLiteral("a1"), QStringLiteral("b2"),
                          QStringLiteral("c3"), QStringLiteral("d4"), QStringLiteral("e5")};
    // Six entries fill the list, so newProfile has no room.
    QVERIFY(boot(fx, six));
    const QStringList before = storedNames(fx);
    fx.call(m_page, "newProfile");
    QCOMPARE(rows(fx).size(), 6);
    QCOMPARE(storedNames(fx), before);
}

void TestSceneProfiles::importFillsTheGapAndKeepsOtherFiles()
{
    SceneFixture fx;
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("profile_02")}));
    // A copy of profile 0 with one value changed, so the imported file can be told apart.
    QByteArray imported = fx.bytes(profileFile(0));
    imported.replace("reportRate=3", "reportRate=2");
    QVERIFY(fx.write(QStringLiteral("chosen.pf"), imported));
    const QByteArray untouched = fx.bytes(profileFile(2));
    // The path the fixture's file dialog hands back to the scene.
    fx.fileAnswer = fx.path(QStringLiteral("chosen.pf"));

    fx.call(m_page, "importProfile");
    // Numbers 0 and 2 are taken, so the import fills number 1.
    QCOMPARE(rows(fx).last(), QStringLiteral("profile_1#1"));
    QCOMPARE(storedNames(fx).last(), QStringLiteral("profile_11"));
    QCOMPARE(fx.bytes(profileFile(1)), imported);
    // The file of number 2 must not be touched by an import into number 1.
    QCOMPARE(fx.bytes(profileFile(2)), untouched);
}

void TestSceneProfiles::cancelledImportRemovesTheNewEntry()
{
    SceneFixture fx;
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("Work2")}));
    m_page->setProperty("selectedRow", 1);
    const QStringList before = storedNames(fx);
    const QByteArray file1 = fx.bytes(profileFile(1));
    // An empty answer stands for a cancelled dialog.
    fx.fileAnswer.clear(); // the dialog is cancelled

    fx.call(m_page, "importProfile");
    // The entry made for the import is removed again: rows, stored names, selection and p2.bin all
    // stay as before.
    QCOMPARE(rows(fx), (QStringList{QStringLiteral("标准#0"), QStringLiteral("Work#2")}));
    QCOMPARE(storedNames(fx), before);
    QCOMPARE(fx.pageValue("profileMain", "selectedRow").toInt(), 1);
    QCOMPARE(fx.bytes(profileFile(1)), file1);
}

void TestSceneProfiles::importIntoActiveProfileShowsItsValues()
{
    SceneFixture fx;
    const QStringList six{QStringLiteral("Standard0"), QStringLiteral("a1"), QStringLiteral("b2"),
                          QStringLiteral("c3"), QStringLiteral("d4"), QStringLiteral("e5")};
    // A full list, so the import goes into the selected row instead of a new one.
    QVERIFY(boot(fx, six));
    QCOMPARE(fx.find("reportRateList")->property("currentSelect").toInt(), 3);
    QByteArray imported = fx.bytes(profileFile(0));
    imported.replace("reportRate=3", "reportRate=1");
    QVERIFY(fx.write(QStringLiteral("chosen.pf"), imported));
    fx.fileAnswer = fx.path(QStringLiteral("chosen.pf"));
    // Row 0 is the active profile, so the import should show at once.
    m_page->setProperty("selectedRow", 0);

    fx.call(m_page, "importProfile");
    QCOMPARE(fx.bytes(profileFile(0)), imported);
    // The shown rate follows the imported file without a switch.
    QCOMPARE(fx.find("reportRateList")->property("currentSelect").toInt(), 1);
    // The view is enabled again once the import has finished.
    QVERIFY(fx.view()->isEnabled());
}

void TestSceneProfiles::renameByDoubleClickAndEnter()
{
    SceneFixture fx;
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("Work2")}));
    QVERIFY(fx.waitForReveal());
    QWidget *window = fx.widget();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    fx.view()->setFocus();
    const auto centre = [&fx](const char *name) {
        QQuickItem *item = fx.item(name);
        return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint() : QPoint();
    };

    // The page's rows are made when it is first shown.
    QVERIFY(!fx.item("profileRow1"));
    QTest::mouseClick(fx.view(), Qt::LeftButton, {}, centre("configButton"));
    QTRY_VERIFY(m_page->property("visible").toBool());
    QTest::mouseDClick(fx.view(), Qt::LeftButton, {}, centre("profileRow1"));
    // A double click on row 1 starts editing that row.
    QTRY_COMPARE(m_page->property("editingRow").toInt(), 1);
    QTest::keyClicks(fx.view(), QStringLiteral("Home"));
    QTest::keyClick(fx.view(), Qt::Key_Return);
    // The new name keeps the row's number 2.
    QTRY_COMPARE(storedNames(fx), (QStringList{QStringLiteral("标准0"), QStringLiteral("Home2")}));
    QCOMPARE(rows(fx).last(), QStringLiteral("Home#2"));
}

void TestSceneProfiles::rename_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    const QStringList unchanged{QStringLiteral("标准0"), QStringLiteral("Work2"), QStringLiteral("Game3")};
    QTest::newRow("new name") << 1 << QStringLiteral("Office")
                              << QStringList{QStringLiteral("标准0"), QStringLiteral("Office2"), QStringLiteral("Game3")};
    // A name already used by another row, the row's own name and a name of blanks only all leave
    // the stored list as it was.
    QTest::newRow("name of another row") << 1 << QStringLiteral("Game") << unchanged;
    QTest::newRow("own name") << 2 << QStringLiteral("Game") << unchanged;
    QTest::newRow("empty") << 1 << QStringLiteral("  ") << unchanged;
}

void TestSceneProfiles::rename()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    SceneFixture fx;
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("Work2"), QStringLiteral("Game3")}));
    fx.call(m_page, "startEditing", {row});
    QCOMPARE(m_page->property("editingRow").toInt(), row);
    fx.call(m_page, "finishEditing", {text});
    // Finishing always ends editing, whether or not the name was taken.
    QCOMPARE(m_page->property("editingRow").toInt(), -1);
    QCOMPARE(storedNames(fx), expected);
}

void TestSceneProfiles::deleteSparesRowZeroAndTheActiveEntry()
{
    SceneFixture fx;
    // Profile 2 is made active before boot.
    fx.setValue(globalFile, QStringLiteral("mouse/profileNo"), 2);
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("Work2"), QStringLiteral("Game3")}));
    const QByteArray file3 = fx.bytes(profileFile(3));

    // Neither row 0 nor the active profile's row may be deleted.
    for (int row : {0, 1}) { // row 0, then the active entry (number 2)
        m_page->setProperty("selectedRow", row);
        fx.call(m_page, "deleteSelected");
        QCOMPARE(rows(fx).size(), 3);
    }
    m_page->setProperty("selectedRow", 2);
    fx.call(m_page, "deleteSelected");
    // Only the last row could be deleted; Work2 remains.
    QCOMPARE(storedNames(fx), (QStringList{QStringLiteral("标准0"), QStringLiteral("Work2")}));
    // Deleting drops the list entry but leaves the profile's file in place.
    QCOMPARE(fx.bytes(profileFile(3)), file3);
    // The title bar still names the active profile.
    QCOMPARE(fx.find("profileBtn")->property("textValue").toString(), QStringLiteral("Work"));
}

void TestSceneProfiles::exportWritesTheChosenRowsProfile_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("number");
    // Each row and the profile number it holds; profile 2 is active, so rows 0 and 2 export a
    // profile that is not active.
    QTest::newRow("row 0, another profile") << 0 << 0;
    QTest::newRow("the active row") << 1 << 2;
    QTest::newRow("the last row") << 2 << 3;
}

// Export from a row's context menu writes that row's profile, whichever
// profile is active.
void TestSceneProfiles::exportWritesTheChosenRowsProfile()
{
    QFETCH(int, row);
    QFETCH(int, number);
    SceneFixture fx;
    // Profile 2 is active before boot.
    fx.setValue(globalFile, QStringLiteral("mouse/profileNo"), 2);
    // Three files that differ, so the export shows which one it copied.
    for (int n : {0, 2, 3})
        fx.setValue(profileFile(n), QStringLiteral("mouse/reportRate"), n);
    // Each of the three files got its own number as reportRate, so they differ.
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("Work2"), QStringLiteral("Game3")}));
    QVERIFY(openPage(fx));
    // Filled beforehand, so an export that writes nothing would leave this content in place.
    QVERIFY(fx.write(QStringLiteral("out.pf"), "old content"));
    fx.fileAnswer = fx.path(QStringLiteral("out.pf"));

    const QByteArray rowName = "profileRow" + QByteArray::number(row);
    // A right click on the row opens its context menu and selects the row.
    fx.click(fx.item(rowName.constData()), QPointF(100, 10), Qt::RightButton);
    QTRY_VERIFY(fx.item("profileMenu") && fx.item("profileMenu")->isVisible());
    QCOMPARE(m_page->property("selectedRow").toInt(), row);
    fx.click(fx.item("exportEntry"));
    QCOMPARE(fx.bytes(QStringLiteral("out.pf")), fx.bytes(profileFile(number)));
    QVERIFY(!fx.item("profileMenu")->isVisible());
    // Exporting does not change the active profile.
    QCOMPARE(fx.view()->store().currentProfile(), 2);
}

// The play icon of a row switches to its profile along the title bar's
// path: unsaved edits are asked about first, then the whole profile goes to
// the mouse, the same commands as a switch from the drop-down.
void TestSceneProfiles::playIconSwitchesLikeTheTitleBar()
{
    const QStringList names{QStringLiteral("Standard0"), QStringLiteral("Game3")};
    // The commands of a drop-down switch, recorded on a first fixture to compare with the play
    // icon.
    QList<int> fromDropDown;
    {
        // In its own block, so this fixture is gone before the second one is built.
        SceneFixture fx;
        fx.setValue(profileFile(3), QStringLiteral("mouse/reportRate"), 2);
        QVERIFY(boot(fx, names));
        QVERIFY(fx.waitForReveal());
        // Clears the mouse's traffic so only the switch's commands are recorded.
        fx.mouse()->clearTraffic();
        fx.call(fx.root(), "chooseProfile", {3});
        QTRY_COMPARE(fx.view()->store().currentProfile(), 3);
        QTRY_VERIFY(fx.view()->isEnabled());
        fromDropDown = fx.codes();
    }
    QVERIFY(!fromDropDown.isEmpty());

    SceneFixture fx;
    fx.setValue(profileFile(3), QStringLiteral("mouse/reportRate"), 2);
    QVERIFY(boot(fx, names));
    QVERIFY(openPage(fx));
    fx.mouse()->clearTraffic();

    // The active row's icon switches nothing.
    fx.click(fx.item("profilePlay0"));
    QCOMPARE(fx.view()->store().currentProfile(), 0);
    QVERIFY(fx.commands().isEmpty());

    // An unsaved edit is asked about; nothing moves until it is answered.
    fx.find("dpiSettingMain")->setProperty("isSave", true);
    fx.click(fx.item("profilePlay1"));
    QTRY_VERIFY(fx.item("unsavedDiscard"));
    QCOMPARE(fx.view()->store().currentProfile(), 0);
    QVERIFY(fx.commands().isEmpty());
    fx.click(fx.item("unsavedDiscard"));
    QTRY_COMPARE(fx.view()->store().currentProfile(), 3);
    QTRY_VERIFY(fx.view()->isEnabled());
    // The switch is written to the global file, shown on the page and in the title bar, and sent
    // to the mouse.
    QCOMPARE(fx.value(globalFile, QStringLiteral("mouse/profileNo")).toInt(), 3);
    QCOMPARE(m_page->property("profileNo").toInt(), 3);
    QCOMPARE(fx.find("profileBtn")->property("textValue").toString(), QStringLiteral("Game"));
    QCOMPARE(fx.mouse()->reportRate(), 2);
    // Exactly the same commands as the drop-down switch.
    QCOMPARE(fx.codes(), fromDropDown);
}

void TestSceneProfiles::switchUploadsAndShowsTheNewProfile()
{
    SceneFixture fx;
    fx.setValue(profileFile(3), QStringLiteral("mouse/reportRate"), 2);
    // Row 0 of the key matrix in profile 3 differs from the stored one, so the button rows must
    // show profile 3.
    fx.setValue(profileFile(3), QStringLiteral("mouseKeyMatrix/0"), QStringList{"5", "0", "1", "0"});
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("Game3")}));
    QVERIFY(fx.waitForReveal());
    fx.find("dpiSettingMain")->setProperty("isSave", true);

    // The unsaved DPI edit is asked about first; Discard drops it.
    QVERIFY(QMetaObject::invokeMethod(m_page, "changeProfile", Q_ARG(int, 3)));
    QTRY_VERIFY(fx.item("unsavedDiscard"));
    fx.click(fx.item("unsavedDiscard"));
    QCOMPARE(fx.value(globalFile, QStringLiteral("mouse/profileNo")).toInt(), 3);
    QCOMPARE(fx.view()->store().currentProfile(), 3);
    QCOMPARE(m_page->property("profileNo").toInt(), 3);
    QCOMPARE(fx.find("profileBtn")->property("textValue").toString(), QStringLiteral("Game"));
    QCOMPARE(fx.find("reportRateList")->property("currentSelect").toInt(), 2);
    QCOMPARE(SceneFixture::findItem(fx.item("keyRow0"), "keyText")->property("text").toString(), QStringLiteral("DPI+"));
    // Discard clears the unsaved mark.
    QVERIFY(!fx.find("dpiSettingMain")->property("isSave").toBool());
    QVERIFY(fx.view()->isEnabled());
    // The mouse got the new profile's rate (index 2: 500 Hz, interval 2 ms).
    QCOMPARE(fx.mouse()->reportRate(), 2);
    // The busy overlay is gone once the switch is done.
    QVERIFY(!fx.find("protectUIItem")->property("isBusy").toBool());

    // Choosing the active profile again changes nothing.
    fx.setValue(globalFile, QStringLiteral("mouse/profileNo"), 0);
    QVERIFY(QMetaObject::invokeMethod(m_page, "changeProfile", Q_ARG(int, 3)));
    QCOMPARE(fx.value(globalFile, QStringLiteral("mouse/profileNo")).toInt(), 0);
}

void TestSceneProfiles::switchThroughTheTitleBarDropDown()
{
    SceneFixture fx;
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("Work2"), QStringLiteral("Game4")}));
    QVERIFY(fx.waitForReveal());
    QWidget *window = fx.widget();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *list = qobject_cast<QQuickItem *>(fx.find("profileBtn"));
    QVERIFY(list);
    // A point in the field strip of the list.
    const QPoint field = list->mapToScene(QPointF(40, 12)).toPoint();
    QTest::mouseClick(fx.view(), Qt::LeftButton, {}, field);
    // Waits until the list is fully open before clicking a row.
    QTRY_VERIFY(list->property("isDrop").toBool() && !list->property("isAnimating").toBool());
    // Row 2 of the open list, below the field.
    QTest::mouseClick(fx.view(), Qt::LeftButton, {}, list->mapToScene(QPointF(40, 24 + 2 * 24 + 12)).toPoint());
    // Row 2 holds Game4, so profile 4 becomes active.
    QTRY_COMPARE(fx.view()->store().currentProfile(), 4);
    QCOMPARE(fx.value(globalFile, QStringLiteral("mouse/profileNo")).toInt(), 4);
    QCOMPARE(list->property("textValue").toString(), QStringLiteral("Game"));
    QTRY_VERIFY(fx.view()->isEnabled());
}

void TestSceneProfiles::factoryResetRestoresTheActiveProfile()
{
    SceneFixture fx;
    fx.setValue(globalFile, QStringLiteral("mouse/profileNo"), 2);
    // The active profile stores a rate that differs from the factory one.
    fx.setValue(profileFile(2), QStringLiteral("mouse/reportRate"), 0);
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("Work2")}));
    QVERIFY(fx.waitForReveal());
    QCOMPARE(fx.find("reportRateList")->property("currentSelect").toInt(), 0);
    // The file of profile 0, which the reset must leave alone.
    const QByteArray other = fx.bytes(profileFile(0));
    // An unsaved mark, which the reset must clear.
    fx.find("keyMatrixMain")->setProperty("isSave", true);

    // Clears the traffic, so the check below sees only what the reset sent.
    fx.mouse()->clearTraffic();
    fx.call(fx.root(), "factoryReset");
    // Only the active profile's file is replaced by pD.bin.
    QCOMPARE(fx.bytes(profileFile(2)), fx.bytes(QStringLiteral("modules/setting/pD.bin")));
    QCOMPARE(fx.bytes(profileFile(0)), other);
    // The shown rate is the factory file's rate.
    QCOMPARE(fx.find("reportRateList")->property("currentSelect").toInt(),
             fx.value(QStringLiteral("modules/setting/pD.bin"), QStringLiteral("mouse/reportRate")).toInt());
    QCOMPARE(fx.pageValue("dpiSettingMain", "currentDPI").toInt(), 1);
    QCOMPARE(fx.mouse()->currentDpi(), 2);
    QVERIFY(!fx.mouse()->traffic().isEmpty());
    // After the reset no page is left marked unsaved and the box is closed.
    QVERIFY(!fx.find("keyMatrixMain")->property("isSave").toBool());
    QVERIFY(!fx.find("factorysure")->property("visible").toBool());
    QVERIFY(fx.view()->isEnabled());
}

void TestSceneProfiles::resetBoxNamesTheProfileAndTheRecoilData_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("recoil");
    const QString recoilEn = QStringLiteral("The recoil data of all profiles is reset too.");
    const QString recoilZh = QStringLiteral("所有配置的压枪数据也会一并重置。");
    // A named profile is shown without its number; the standard profile is called by the
    // language's own name.
    QTest::newRow("English, a named profile")
        << QStringLiteral("English") << 2 << QStringLiteral("Reset the profile “Work” to the factory settings?") << recoilEn;
    QTest::newRow("English, the standard profile")
        << QStringLiteral("English") << 0 << QStringLiteral("Reset the profile “Standard” to the factory settings?")
        << recoilEn;
    QTest::newRow("Chinese, a named profile")
        << QStringLiteral("ChineseSimplified") << 2 << QStringLiteral("将配置“Work”恢复为出厂设置吗？") << recoilZh;
}

// The reset box names the active profile and says that the recoil data,
// which every profile shares, is reset with it; the line about unsaved
// edits follows below while there are some.
void TestSceneProfiles::resetBoxNamesTheProfileAndTheRecoilData()
{
    QFETCH(QString, language);
    QFETCH(int, active);
    QFETCH(QString, question);
    QFETCH(QString, recoil);
    SceneFixture fx;
    // The language and the active profile are set before boot.
    fx.setValue(globalFile, QStringLiteral("common/language"), language);
    fx.setValue(globalFile, QStringLiteral("mouse/profileNo"), active);
    QVERIFY(boot(fx, {QStringLiteral("Standard0"), QStringLiteral("Work2")}));
    QVERIFY(fx.waitForReveal());
    fx.widget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(fx.widget()));
    auto *box = qobject_cast<QQuickItem *>(fx.find("factorysure"));
    QVERIFY(box);

    // An item only when it exists and is visible, null otherwise.
    const auto shown = [&fx](const char *name) {
        QQuickItem *item = fx.item(name);
        return item && item->isVisible() ? item : nullptr;
    };
    fx.click(fx.quickItem("resetButton"));
    QTRY_VERIFY(shown("resetQuestion"));
    QCOMPARE(shown("resetQuestion")->property("text").toString(), question);
    QVERIFY(shown("resetRecoil"));
    QCOMPARE(shown("resetRecoil")->property("text").toString(), recoil);
    // Nothing is unsaved yet, so the line about lost edits is not shown.
    QVERIFY(!shown("resetLosesEdits"));
    // Every line lies inside the box, above its buttons.
    QQuickItem *ok = shown("resetOk");
    QVERIFY(ok);
    // The recoil line ends above the OK button, and the button fits inside the box.
    QVERIFY(shown("resetRecoil")->y() + shown("resetRecoil")->height() <= ok->y());
    QVERIFY(ok->y() + ok->height() <= box->height());
    fx.click(fx.item("resetCancel"));
    QTRY_VERIFY(!box->isVisible());

    // With an unsaved edit the "lost" line comes under the recoil line.
    fx.find("keyMatrixMain")->setProperty("isSave", true);
    fx.click(fx.quickItem("resetButton"));
    QTRY_VERIFY(shown("resetLosesEdits"));
    QCOMPARE(shown("resetLosesEdits")->property("text").toString(), fx.text("confirm", "unsavedLost"));
    ok = shown("resetOk");
    QVERIFY(ok);
    // The lost-edits line sits between the recoil line and the OK button.
    QVERIFY(shown("resetLosesEdits")->y() >= shown("resetRecoil")->y() + shown("resetRecoil")->height());
    QVERIFY(shown("resetLosesEdits")->y() + shown("resetLosesEdits")->height() <= ok->y());
    QVERIFY(ok->y() + ok->height() <= box->height());
    fx.click(fx.item("resetCancel"));
}

QTEST_MAIN(TestSceneProfiles)
#include "tst_scene_profiles.moc"
