// Edits on one booted scene against the virtual mouse: moving and
// duplicating macro actions and duplicating a macro in the macro editor (the
// stored file and the block the mouse gets), typing a DPI stage's value on
// the DPI page (stored and sent on the DPI grid while the slider stands at
// the nearest position), and the button list's text of a rapid-fire button
// in both languages.
#include "../scene/scene_fixture.h"

#include "view/key_catalogue.h"
#include "view/scene_key_catalogue.h"
#include "view/macro_encoder.h"
#include "view/scene_macro_packer.h"

namespace {

// The button the macro is bound to: macro slot 2 is the mouse's macro 3.
constexpr int kButton = 2;
// The button given a fire definition before the scene starts: A every 59 ms.
constexpr int kFireButton = 4;

QList<int> ints(const QVariant &list)
{
    QList<int> values;
    for (const QVariant &v : list.toList())
        values << v.toInt();
    return values;
}

} // namespace

class TestEditMovesAndTyping : public QObject
{
    Q_OBJECT

    QObject *editor() const { return m_fx->find("macroEditorMain"); }
    QObject *dpiPage() const { return m_fx->find("dpiSettingMain"); }
    QString selectedMacro() const { return m_fx->call(editor(), "selectedName").toString(); }
    QStringList storedMacro() const { return m_fx->view()->loadMacroIni(selectedMacro()); }
    QString nameOf(int code) const { return m_fx->view()->keyCatalogue().nameOf(code); }

    // The block the mouse should hold for the stored macro: the packer's
    // encoding, zero-filled.
    QByteArray packedStored() const
    {
        const std::optional<StoredMacro> macro = MacroEncoder::fromLoaded(storedMacro());
        if (!macro)
            return {};
        const QByteArray packed = MacroEncoder::pack(macro->actions, macro->repeat, m_fx->view()->keyCatalogue().catalogue());
        return packed + QByteArray(MacroEncoder::kBlockSize - packed.size(), '\0');
    }

    // Right click on action row `row`, then the action menu's entry.
    void chooseActionEntry(int row, int entry)
    {
        QQuickItem *rowItem = m_fx->item(QByteArray("actionRow" + QByteArray::number(row)).constData());
        QVERIFY(rowItem);
        m_fx->click(rowItem, QPointF(60, 12), Qt::RightButton);
        QQuickItem *menu = m_fx->item("actionMenu");
        QTRY_VERIFY(menu->isVisible());
        QQuickItem *menuRow = SceneFixture::findItem(menu, QByteArray("menuRow" + QByteArray::number(entry)).constData());
        QVERIFY(menuRow);
        QVERIFY(menuRow->property("isEnabled").toBool());
        m_fx->click(menuRow);
        QTRY_VERIFY(!menu->isVisible());
    }

    void recordKeys(const QList<int> &codes)
    {
        m_fx->call(editor(), "startRecord");
        for (int code : codes) {
            m_fx->call(m_fx->root(), "detectKeyboard", {true, code});
            m_fx->call(m_fx->root(), "detectKeyboard", {false, code});
        }
        m_fx->call(editor(), "stopRecord");
    }

    QString noticeText() const
    {
        QObject *notice = m_fx->find("macroNotice");
        return notice && notice->property("visible").toBool() ? notice->property("text").toString() : QString();
    }

    void hideNotice()
    {
        if (QObject *notice = m_fx->find("macroNotice"))
            notice->setProperty("visible", false);
    }

    QQuickItem *stage(int index) const
    {
        return m_fx->item(QByteArray("dpiStage" + QByteArray::number(index)).constData());
    }

    // Opens the typing field of a stage by a click on its number.
    QQuickItem *openDpiInput(int index)
    {
        m_fx->click(SceneFixture::findItem(stage(index), "dpiValueArea"));
        QQuickItem *input = nullptr;
        if (!QTest::qWaitFor([&] { return (input = SceneFixture::findItem(stage(index), "dpiInput")) != nullptr; }))
            return nullptr;
        return QTest::qWaitFor([input] { return input->hasActiveFocus(); }, 3000) ? input : nullptr;
    }

    int knobPosition(int index) const
    {
        QQuickItem *slider = SceneFixture::findItem(stage(index), "dpiSlider");
        for (QQuickItem *child : slider->childItems())
            if (child->objectName() == QLatin1String("knob"))
                return qRound(child->x());
        return -1;
    }

    std::unique_ptr<SceneFixture> m_fx;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase() { m_fx.reset(); }
    void actionMoves();
    void actionDuplicates();
    void refusalAtTheBlockLimit();
    void macroDuplicate();
    void typedDpi_data();
    void typedDpi();
    void typedDpiEndsByEscapeEnterOrAClickElsewhere();
    void rapidFireText();
};

void TestEditMovesAndTyping::initTestCase()
{
    m_fx = std::make_unique<SceneFixture>();
    // A slider range whose positions (about 75 DPI apart) are coarser than
    // its 50 DPI step, so a typed value can lie between two positions.
    m_fx->setValue(SceneFixture::kGlobal, QStringLiteral("mouse/maxDPI"), 12000);
    QVERIFY(m_fx->start(QStringLiteral("553"), {},
                        {{QStringLiteral("mouseKeyMatrix/%1").arg(kFireButton), QStringList{"1", "4", "59", "0"}}}));
    m_fx->widget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fx->widget()));
}

void TestEditMovesAndTyping::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

// A recorded macro bound to a button; moves through the action menu go to
// the file and to the mouse at once; a press never goes below its release.
void TestEditMovesAndTyping::actionMoves()
{
    SceneFixture &fx = *m_fx;
    fx.click(fx.item("macroEditorEntry"));
    QTRY_VERIFY(editor() && editor()->property("visible").toBool());
    fx.click(fx.item("newMacro"));
    const QString name = selectedMacro();
    recordKeys({0x04, 0x05});
    const QString a = nameOf(0x04), b = nameOf(0x05);
    QCOMPARE(storedMacro(), (QStringList{"1," + a, "2," + a, "1," + b, "2," + b, "1"}));

    // Bound to a button through the assignment page.
    fx.call(editor(), "close");
    fx.call(fx.root(), "openKeyAssigment", {kButton});
    QObject *page = fx.find("keyAssigmentMain");
    QQuickItem *chooser = SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "macroList");
    QObject *names = qvariant_cast<QObject *>(chooser->property("mdItems"));
    int row = -1;
    for (int i = 0; i < names->property("count").toInt(); ++i)
        if (modelValue(names, i, "textValue").toString() == name)
            row = i;
    QVERIFY(row >= 0);
    QVERIFY(QMetaObject::invokeMethod(chooser, "valueChange", Q_ARG(int, row)));
    QVERIFY(QMetaObject::invokeMethod(page, "closeClicked"));
    QVERIFY(fx.save());
    QCOMPARE(fx.mouse()->macro(kButton + 1), packedStored());
    fx.call(fx.root(), "showModal", {QVariant::fromValue<QObject *>(editor())});
    QTRY_VERIFY(editor() && editor()->property("visible").toBool());
    QCOMPARE(selectedMacro(), name);

    // Refused: A's press below its release, B's release above its press.
    fx.mouse()->clearTraffic();
    chooseActionEntry(0, 7); // Move Down
    QCOMPARE(noticeText(), fx.text("macroEditor", "releaseBeforePress"));
    hideNotice();
    chooseActionEntry(3, 6); // Move Up
    QCOMPARE(noticeText(), fx.text("macroEditor", "releaseBeforePress"));
    hideNotice();
    QCOMPARE(storedMacro(), (QStringList{"1," + a, "2," + a, "1," + b, "2," + b, "1"}));
    QVERIFY(fx.commandsOf(0x13).isEmpty());

    // B's press above A's release: both held together, the mouse gets it.
    chooseActionEntry(2, 6);
    QCOMPARE(storedMacro(), (QStringList{"1," + a, "1," + b, "2," + a, "2," + b, "1"}));
    QCOMPARE(fx.item("actionList")->property("currentIndex").toInt(), 1);
    const QByteArray moved = hexBytes({0x00, 0x01, 0x01, 0x04, 0x01, 0x05, 0x81, 0x04, 0x81, 0x05, 0x00, 0x00});
    QCOMPARE(fx.mouse()->macro(kButton + 1), moved + QByteArray(128 - moved.size(), '\0'));
    QCOMPARE(fx.mouse()->macro(kButton + 1), packedStored());
    // Back down again.
    chooseActionEntry(1, 7);
    QCOMPARE(storedMacro(), (QStringList{"1," + a, "2," + a, "1," + b, "2," + b, "1"}));
    QCOMPARE(fx.mouse()->macro(kButton + 1), packedStored());

    // The first row offers no "Move Up", the last no "Move Down".
    QQuickItem *menu = fx.item("actionMenu");
    fx.click(fx.item("actionRow0"), QPointF(60, 12), Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!SceneFixture::findItem(menu, "menuRow6")->property("isEnabled").toBool());
    QVERIFY(SceneFixture::findItem(menu, "menuRow7")->property("isEnabled").toBool());
    fx.call(editor(), "macroEditorFocus");
    fx.click(fx.item("actionRow3"), QPointF(60, 12), Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(SceneFixture::findItem(menu, "menuRow6")->property("isEnabled").toBool());
    QVERIFY(!SceneFixture::findItem(menu, "menuRow7")->property("isEnabled").toBool());
    fx.call(editor(), "macroEditorFocus");
}

// Duplicates of a press (its pair follows the pair) and of a delay; the
// bound button's macro follows.
void TestEditMovesAndTyping::actionDuplicates()
{
    SceneFixture &fx = *m_fx;
    const QString a = nameOf(0x04), b = nameOf(0x05);
    fx.mouse()->clearTraffic();
    chooseActionEntry(0, 8); // Duplicate
    QCOMPARE(storedMacro(), (QStringList{"1," + a, "2," + a, "1," + a, "2," + a, "1," + b, "2," + b, "1"}));
    QCOMPARE(fx.item("actionList")->property("currentIndex").toInt(), 2);
    const QByteArray pairs = hexBytes({0x00, 0x01, 0x01, 0x04, 0x81, 0x04, 0x01, 0x04, 0x81, 0x04, 0x01, 0x05,
                                       0x81, 0x05, 0x00, 0x00});
    QCOMPARE(fx.mouse()->macro(kButton + 1), pairs + QByteArray(128 - pairs.size(), '\0'));

    // A delay of 50 ms before row 1, then duplicated: 100 ms after A's press.
    fx.item("actionList")->setProperty("currentIndex", 1);
    fx.call(editor(), "insertDelay");
    chooseActionEntry(1, 8);
    QCOMPARE(storedMacro(), (QStringList{"1," + a, "0,50", "0,50", "2," + a, "1," + a, "2," + a, "1," + b, "2," + b,
                                         "1"}));
    QCOMPARE(fx.item("actionList")->property("currentIndex").toInt(), 2);
    QCOMPARE(fx.mouse()->macro(kButton + 1).mid(2, 2), hexBytes({0x0A, 0x04}));
    QCOMPARE(fx.mouse()->macro(kButton + 1), packedStored());
}

// 31 pairs fill the 128-byte block: a duplicate is refused with the limit
// notice and nothing changes.
void TestEditMovesAndTyping::refusalAtTheBlockLimit()
{
    SceneFixture &fx = *m_fx;
    fx.call(editor(), "newMacro");
    QList<int> keys;
    for (int i = 0; i < 31; ++i)
        keys << 0x06;
    recordKeys(keys);
    QCOMPARE(editor()->property("packedLength").toInt(), 128);
    const QStringList before = storedMacro();
    // The list shows its end after the recording.
    chooseActionEntry(56, 8);
    QCOMPARE(noticeText(), fx.text("macroEditor", "macroTooLong"));
    hideNotice();
    QCOMPARE(storedMacro(), before);
    QCOMPARE(editor()->property("packedLength").toInt(), 128);
    // Moves that keep the pairs still work at the limit.
    chooseActionEntry(57, 7);
    QCOMPARE(noticeText(), QString());
    QCOMPARE(storedMacro().mid(56, 4), (QStringList{"1," + nameOf(0x06), "1," + nameOf(0x06), "2," + nameOf(0x06),
                                                   "2," + nameOf(0x06)}));
}

// "Duplicate" of the name menu: a copy under a free name below the macro,
// selected, with the same actions and repeat count; the buttons stay bound
// to the original.
void TestEditMovesAndTyping::macroDuplicate()
{
    SceneFixture &fx = *m_fx;
    QObject *macros = qvariant_cast<QObject *>(editor()->property("macroModel"));
    const QString original = modelValue(macros, 0, "textValue").toString();
    fx.call(editor(), "selectMacro", {0});
    QQuickItem *repeat = fx.item("repeatInput");
    repeat->setProperty("textValue", QStringLiteral("7"));
    QVERIFY(QMetaObject::invokeMethod(repeat, "endInputSignal"));
    const QStringList content = storedMacro();
    QCOMPARE(content.constLast(), QStringLiteral("7"));
    const int count = macros->property("count").toInt();

    const QString pattern = fx.text("macroEditor", "copyName");
    QVERIFY(pattern.contains(QLatin1String("%1")));
    for (const QString &copy : {pattern.arg(original), pattern.arg(original) + QStringLiteral(" 2")}) {
        fx.call(editor(), "selectMacro", {0});
        QQuickItem *nameRow = SceneFixture::findItem(fx.item("macroList"), "macroRow0");
        QVERIFY(nameRow);
        fx.click(nameRow, QPointF(40, 12), Qt::RightButton);
        QQuickItem *menu = fx.item("nameMenu");
        QTRY_VERIFY(menu->isVisible());
        fx.click(SceneFixture::findItem(menu, "menuRow3"));
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(selectedMacro(), copy);
        QCOMPARE(fx.call(editor(), "selectedName").toString(), copy);
        QCOMPARE(fx.view()->loadMacroIni(copy), content);
        QCOMPARE(modelValue(macros, 1, "textValue").toString(), copy);
    }
    QCOMPARE(macros->property("count").toInt(), count + 2);
    const QStringList stored = fx.call(editor(), "macroNames").toStringList();
    QCOMPARE(fx.view()->macroPacker().storedNames(), stored);
    QCOMPARE(fx.view()->getData(QStringLiteral("mouseMacroKey/%1").arg(kButton)).toString(), original);
    fx.call(editor(), "close");
}

void TestEditMovesAndTyping::typedDpi_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stageByte"); // "3360": DPI / 100 - 1
    // Between two slider positions (1200 and 1300): kept as typed.
    QTest::newRow("1234 to the step") << "1234" << 1250 << 0x0B;
    QTest::newRow("below the range") << "20" << 200 << 0x01;
    QTest::newRow("above the range") << "99999" << 12000 << 0x77;
}

// A typed value is put on the DPI grid by the back end, stored and sent as
// such on Save; the slider stands at the nearest position meanwhile, and
// the value stays until the knob is dragged elsewhere.
void TestEditMovesAndTyping::typedDpi()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(int, stageByte);
    SceneFixture &fx = *m_fx;
    QObject *page = dpiPage();
    fx.mouse()->clearTraffic();
    QQuickItem *input = openDpiInput(1);
    QVERIFY(input);
    QTest::keyClick(fx.view(), Qt::Key_Backspace); // the old value is selected
    QTest::keyClicks(fx.view(), typed);
    QTest::keyClick(fx.view(), Qt::Key_Return);
    QTRY_VERIFY(!SceneFixture::findItem(stage(1), "dpiInput"));
    QCOMPARE(ints(page->property("dpiValueArray")).at(1), value);
    QCOMPARE(SceneFixture::findItem(stage(1), "dpiValue")->property("text").toString(), QString::number(value));
    QVERIFY(page->property("isSave").toBool());

    // The knob stands at the position the value points at.
    QQuickItem *slider = SceneFixture::findItem(stage(1), "dpiSlider");
    const QVariant low = slider->property("minX"), high = slider->property("maxX");
    const int position = knobPosition(1);
    QCOMPARE(position, fx.call(page, "positionOfDpi", {value, low, high}).toInt());
    const int shown = fx.call(page, "dpiOfPosition", {position, low, high}).toInt();
    QVERIFY2(qAbs(shown - value) <= 75, qPrintable(QStringLiteral("%1 vs %2").arg(shown).arg(value)));
    // A release of the knob where it stands keeps the typed value.
    QVERIFY(QMetaObject::invokeMethod(slider, "valueChangeDelay", Q_ARG(int, position)));
    QCOMPARE(ints(page->property("dpiValueArray")).at(1), value);

    QVERIFY(fx.save());
    QCOMPARE(fx.storedInts(QStringLiteral("mouse/dpiValueArray")).at(1), value);
    const QList<ReceivedCommand> sent = fx.commandsOf(0x11);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(uchar(sent[0].block.at(1))), stageByte);
    QCOMPARE(ints(page->property("dpiValueArray")).at(1), value);
}

// Escape cancels the typing, a click elsewhere ends it like Enter; a drag of
// the knob then sets the slider's value again.
void TestEditMovesAndTyping::typedDpiEndsByEscapeEnterOrAClickElsewhere()
{
    SceneFixture &fx = *m_fx;
    QObject *page = dpiPage();
    const QList<int> before = ints(page->property("dpiValueArray"));

    QQuickItem *input = openDpiInput(2);
    QVERIFY(input);
    QTest::keyClick(fx.view(), Qt::Key_Backspace); // the old value is selected
    QTest::keyClicks(fx.view(), QStringLiteral("4321"));
    QTest::keyClick(fx.view(), Qt::Key_Escape);
    QTRY_VERIFY(!SceneFixture::findItem(stage(2), "dpiInput"));
    QCOMPARE(ints(page->property("dpiValueArray")), before);

    input = openDpiInput(2);
    QVERIFY(input);
    QTest::keyClick(fx.view(), Qt::Key_Backspace); // the old value is selected
    QTest::keyClicks(fx.view(), QStringLiteral("4321"));
    fx.click(fx.item("dpiTitle"));
    QTRY_VERIFY(!SceneFixture::findItem(stage(2), "dpiInput"));
    QCOMPARE(ints(page->property("dpiValueArray")).at(2), 4300);

    // Not a number: the old value stays.
    input = openDpiInput(2);
    QVERIFY(input);
    QTest::keyClick(fx.view(), Qt::Key_Backspace); // the old value is selected
    QTest::keyClick(fx.view(), Qt::Key_Return);
    QTRY_VERIFY(!SceneFixture::findItem(stage(2), "dpiInput"));
    QCOMPARE(ints(page->property("dpiValueArray")).at(2), 4300);

    // Dragged to another position: the slider's value.
    QQuickItem *slider = SceneFixture::findItem(stage(2), "dpiSlider");
    const QVariant low = slider->property("minX"), high = slider->property("maxX");
    const int position = knobPosition(2) + 10;
    QVERIFY(QMetaObject::invokeMethod(slider, "valueChangeDelay", Q_ARG(int, position)));
    QCOMPARE(ints(page->property("dpiValueArray")).at(2), fx.call(page, "dpiOfPosition", {position, low, high}).toInt());
    QVERIFY(fx.save());
}

// A fire definition reads as rapid fire in the button list, with its rate
// as the assignment page shows it, in both languages; a new rate on the
// assignment page renames it.
void TestEditMovesAndTyping::rapidFireText()
{
    SceneFixture &fx = *m_fx;
    const QString a = nameOf(0x04);
    QQuickItem *row = fx.item(QByteArray("keyRow" + QByteArray::number(kFireButton)).constData());
    const auto listed = [row] { return SceneFixture::findItem(row, "keyText")->property("text").toString(); };
    QCOMPARE(listed(), QString::fromUtf8("连发功能：%1，59 ms").arg(a));

    // The assignment page: the rate slider writes "N ms" and the text.
    fx.call(fx.root(), "openKeyAssigment", {kFireButton});
    QObject *page = fx.find("keyAssigmentMain");
    QQuickItem *rate = SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "rateSlider");
    QVERIFY(rate);
    QObject *fire = rate->parentItem();
    while (fire && fire->metaObject()->indexOfSignal("rateMoved(double)") < 0 && fire->parent())
        fire = fire->parent();
    QVERIFY(fire && fire->metaObject()->indexOfSignal("rateMoved(double)") >= 0);
    QVERIFY(QMetaObject::invokeMethod(fire, "rateMoved", Q_ARG(double, 16.0 / 76)));
    QCOMPARE(page->property("rateText").toString(), QStringLiteral("20 ms"));
    QCOMPARE(page->property("keyCode2").toInt(), 20);
    QCOMPARE(page->property("keyString").toString(), QString::fromUtf8("连发功能：%1，20 ms").arg(a));
    QVERIFY(QMetaObject::invokeMethod(page, "closeClicked"));
    QCOMPARE(listed(), QString::fromUtf8("连发功能：%1，20 ms").arg(a));
    QVERIFY(fx.save());

    // In English, once the language's texts are in.
    fx.root()->setProperty("language", QStringLiteral("English"));
    fx.call(fx.root(), "loadLanguage");
    fx.call(fx.find("keyMatrixMain"), "init", {false});
    QCOMPARE(listed(), QStringLiteral("Fire Function: %1, 20 ms").arg(nameOf(0x04)));
    QCOMPARE(fx.text("macroEditor", "moveUp"), QStringLiteral("Move Up"));
}

QTEST_MAIN(TestEditMovesAndTyping)
#include "tst_edit_moves_and_typing.moc"
