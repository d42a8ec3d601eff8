// The scene's pointer marks, lists and panels as they are drawn, and its
// keyboard: the hover mark follows the pointer from one button row to the
// next, a drop-down lights exactly one row and ends long names in an
// ellipsis, the lighting panel keeps clear of the bottom bar, eight DPI
// labels stay apart, presses and releases of a macro look different,
// Restore marks Save only for a change, Escape closes the topmost box or
// page, Tab goes through a box's controls, Return presses the focused one,
// and the controls carry the names a screen reader announces.
#include "scene_fixture.h"

#include <QAccessible>

namespace {

// A name long enough that the list and the field must shorten it; initTestCase stores it with the
// digit 1 appended, and row 1 is expected to show it without that digit.
const QString kLongName = QStringLiteral("Tournament settings for the evening league");
// A name in Chinese characters, stored with the digit 2 appended, so eliding is checked on text
// that is not Latin as well.
const QString kChineseName = QStringLiteral("我的超长游戏配置文件名称第二套方案");

// Centre of an item in scene coordinates; a null item gives QPoint(), so a missing item sends the
// pointer to the scene's corner instead of crashing.
QPoint centreOf(QQuickItem *item)
{
    return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint() : QPoint();
}

// Unlike centreOf this has no null check, so the item must exist.
QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Every visible item below `from` (its own rectangle in the scene), for
// geometry checks of a whole panel.
void visibleRects(QQuickItem *from, QList<QRectF> &rects)
{
    // Depth first over the whole subtree; the recursion comes after the visibility check, so a
    // hidden or fully transparent child drops its whole subtree with it.
    for (QQuickItem *child : from->childItems()) {
        if (!child->isVisible() || child->opacity() == 0)
            continue;
        // A child of zero size adds no rectangle, but its children are still walked, because such
        // a container can hold sized items.
        if (child->width() > 0 && child->height() > 0)
            rects << sceneRect(child);
        visibleRects(child, rects);
    }
}

// Returns the marker "<no interface>" for a null item or a missing interface, so a failing compare
// prints it rather than an empty string.
QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *face = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// NoRole for a null item or a missing interface, which matches none of the roles the cases expect.
QAccessible::Role accessibleRole(QQuickItem *item)
{
    QAccessibleInterface *face = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return face ? face->role() : QAccessible::NoRole;
}

} // namespace

// One fixture serves every case: initTestCase builds it once, so each case depends on cleanup to
// put the window back in a neutral state.
class TestSceneKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hoverMarkFollowsFromRowToRow();
    void profileListLightsOneRowAndElides();
    void lightingPanelClearsTheBottomBar_data();
    void lightingPanelClearsTheBottomBar();
    void eightDpiLabelsStayApart();
    void pressAndReleaseLookDifferent();
    void restoreMarksSaveOnlyForAChange_data();
    void restoreMarksSaveOnlyForAChange();
    void escapeClosesTheTopmostBoxOrPage();
    void tabGoesThroughControlsInOrder();
    void returnPressesTheFocusedControl();
    void controlsCarryAccessibleNames();

private:
    QQuickItem *item(const char *name) const { return m_fx->item(name); }
    void moveTo(QPoint at) const { QTest::mouseMove(m_fx->view(), at); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) const { QTest::keyClick(m_fx->view(), k, modifiers); }
    // Empty when nothing in the scene holds active focus, so a lost focus shows up as a failed
    // name compare.
    QString focusedName() const
    {
        QQuickItem *focused = m_fx->view()->quickWindow()->activeFocusItem();
        return focused ? focused->objectName() : QString();
    }
    bool unsaved() const { return m_fx->root()->property("hasUnsavedEdits").toBool(); }
    // The scene value may come back as a QJSValue wrapping null or undefined, or as a plain
    // QVariant; either empty form counts as no question being open.
    bool deleteAsked() const
    {
        const QVariant asked = m_fx->scene("deleteQuestion");
        if (asked.userType() == qMetaTypeId<QJSValue>())
            return !asked.value<QJSValue>().isNull() && !asked.value<QJSValue>().isUndefined();
        return asked.isValid() && !asked.isNull();
    }

    std::unique_ptr<SceneFixture> m_fx;
};

void TestSceneKeys::initTestCase()
{
    // The values below are written into the fixture before start, so the scene reads them when it
    // boots.
    m_fx = std::make_unique<SceneFixture>();
    QVERIFY(m_fx->isValid());
    // Three profile names, each with its number fused at the end: 0, 1 and 2.
    m_fx->setValue(QStringLiteral("modules/setting/name.bin"), QStringLiteral("profile/profileName"),
                   QStringList{QStringLiteral("Standard0"), kLongName + QLatin1Char('1'), kChineseName + QLatin1Char('2')});
    m_fx->setValue(QString::fromLatin1(SceneFixture::kGlobal), QStringLiteral("mouse/maxDPI"), 26000);
    // Eight DPI stages, all shown, for eightDpiLabelsStayApart; every value has five digits.
    const QMap<QString, QVariant> profile{
        {QStringLiteral("mouse/dpiCount"), 8},
        {QStringLiteral("mouse/currentDpiCount"), 8},
        {QStringLiteral("mouse/dpiValueArray"),
         QStringList{"10000", "12000", "16000", "18000", "20000", "22000", "24000", "26000"}},
        {QStringLiteral("mouse/lightValue"), QStringList{"3", "1", "1"}},
        {QStringLiteral("mouseKeyMatrix/2"), QStringList{"1", "0", "241", "0"}},
    };
    // Boots the scene with these settings; the flags are passed to the fixture as they stand.
    QVERIFY(m_fx->start(QStringLiteral("553"), {true, false, true}, profile));
    m_fx->widget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fx->widget()));
    m_fx->view()->setFocus();
    // Key cases need a focus item to receive their presses, so the window must hand one out before
    // any case runs.
    QTRY_VERIFY(m_fx->view()->quickWindow()->activeFocusItem() != nullptr);
}

void TestSceneKeys::init()
{
    // Any scene warning matching this pattern fails the current case, not only the checks it
    // makes.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
    // Rendering a frame first lets each case start from items that have been laid out.
    m_fx->view()->grabFramebuffer();
}

// Every case leaves the window as it found it: nothing open, nothing unsaved.
void TestSceneKeys::cleanup()
{
    // Order matters: pages and boxes close first, focus goes back to the main view, then the
    // unsaved marks are cleared.
    m_fx->call(m_fx->root(), "closeModalPages");
    m_fx->call(m_fx->root(), "mainFocus");
    m_fx->call(m_fx->root(), "clearSaveMarks");
    // A drop-down still closing would take the next case's clicks.
    QTRY_VERIFY(!item("profileBtn")->property("isAnimating").toBool());
    m_fx->root()->forceActiveFocus();
    // A point over none of the button rows: hoverMarkFollowsFromRowToRow expects selectKey -1
    // there.
    moveTo(QPoint(600, 630));
}

void TestSceneKeys::hoverMarkFollowsFromRowToRow()
{
    QObject *picture = m_fx->find("mouseMain");
    QQuickItem *image = item("mousePicture");
    const QPoint row0 = centreOf(item("keyRow0"));
    const QPoint row1 = centreOf(item("keyRow1"));
    const QPoint row2 = centreOf(item("keyRow2"));

    moveTo(row0);
    // QTRY only for the first move; every later move is checked at once, so the mark must change
    // on the move itself, without a delay.
    QTRY_COMPARE(picture->property("selectKey").toInt(), 0);
    // One move each, straight into the neighbouring row, down and up.
    for (const auto &[at, expected] : {std::pair{row1, 1}, std::pair{row2, 2}, std::pair{row1, 1}}) {
        moveTo(at);
        QCOMPARE(picture->property("selectKey").toInt(), expected);
        // The picture switches to the highlighted image of the same row, for example Mouse2S.png
        // for row 2.
        QVERIFY2(image->property("source").toUrl().toString().endsWith(
                     QStringLiteral("Mouse%1S.png").arg(expected)),
                 qPrintable(image->property("source").toUrl().toString()));
    }
    // Leaving the rows clears the mark to -1.
    moveTo(QPoint(600, 630));
    QCOMPARE(picture->property("selectKey").toInt(), -1);
}

void TestSceneKeys::profileListLightsOneRowAndElides()
{
    auto *list = item("profileBtn");
    // y 12 lies in the field at the top of the list, above the rows that drop down.
    m_fx->click(list, QPointF(list->width() / 2, 12));
    QTRY_VERIFY(list->property("isDrop").toBool() && !list->property("isAnimating").toBool());
    // Renders the open list so its rows have their final geometry.
    m_fx->view()->grabFramebuffer();
    QList<QQuickItem *> rows;
    // Rows are found by object names row0 to row2 inside the list.
    for (int r = 0; r < 3; ++r)
        rows << SceneFixture::findItem(list, QByteArray("row" + QByteArray::number(r)).constData());
    QVERIFY(!rows.contains(nullptr));
    // Indices of the rows that are lit, so each check sees the whole list at once.
    const auto litRows = [&rows] {
        QList<int> lit;
        for (int r = 0; r < rows.size(); ++r)
            if (rows[r]->property("isLit").toBool())
                lit << r;
        return lit;
    };

    QCOMPARE(litRows(), QList<int>{0}); // the active profile, nothing hovered
    // The order jumps from row 0 to row 2, so a row left lit after a skip would show up.
    for (int r : {2, 1, 0, 2}) {
        moveTo(centreOf(rows[r]));
        QCOMPARE(litRows(), QList<int>{r});
    }

    // Rows 1 and 2 hold the two long names.
    for (int r : {1, 2}) {
        QQuickItem *text = SceneFixture::findItem(rows[r], "rowText");
        QVERIFY(text);
        QCOMPARE(text->property("elide").toInt(), int(Qt::ElideRight));
        // On failure the message prints the whole name.
        QVERIFY2(text->property("truncated").toBool(), qPrintable(text->property("text").toString()));
        // Inside its row on both sides: the name starts where it is read.
        QVERIFY(text->x() >= 0);
        QVERIFY(text->x() + text->width() <= rows[r]->width());
    }
    // The row shows the name without the number fused to it in the stored list.
    QVERIFY(SceneFixture::findItem(rows[1], "rowText")->property("text").toString() == kLongName);
    QVERIFY(SceneFixture::findItem(rows[2], "rowText")->property("text").toString() == kChineseName);

    // The field shows a long name the same way (shown, not chosen: no
    // profile switch).
    m_fx->call(list, "closeMenu");
    QTRY_VERIFY(!list->property("isDrop").toBool() && !list->property("isAnimating").toBool());
    // Setting currentSelect changes only what the field shows; it is put back to 0 at the end so
    // later cases see row 0 as active.
    list->setProperty("currentSelect", 2);
    QQuickItem *field = SceneFixture::findItem(list, "fieldText");
    QCOMPARE(field->property("text").toString(), kChineseName);
    QVERIFY(field->property("truncated").toBool());
    QCOMPARE(field->property("elide").toInt(), int(Qt::ElideRight));
    QVERIFY(field->x() >= 0 && field->x() + field->width() <= list->width());
    list->setProperty("currentSelect", 0);
}

void TestSceneKeys::lightingPanelClearsTheBottomBar_data()
{
    // Effect numbers as chooseEffect takes them, one row per effect whose panel is checked.
    QTest::addColumn<int>("effect");
    QTest::newRow("Wave") << 5;
    QTest::newRow("Spotlight") << 10;
    QTest::newRow("Static") << 0;
}

void TestSceneKeys::lightingPanelClearsTheBottomBar()
{
    QFETCH(int, effect);
    QObject *page = m_fx->find("lightControlMain");
    // The chosen effect must change the page's own effect property.
    m_fx->call(page, "chooseEffect", {effect});
    QCOMPARE(page->property("effect").toInt(), effect);
    // Renders the panel for the chosen effect before its rectangles are collected.
    m_fx->view()->grabFramebuffer();
    auto *panel = qobject_cast<QQuickItem *>(page);
    // The panel's own rectangle is checked as well as every visible item inside it.
    QList<QRectF> rects{sceneRect(panel)};
    visibleRects(panel, rects);
    // The bar's buttons and the strip drawn behind them.
    const QRectF bar = sceneRect(item("bottomBar")).united(sceneRect(item("bottomBand")));
    // Fixes the bar's bottom edge, so the overlap check measures against a bar where the test
    // expects it.
    QCOMPARE(bar.bottom(), 640.0);
    // On failure the message names the offending rectangle and the bar's top edge.
    for (const QRectF &r : rects)
        QVERIFY2(!r.intersects(bar), qPrintable(QStringLiteral("(%1,%2 %3x%4) meets the bottom bar at y %5")
                                                    .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                                    .arg(bar.y())));
    // Resets the page so the next row and later cases start from its initial state.
    m_fx->call(page, "init", {false});
}

void TestSceneKeys::eightDpiLabelsStayApart()
{
    QObject *page = m_fx->find("dpiSettingMain");
    // Eight stages, as seeded by mouse/dpiCount.
    QCOMPARE(page->property("shownStages").toInt(), 8);
    m_fx->view()->grabFramebuffer();
    QList<QRectF> labels;
    QStringList shown;
    for (int s = 0; s < 8; ++s) {
        QQuickItem *stage = item(QByteArray("dpiStage" + QByteArray::number(s)).constData());
        QVERIFY(stage && stage->isVisible());
        QQuickItem *value = SceneFixture::findItem(stage, "dpiValue");
        QVERIFY(value);
        shown << value->property("text").toString();
        // Where the text is painted, not its box.
        const qreal width = value->property("contentWidth").toReal();
        const qreal height = value->property("contentHeight").toReal();
        QVERIFY(width > 0);
        labels << value->mapRectToScene(QRectF((value->width() - width) / 2, (value->height() - height) / 2,
                                               width, height));
    }
    QCOMPARE(shown.size(), 8);
    // Every seeded value has five digits, so a label of another length was shortened or formatted
    // another way.
    for (const QString &text : shown)
        QCOMPARE(text.size(), 5);
    // Each pair once, a before b; the message counts stages from 1.
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b)
            // A pixel of room on either side, so two values never run together.
            QVERIFY2(!labels[a].adjusted(-1, 0, 1, 0).intersects(labels[b].adjusted(-1, 0, 1, 0)),
                     qPrintable(QStringLiteral("stage %1 meets stage %2").arg(a + 1).arg(b + 1)));
}

void TestSceneKeys::pressAndReleaseLookDifferent()
{
    QObject *editor = m_fx->find("macroEditorMain");
    // The editor is shown as a modal page first, the way the scene opens it.
    m_fx->call(m_fx->root(), "showModal", {QVariant::fromValue(editor)});
    m_fx->call(editor, "newMacro");
    // One macro action as the editor takes it: a type number and its info text.
    const auto action = [](int type, const QString &info) {
        return QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("info"), info}};
    };
    // A press and a release of key A, a press and a release of the left mouse button, and a delay;
    // the call must report success.
    QVERIFY(m_fx->call(editor, "applyActions",
                       {QVariantList{action(1, QStringLiteral("A")), action(2, QStringLiteral("A")),
                                     action(3, QStringLiteral("MS-L")), action(4, QStringLiteral("MS-L")),
                                     action(0, QStringLiteral("50"))},
                        -1})
                .toBool());
    m_fx->view()->grabFramebuffer();
    QObject *actionList = m_fx->find("actionList");
    QVERIFY(actionList);
    // No current row, so no row is drawn as selected while colours are compared.
    actionList->setProperty("currentIndex", -1);

    // What a row looks like: icon source, arrow text and text colour.
    struct Look
    {
        QString icon, arrow;
        QColor colour;
    };
    const auto lookOf = [this](int row) {
        QQuickItem *r = item(QByteArray("actionRow" + QByteArray::number(row)).constData());
        // A missing row gives an empty Look, which fails the empty checks below.
        if (!r)
            return Look{};
        return Look{SceneFixture::findItem(r, "actionIcon")->property("source").toUrl().toString(),
                    SceneFixture::findItem(r, "actionArrow")->property("text").toString(),
                    SceneFixture::findItem(r, "actionText")->property("color").value<QColor>()};
    };
    // Rows: A press, A release, left button press, left button release, delay.
    const QList<int> presses{0, 2};
    const QList<int> releases{1, 3};
    // Compares each press with its own release: rows 0 and 1, then rows 2 and 3.
    for (int i = 0; i < 2; ++i) {
        const Look press = lookOf(presses[i]);
        const Look release = lookOf(releases[i]);
        QVERIFY(!press.icon.isEmpty() && !release.icon.isEmpty());
        QVERIFY(press.icon != release.icon);
        QVERIFY2(!press.arrow.isEmpty() && !release.arrow.isEmpty(), qPrintable(press.icon + release.icon));
        QVERIFY(press.arrow != release.arrow);
        QVERIFY(press.colour != release.colour);
    }
    // A press looks the same for a key and a mouse button, and so does a release.
    QCOMPARE(lookOf(0).colour, lookOf(2).colour);
    QCOMPARE(lookOf(1).colour, lookOf(3).colour);
    // A delay is neither press nor release, so its row shows no arrow.
    QVERIFY(lookOf(4).arrow.isEmpty());
    m_fx->call(editor, "close");
}

void TestSceneKeys::restoreMarksSaveOnlyForAChange_data()
{
    // The page whose restore is pressed, and the object name of that page's restore control.
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("restore");
    QTest::newRow("buttons") << QByteArray("keyMatrixMain") << QByteArray("restoreAllMark");
    QTest::newRow("DPI") << QByteArray("dpiSettingMain") << QByteArray("dpiRestore");
    QTest::newRow("lighting") << QByteArray("lightControlMain") << QByteArray("lightRestore");
}

void TestSceneKeys::restoreMarksSaveOnlyForAChange()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, restore);
    QObject *panel = m_fx->find(page.constData());
    QQuickItem *save = item("saveButton");
    // Save's colour with nothing unsaved, the baseline for both halves of the case.
    const QColor rest = save->property("restColor").value<QColor>();
    QVERIFY(!unsaved());

    // The stored profile differs from the factory one: the restore changes
    // what is shown, and Save turns red.
    m_fx->click(item(restore.constData()));
    // The restore alone marks the window as unsaved.
    QVERIFY(unsaved());
    QVERIFY(save->property("restColor").value<QColor>() != rest);

    // Shown as the factory values already: the restore changes nothing.
    m_fx->call(m_fx->root(), "clearSaveMarks");
    QVERIFY(!unsaved());
    m_fx->click(item(restore.constData()));
    QVERIFY(!unsaved());
    QCOMPARE(save->property("restColor").value<QColor>(), rest);
    // A second restore records no commands on the DPI and lighting pages; the buttons page is
    // allowed some.
    QVERIFY(m_fx->commands().isEmpty() || page == "keyMatrixMain");

    // Puts the page back from the stored profile so later cases start unchanged.
    m_fx->call(panel, "init", {false});
}

void TestSceneKeys::escapeClosesTheTopmostBoxOrPage()
{
    QObject *mask = m_fx->find("mainMask");
    // The reset box.
    m_fx->click(item("resetButton"));
    QObject *box = m_fx->find("factorysure");
    QVERIFY(box->property("visible").toBool());
    key(Qt::Key_Escape);
    QVERIFY(!box->property("visible").toBool());
    // Closing the box also hides the mask under it.
    QVERIFY(!mask->property("visible").toBool());

    // A page, under a question about it: the question goes first.
    QObject *editor = m_fx->find("macroEditorMain");
    m_fx->click(item("macroEditorEntry"));
    QVERIFY(editor->property("visible").toBool());
    m_fx->call(editor, "newMacro");
    m_fx->call(editor, "askDeleteSelected");
    QVERIFY(deleteAsked());
    // Waits until the question's Cancel control exists before pressing Escape.
    QTRY_VERIFY(item("deleteCancel"));
    // The first Escape takes only the question and leaves the editor open; the second closes the
    // editor.
    key(Qt::Key_Escape);
    QVERIFY(!deleteAsked());
    QVERIFY(editor->property("visible").toBool());
    key(Qt::Key_Escape);
    QVERIFY(!editor->property("visible").toBool());
    QVERIFY(!mask->property("visible").toBool());

    // An open list closes before anything else.
    QObject *list = m_fx->find("profileBtn");
    // The profile page opens from the bottom bar and Escape alone closes it.
    m_fx->click(item("configButton"));
    QObject *profilePage = m_fx->find("profileMain");
    QVERIFY(profilePage->property("visible").toBool());
    key(Qt::Key_Escape);
    QVERIFY(!profilePage->property("visible").toBool());
    // Clicks at x 20 in the field strip to open the list.
    m_fx->click(item("profileBtn"), QPointF(20, 12));
    QTRY_VERIFY(list->property("isDrop").toBool() && !list->property("isAnimating").toBool());
    key(Qt::Key_Escape);
    QVERIFY(!list->property("isDrop").toBool());

    // With nothing open Escape closes nothing.
    QTRY_VERIFY(!list->property("isAnimating").toBool());
    key(Qt::Key_Escape);
    QVERIFY(!mask->property("visible").toBool());
    // Escape with nothing open leaves the window itself shown.
    QVERIFY(m_fx->widget()->isVisible());
}

void TestSceneKeys::tabGoesThroughControlsInOrder()
{
    // The bottom bar, left to right and back.
    item("configButton")->forceActiveFocus();
    QCOMPARE(focusedName(), QStringLiteral("configButton"));
    // configButton, resetButton and saveButton follow each other in the Tab chain, and Backtab
    // walks it back.
    key(Qt::Key_Tab);
    QCOMPARE(focusedName(), QStringLiteral("resetButton"));
    key(Qt::Key_Tab);
    QCOMPARE(focusedName(), QStringLiteral("saveButton"));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), QStringLiteral("resetButton"));

    // A box keeps Tab among its own buttons while the window under its
    // mask takes none.
    m_fx->click(item("resetButton"));
    QTRY_VERIFY(item("resetOk") && item("resetCancel"));
    QStringList order;
    // Four presses over two buttons, so the order must wrap round once.
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Tab);
        order << focusedName();
    }
    // Left to right, and round again.
    QCOMPARE(order, (QStringList{"resetCancel", "resetOk", "resetCancel", "resetOk"}));

    // A page: Tab reaches its close mark and stays on the page.
    m_fx->call(m_fx->root(), "closeModalPages");
    m_fx->click(item("gunEditorEntry"));
    QQuickItem *gun = m_fx->quickItem("gunControlMain");
    QVERIFY(gun->isVisible());
    QStringList visited;
    // Twelve presses, more than a single pass over a small page, and every one must land inside
    // the gun page.
    for (int i = 0; i < 12; ++i) {
        key(Qt::Key_Tab);
        QQuickItem *focused = m_fx->view()->quickWindow()->activeFocusItem();
        QVERIFY(focused);
        QVERIFY2(gun->isAncestorOf(focused), qPrintable(focused->objectName()));
        visited << focused->objectName();
    }
    // On failure the message lists every focused name in order.
    QVERIFY2(visited.contains(QStringLiteral("closeMark")), qPrintable(visited.join(u',')));
}

void TestSceneKeys::returnPressesTheFocusedControl()
{
    QObject *box = m_fx->find("factorysure");
    item("resetButton")->forceActiveFocus();
    // Return on a focused button opens the box as a click does.
    key(Qt::Key_Return);
    QVERIFY(box->property("visible").toBool());
    QTRY_VERIFY(item("resetCancel"));
    item("resetCancel")->forceActiveFocus();
    // The keypad Enter works as Return: on Cancel it closes the box.
    key(Qt::Key_Enter);
    QVERIFY(!box->property("visible").toBool());

    // The profile list opens on Return, the arrows light a row and Return
    // takes it: with nothing unsaved the switch goes at once.
    auto *list = item("profileBtn");
    list->forceActiveFocus();
    key(Qt::Key_Return);
    QTRY_VERIFY(list->property("isDrop").toBool() && !list->property("isAnimating").toBool());
    // Down from row 0 lights row 1 and Up goes back; the lit row changes before anything is
    // chosen.
    key(Qt::Key_Down);
    QCOMPARE(list->property("litRow").toInt(), 1);
    key(Qt::Key_Up);
    QCOMPARE(list->property("litRow").toInt(), 0);
    // Return takes row 0, the active profile, so currentSelect stays 0.
    key(Qt::Key_Return);
    QTRY_VERIFY(!list->property("isDrop").toBool() && !list->property("isAnimating").toBool());
    QCOMPARE(list->property("currentSelect").toInt(), 0);

    // A page's picture button: the close mark of the system settings.
    m_fx->click(item("systemSettingEntry"));
    QQuickItem *page = m_fx->quickItem("systemSettingMain");
    QVERIFY(page->isVisible());
    SceneFixture::findItem(page, "closeMark")->forceActiveFocus();
    // Space on the focused close mark closes the page.
    key(Qt::Key_Space);
    QVERIFY(!page->isVisible());
}

void TestSceneKeys::controlsCarryAccessibleNames()
{
    // Turns on accessibility so the items can be queried for interfaces.
    QAccessible::setActive(true);
    // Opens the reset box so resetOk and resetCancel exist to be checked.
    m_fx->click(item("resetButton"));
    QTRY_VERIFY(item("resetOk"));
    struct Case
    {
        const char *item;
        QString name;
        QAccessible::Role role;
    };
    // Expected names come from the fixture's text table, so they follow the scene's language
    // instead of literals.
    const QList<Case> cases{
        {"helpButton", m_fx->text("controls", "help"), QAccessible::Button},
        {"minimiseButton", m_fx->text("controls", "minimise"), QAccessible::Button},
        {"closeButton", m_fx->text("controls", "close"), QAccessible::Button},
        {"profileBtn", m_fx->text("profile", "standard"), QAccessible::ComboBox},
        {"restoreAllMark", m_fx->text("controls", "restore"), QAccessible::Button},
        {"dpiRestore", m_fx->text("controls", "restore"), QAccessible::Button},
        {"lightRestore", m_fx->text("controls", "restore"), QAccessible::Button},
        {"macroEditorEntry", m_fx->text("main", "macroEditor"), QAccessible::Button},
        {"systemSettingEntry", m_fx->text("main", "systemSetting"), QAccessible::Button},
        {"configButton", m_fx->text("main", "config"), QAccessible::Button},
        {"resetButton", m_fx->text("main", "reset"), QAccessible::Button},
        {"saveButton", m_fx->text("main", "save"), QAccessible::Button},
        {"resetOk", m_fx->text("main", "ok"), QAccessible::Button},
        {"resetCancel", m_fx->text("main", "cancel"), QAccessible::Button},
    };
    // The scene runs in Chinese here: the names are the Chinese texts.
    QCOMPARE(m_fx->text("controls", "help"), QStringLiteral("帮助"));
    // Pins the language, so an English table could not pass the name checks by chance.
    QCOMPARE(m_fx->text("main", "save"), QStringLiteral("保存"));
    for (const Case &c : cases) {
        QQuickItem *control = item(c.item);
        QVERIFY2(control, c.item);
        QCOMPARE(accessibleName(control), c.name);
        QCOMPARE(accessibleRole(control), c.role);
    }
    // Turned off again so later cases run without it.
    QAccessible::setActive(false);
}

QTEST_MAIN(TestSceneKeys)
#include "tst_scene_keys.moc"
