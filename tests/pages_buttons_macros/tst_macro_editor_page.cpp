// The macro editor page: recording from the global input entry of the
// scene, the block limit, binding to a button and the upload, rename and
// delete of a bound macro, the "Insert Key" box, and the page's packing
// against the back end's reference encoder.
#include "../scene/scene_fixture.h"

#include "view/key_catalogue.h"
#include "view/key_matrix_encoder.h"
#include "view/macro_encoder.h"
#include "view/scene_key_catalogue.h"
#include "view/scene_macro_packer.h"

namespace {

const QString profile0 = QStringLiteral("modules/setting/p1.bin");

QVariantList actionList(std::initializer_list<std::pair<int, const char *>> actions)
{
    QVariantList list;
    for (const auto &[type, info] : actions)
        list << QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("info"), QString::fromUtf8(info)}};
    return list;
}

QByteArray packedByScene(SceneFixture &fx, const QVariantList &actions, int repeat)
{
    QByteArray bytes;
    for (const QVariant &value : fx.view()->macroPacker().pack(actions, repeat))
        bytes.append(char(value.toInt()));
    return bytes;
}

QByteArray packedByReference(const QVariantList &actions, int repeat)
{
    QList<MacroAction> list;
    for (const QVariant &action : actions) {
        const QVariantMap map = action.toMap();
        list << MacroAction{map.value(QStringLiteral("type")).toInt(), map.value(QStringLiteral("info")).toString()};
    }
    return MacroEncoder::pack(list, repeat, KeyCatalogue());
}

QObject *editorOf(SceneFixture &fx)
{
    return fx.find("macroEditorMain");
}

QObject *modelOf(SceneFixture &fx, const char *property)
{
    return qvariant_cast<QObject *>(editorOf(fx)->property(property));
}

int countOf(SceneFixture &fx, const char *property)
{
    return modelOf(fx, property)->property("count").toInt();
}

QString selectedMacro(SceneFixture &fx)
{
    return fx.call(editorOf(fx), "selectedName").toString();
}

void press(SceneFixture &fx, int code)
{
    fx.call(fx.root(), "detectKeyboard", {true, code});
    fx.call(fx.root(), "detectKeyboard", {false, code});
}

// A mouse button event of the system-wide input at screen point `at`.
void mouseEvent(SceneFixture &fx, bool isDown, int code, QPoint at)
{
    QVariant ignored;
    QVERIFY(QMetaObject::invokeMethod(fx.root(), "detectMouse", Q_RETURN_ARG(QVariant, ignored), Q_ARG(QVariant, isDown),
                                      Q_ARG(QVariant, code), Q_ARG(QVariant, at.x()), Q_ARG(QVariant, at.y())));
}

// A key or button held down: keys through the keyboard input, buttons
// through the mouse input away from the record button.
void holdDown(SceneFixture &fx, int code)
{
    if (code < 0xF0)
        fx.call(fx.root(), "detectKeyboard", {true, code});
    else
        mouseEvent(fx, true, code, QPoint(2, 2));
}

QPoint globalCentre(QQuickItem *item)
{
    return item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The actions of a stored macro (the repeat count left off) whose presses
// have no release after them.
QStringList unreleased(const QStringList &stored)
{
    QStringList held;
    for (qsizetype i = 0; i + 1 < stored.size(); ++i) {
        const QString &action = stored.at(i);
        const QString name = action.mid(2);
        if (action.startsWith(QLatin1Char('1')) || action.startsWith(QLatin1Char('3')))
            held << name;
        else if (action.startsWith(QLatin1Char('2')) || action.startsWith(QLatin1Char('4')))
            held.removeOne(name);
    }
    return held;
}

// Binds the macro of that name to a button through the assignment page.
void bindMacro(SceneFixture &fx, int button, const QString &name)
{
    fx.call(fx.root(), "openKeyAssigment", {button});
    QObject *page = fx.find("keyAssigmentMain");
    QQuickItem *chooser = SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "macroList");
    QVERIFY(chooser);
    QObject *names = qvariant_cast<QObject *>(chooser->property("mdItems"));
    int row = -1;
    for (int i = 0; i < names->property("count").toInt(); ++i) {
        if (modelValue(names, i, "textValue").toString() == name)
            row = i;
    }
    QVERIFY2(row >= 0, qPrintable(name));
    QVERIFY(QMetaObject::invokeMethod(chooser, "valueChange", Q_ARG(int, row)));
    QVERIFY(QMetaObject::invokeMethod(page, "closeClicked"));
}

} // namespace

class TestMacroEditorPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void packingMatchesTheReferenceEncoder_data();
    void packingMatchesTheReferenceEncoder();
    void recordSaveBindAndUpload();
    void editsBeyondTheBlockAreRefused_data();
    void editsBeyondTheBlockAreRefused();
    void renameAndDeleteABoundMacro();
    void insertKeyBox();
    void keyNamesOfAnotherLanguageResolve();
    void recordingKeepsNoPressWithoutItsRelease_data();
    void recordingKeepsNoPressWithoutItsRelease();
    void leftClicksAreRecordedButNotTheRecordButtonsOwn();
    void macroChooserShowsTheChosenMacro();
    void emptyMacroOffersTheInsertEntries();
    void delayEditEndsOnEnterOrAClickElsewhere_data();
    void delayEditEndsOnEnterOrAClickElsewhere();
};

void TestMacroEditorPage::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/modules/qml/.*(Error|rror:|Unable|Cannot|not)")));
}

void TestMacroEditorPage::packingMatchesTheReferenceEncoder_data()
{
    QTest::addColumn<QVariantList>("actions");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QByteArray>("expected"); // empty: only compare with the reference

    QTest::newRow("press, 50 ms, release")
        << actionList({{1, "A"}, {0, "50"}, {2, "A"}}) << 1
        << hexBytes({0x00, 0x01, 0x05, 0x04, 0x81, 0x04, 0x00, 0x00});
    QTest::newRow("no pause") << actionList({{1, "A"}, {2, "A"}}) << 1
                              << hexBytes({0x00, 0x01, 0x01, 0x04, 0x81, 0x04, 0x00, 0x00});
    QTest::newRow("head and tail delays dropped") << actionList({{0, "30"}, {1, "B"}, {2, "B"}, {0, "900"}}) << 2
                                                  << hexBytes({0x00, 0x02, 0x01, 0x05, 0x81, 0x05, 0x00, 0x00});
    QTest::newRow("600 + 700 ms is a long pause")
        << actionList({{1, "A"}, {0, "600"}, {0, "700"}, {2, "A"}}) << 1
        << hexBytes({0x00, 0x01, 0x00, 0x04, 0x00, 0x01, 0x00, 0x41, 0x81, 0x04, 0x00, 0x00});
    QTest::newRow("1260 ms short") << actionList({{1, "A"}, {0, "1260"}, {2, "A"}}) << 1 << QByteArray();
    QTest::newRow("1270 ms long") << actionList({{1, "A"}, {0, "1270"}, {2, "A"}}) << 1 << QByteArray();
    QTest::newRow("unit 2") << actionList({{1, "A"}, {0, "1500000"}, {2, "A"}}) << 1 << QByteArray();
    QTest::newRow("unit 3 clamped") << actionList({{1, "A"}, {0, "9000000"}, {2, "A"}}) << 1 << QByteArray();
    QTest::newRow("repeat 300") << actionList({{3, "MS-L"}, {4, "MS-L"}}) << 300
                                << hexBytes({0x01, 0x2C, 0x01, 0xF0, 0x81, 0xF0, 0x00, 0x00});
    QTest::newRow("repeat clamped") << actionList({{1, "Z"}}) << 70000 << QByteArray();
    QTest::newRow("only delays") << actionList({{0, "10"}, {0, "20"}}) << 1 << hexBytes({0x00, 0x01});
    QTest::newRow("bad delay text") << actionList({{1, "A"}, {0, "12abc"}, {0, " 40 "}, {2, "A"}}) << 1 << QByteArray();
    QTest::newRow("unknown name and type") << actionList({{1, "nope"}, {7, "A"}, {2, "A"}}) << 1 << QByteArray();
}

// The page packs exactly as the back end's reference encoder.
void TestMacroEditorPage::packingMatchesTheReferenceEncoder()
{
    QFETCH(QVariantList, actions);
    QFETCH(int, repeat);
    QFETCH(QByteArray, expected);
    SceneFixture fx;
    QVERIFY(fx.isValid() && fx.plugMouse(QStringLiteral("553")) && fx.boot());
    const QByteArray packed = packedByScene(fx, actions, repeat);
    QCOMPARE(packed.toHex(' '), packedByReference(actions, repeat).toHex(' '));
    if (!expected.isEmpty())
        QCOMPARE(packed.toHex(' '), expected.toHex(' '));
}

// "New", record A and B from the global input, stop: the file holds the four
// actions; bound to button 3 the packed block reaches macro slot 3 at once.
void TestMacroEditorPage::recordSaveBindAndUpload()
{
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *editor = editorOf(fx);
    fx.click(fx.item("macroEditorEntry"));
    QTRY_VERIFY(editor->property("visible").toBool());
    fx.click(fx.item("newMacro"));
    const QString name = selectedMacro(fx);
    QCOMPARE(name, QStringLiteral("Macro_0"));
    QVERIFY(QFile::exists(fx.path(QStringLiteral("modules/macro/Macro_0.bin"))));

    fx.click(fx.item("recordButton"));
    QVERIFY(editor->property("isInputting").toBool());
    press(fx, 0x04);
    press(fx, 0x05);
    fx.click(fx.item("recordButton"));
    QVERIFY(!editor->property("isInputting").toBool());
    const QString a = fx.view()->keyCatalogue().nameOf(0x04);
    const QString b = fx.view()->keyCatalogue().nameOf(0x05);
    QCOMPARE(fx.view()->loadMacroIni(name),
             (QStringList{"1," + a, "2," + a, "1," + b, "2," + b, "1"}));
    // Keys after the recording are not taken.
    press(fx, 0x06);
    QCOMPARE(countOf(fx, "actionModel"), 4);

    fx.mouse()->clearTraffic();
    bindMacro(fx, 2, name);
    const QByteArray block = hexBytes({0x00, 0x01, 0x01, 0x04, 0x81, 0x04, 0x01, 0x05, 0x81, 0x05, 0x00, 0x00});
    QCOMPARE(fx.mouse()->macro(3), block + QByteArray(128 - block.size(), '\0'));
    QCOMPARE(fx.view()->getData(QStringLiteral("mouseMacroKey/2")).toString(), name);
    QCOMPARE(fx.listedCodes().mid(8, 4), (QList<qint64>{0x04, 0x00, 0x02, 0x00}));
    fx.call(fx.root(), "saveAll");
    QCOMPARE(fx.value(profile0, QStringLiteral("mouseKeyMatrix/2")).toStringList(), (QStringList{"4", "0", "2", "0"}));

    // An edit of the bound macro goes to the mouse again: repeat 3.
    fx.mouse()->clearTraffic();
    QQuickItem *repeat = fx.item("repeatInput");
    repeat->setProperty("textValue", QStringLiteral("3"));
    QVERIFY(QMetaObject::invokeMethod(repeat, "endInputSignal"));
    QCOMPARE(fx.mouse()->macro(3).left(2), hexBytes({0x00, 0x03}));
    QCOMPARE(fx.view()->loadMacroIni(name).constLast(), QStringLiteral("3"));

    // Another macro on the same button: same codes, new name, new block.
    fx.call(editor, "newMacro");
    bindMacro(fx, 2, QStringLiteral("Macro_1"));
    QCOMPARE(fx.view()->getData(QStringLiteral("mouseMacroKey/2")).toString(), QStringLiteral("Macro_1"));
    QCOMPARE(fx.mouse()->macro(3), hexBytes({0x00, 0x01}) + QByteArray(126, '\0'));
    QCOMPARE(SceneFixture::findItem(fx.item("keyRow2"), "keyText")->property("text").toString(),
             QStringLiteral("Macro_1"));
}

void TestMacroEditorPage::editsBeyondTheBlockAreRefused_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("recorded key") << QStringLiteral("record");
    QTest::newRow("inserted key") << QStringLiteral("insertKey");
    QTest::newRow("inserted button") << QStringLiteral("insertButton");
    QTest::newRow("delay made long") << QStringLiteral("delay");
}

// 62 events fill the 128-byte block; any edit that needs more is refused
// with a message, and the file keeps the macro as it was.
void TestMacroEditorPage::editsBeyondTheBlockAreRefused()
{
    QFETCH(QString, edit);
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *editor = editorOf(fx);
    fx.call(fx.root(), "showModal", {QVariant::fromValue<QObject *>(editor)});
    fx.call(editor, "newMacro");
    fx.call(editor, "startRecord");
    for (int i = 0; i < 31; ++i)
        press(fx, 0x04);
    fx.call(editor, "stopRecord");
    QCOMPARE(countOf(fx, "actionModel"), 62);
    QCOMPARE(editor->property("packedLength").toInt(), 128);
    // A short delay in the middle still fits.
    QQuickItem *list = fx.item("actionList");
    list->setProperty("currentIndex", 1);
    fx.call(editor, "insertDelay");
    QCOMPARE(countOf(fx, "actionModel"), 63);
    const QStringList before = fx.view()->loadMacroIni(selectedMacro(fx));
    QObject *notice = fx.find("macroNotice");
    QVERIFY(!notice || !notice->property("visible").toBool());

    if (edit == QLatin1String("record")) {
        fx.call(editor, "startRecord");
        for (int i = 0; i < 33; ++i)
            press(fx, 0x05);
        fx.call(editor, "stopRecord");
        QCOMPARE(countOf(fx, "actionModel"), 62);
    } else if (edit == QLatin1String("insertKey")) {
        fx.call(editor, "openInsertKey");
        fx.call(fx.root(), "detectKeyboard", {true, 0x05});
        fx.call(editor, "closeInsertKey", {true});
        QCOMPARE(fx.view()->loadMacroIni(selectedMacro(fx)), before);
    } else if (edit == QLatin1String("insertButton")) {
        QVariant ignored;
        QVERIFY(QMetaObject::invokeMethod(editor, "insertPair", Q_RETURN_ARG(QVariant, ignored),
                                          Q_ARG(QVariant, QStringLiteral("MS-R")), Q_ARG(QVariant, 3),
                                          Q_ARG(QVariant, true)));
        QCOMPARE(fx.view()->loadMacroIni(selectedMacro(fx)), before);
    } else {
        fx.call(editor, "editDelay", {1, QStringLiteral("5000")});
        QCOMPARE(fx.view()->loadMacroIni(selectedMacro(fx)), before);
    }
    notice = fx.find("macroNotice");
    QVERIFY(notice && notice->property("visible").toBool());
    // A recording that reaches the limit stops and says so.
    QCOMPARE(notice->property("text").toString(),
             fx.text("macroEditor", edit == QLatin1String("record") ? "recordingFull" : "macroTooLong"));
    QVERIFY(editor->property("packedLength").toInt() <= 128);
}

// Rename and delete of a macro bound to two buttons; a name the store
// refuses changes nothing and says so.
void TestMacroEditorPage::renameAndDeleteABoundMacro()
{
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *editor = editorOf(fx);
    fx.click(fx.item("macroEditorEntry"));
    fx.call(editor, "newMacro");
    fx.call(editor, "startRecord");
    press(fx, 0x04);
    fx.call(editor, "stopRecord");
    fx.call(editor, "close");
    bindMacro(fx, 2, QStringLiteral("Macro_0"));
    bindMacro(fx, 4, QStringLiteral("Macro_0"));
    fx.call(fx.root(), "saveAll");
    const auto rowText = [&fx](const char *row) {
        return SceneFixture::findItem(fx.item(row), "keyText")->property("text").toString();
    };
    QCOMPARE(rowText("keyRow4"), QStringLiteral("Macro_0"));

    // Refused names: the list, the file and the bindings stay.
    fx.click(fx.item("macroEditorEntry"));
    for (const QString &bad : {QStringLiteral("a/b"), QStringLiteral(".."), QString(65, QLatin1Char('x'))}) {
        QVERIFY(!fx.call(editor, "renameMacro", {0, bad}).toBool());
        QVERIFY(fx.find("macroNotice")->property("visible").toBool());
        QCOMPARE(selectedMacro(fx), QStringLiteral("Macro_0"));
        QCOMPARE(fx.view()->getData(QStringLiteral("mouseMacroKey/4")).toString(), QStringLiteral("Macro_0"));
    }

    // Through the pointer: double click the name, type, Enter.
    QQuickItem *row = fx.item("macroRow0");
    QTest::mouseDClick(fx.view(), Qt::LeftButton, {}, row->mapToScene(QPointF(40, 13)).toPoint());
    QTRY_VERIFY(fx.item("macroNameInput"));
    QTest::keyClicks(fx.view(), QStringLiteral("Spray"));
    QTest::keyClick(fx.view(), Qt::Key_Return);
    QTRY_COMPARE(selectedMacro(fx), QStringLiteral("Spray"));
    QVERIFY(QFile::exists(fx.path(QStringLiteral("modules/macro/Spray.bin"))));
    QVERIFY(!QFile::exists(fx.path(QStringLiteral("modules/macro/Macro_0.bin"))));
    QCOMPARE(fx.view()->getData(QStringLiteral("mouseMacroKey/2")).toString(), QStringLiteral("Spray"));
    QCOMPARE(fx.view()->getData(QStringLiteral("mouseMacroKey/4")).toString(), QStringLiteral("Spray"));
    QCOMPARE(rowText("keyRow2"), QStringLiteral("Spray"));
    QCOMPARE(rowText("keyRow4"), QStringLiteral("Spray"));
    QCOMPARE(fx.view()->getNameList(0).value(0).toString(), QStringLiteral("Spray"));

    // Delete: both buttons get their factory definitions, on disk and on the mouse.
    fx.mouse()->clearTraffic();
    fx.click(fx.item("deleteMacro"));
    QTRY_VERIFY(fx.item("deleteConfirm"));
    fx.click(fx.item("deleteConfirm"));
    QCOMPARE(countOf(fx, "macroModel"), 0);
    QVERIFY(!QFile::exists(fx.path(QStringLiteral("modules/macro/Spray.bin"))));
    const QString factory = QStringLiteral("modules/setting/pD.bin");
    for (const char *key : {"mouseKeyMatrix/2", "mouseKeyMatrix/4"})
        QCOMPARE(fx.value(profile0, QLatin1String(key)).toStringList(), fx.value(factory, QLatin1String(key)).toStringList());
    const KeyMatrix matrix = KeyMatrixEncoder(kKeyMatrixDialect553).encode(fx.listedCodes());
    QCOMPARE(fx.mouse()->keyMatrix(1), QByteArray(reinterpret_cast<const char *>(matrix.data()), 64));
    QCOMPARE(fx.listedCodes().at(8), 0);
}

// "OK" with no key chosen closes the box; with a key it adds press and release.
void TestMacroEditorPage::insertKeyBox()
{
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *editor = editorOf(fx);
    fx.click(fx.item("macroEditorEntry"));
    fx.click(fx.item("newMacro"));
    fx.call(editor, "openInsertKey");
    QVERIFY(fx.item("insertKeyMask")->isVisible());
    fx.click(fx.item("insertKeyOk"));
    QVERIFY(!editor->property("isInsertting").toBool());
    QCOMPARE(countOf(fx, "actionModel"), 0);

    fx.call(editor, "openInsertKey");
    fx.call(fx.root(), "detectKeyboard", {true, 0x1D});
    fx.call(fx.root(), "detectKeyboard", {false, 0xF0}); // mouse codes are not keys
    fx.click(fx.item("insertKeyOk"));
    const QString z = fx.view()->keyCatalogue().nameOf(0x1D);
    QCOMPARE(fx.view()->loadMacroIni(selectedMacro(fx)), (QStringList{"1," + z, "2," + z, "1"}));
}

// A macro stored with the English names still packs to its codes while
// the scene shows another language.
void TestMacroEditorPage::keyNamesOfAnotherLanguageResolve()
{
    SceneFixture fx;
    QVERIFY(QDir().mkpath(fx.path(QStringLiteral("modules/macro"))));
    fx.write(QStringLiteral("modules/macro/Old.bin"),
             "[config]\nindex=0\ntotal=3\nrepeat=1\ndid=-1\n\n[macro]\n0=\"3,MS-L\"\n1=\"0,20\"\n2=\"4,MS-L\"\n");
    fx.setValue(profile0, QStringLiteral("mouseKeyMatrix/1"), QStringList{"4", "0", "1", "0"});
    fx.setValue(profile0, QStringLiteral("mouseMacroKey/1"), QStringLiteral("Old"));
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QVERIFY(fx.view()->keyCatalogue().catalogue().codeOf(QStringLiteral("MS-L")) == 0);
    QVERIFY(fx.call(editorOf(fx), "sendMacro", {1, QStringLiteral("Old")}).toBool());
    QCOMPARE(fx.mouse()->macro(2).left(8), hexBytes({0x00, 0x01, 0x02, 0xF0, 0x81, 0xF0, 0x00, 0x00}));
}

void TestMacroEditorPage::recordingKeepsNoPressWithoutItsRelease_data()
{
    QTest::addColumn<QList<int>>("held"); // pressed first, never released
    QTest::addColumn<bool>("fill");       // then A pressed and released until the memory is full
    QTest::addColumn<int>("pairs");       // A pressed and released in what is kept

    // Shift, 30 A clicks and one A press fill the 62 events: the A press
    // goes (its release would not fit) and Shift is released.
    QTest::newRow("Shift held at the limit") << QList<int>{0xE1} << true << 30;
    QTest::newRow("Ctrl and the left button held at the limit") << QList<int>{0xE0, 0xF0} << true << 29;
    QTest::newRow("Shift and the right button held, stopped by hand") << QList<int>{0xE1, 0xF1} << false << 2;
}

// A recording never keeps a press without its release: at the macro
// memory's limit it stops by itself and says so, and a key or button still
// held when it stops is released at the end, last pressed first.
void TestMacroEditorPage::recordingKeepsNoPressWithoutItsRelease()
{
    QFETCH(QList<int>, held);
    QFETCH(bool, fill);
    QFETCH(int, pairs);
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *editor = editorOf(fx);
    fx.click(fx.item("macroEditorEntry"));
    fx.click(fx.item("newMacro"));
    const QString name = selectedMacro(fx);
    fx.click(fx.item("recordButton"));
    QVERIFY(editor->property("isInputting").toBool());

    for (int code : held)
        holdDown(fx, code);
    for (int i = 0; i < (fill ? 80 : pairs) && editor->property("isInputting").toBool(); ++i)
        press(fx, 0x04);
    QObject *notice = fx.find("macroNotice");
    if (fill) {
        QVERIFY(!editor->property("isInputting").toBool());
        QVERIFY(notice->property("visible").toBool());
        QCOMPARE(notice->property("text").toString(), fx.text("macroEditor", "recordingFull"));
    } else {
        QVERIFY(editor->property("isInputting").toBool());
        fx.click(fx.item("recordButton"));
        QVERIFY(!editor->property("isInputting").toBool());
        QVERIFY(!notice->property("visible").toBool());
    }
    // Keys after the end are not taken.
    press(fx, 0x05);

    const auto nameOf = [&fx](int code) { return fx.view()->keyCatalogue().nameOf(code); };
    QStringList expected;
    for (int code : held)
        expected << QString::number(code < 0xF0 ? 1 : 3) + QLatin1Char(',') + nameOf(code);
    for (int i = 0; i < pairs; ++i)
        expected << "1," + nameOf(0x04) << "2," + nameOf(0x04);
    for (qsizetype i = held.size() - 1; i >= 0; --i)
        expected << QString::number(held[i] < 0xF0 ? 2 : 4) + QLatin1Char(',') + nameOf(held[i]);
    expected << QStringLiteral("1");
    const QStringList stored = fx.view()->loadMacroIni(name);
    QCOMPARE(stored, expected);
    QCOMPARE(unreleased(stored), QStringList());
    QCOMPARE(countOf(fx, "actionModel"), expected.size() - 1);
    QVERIFY(editor->property("packedLength").toInt() <= 128);

    // What the mouse gets ends with the releases.
    bindMacro(fx, 1, name);
    const QByteArray block = fx.mouse()->macro(2);
    QCOMPARE(block.size(), 128);
    const int events = int(expected.size()) - 1;
    QCOMPARE(uchar(block.at(2 + 2 * (events - 1))) & 0x80, 0x80);
    QCOMPARE(int(uchar(block.at(2 + 2 * (events - 1) + 1))), held.first());
}

// Left clicks are recorded as the other buttons are; the clicks on the
// record button that start and stop the recording are not.
void TestMacroEditorPage::leftClicksAreRecordedButNotTheRecordButtonsOwn()
{
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *editor = editorOf(fx);
    fx.click(fx.item("macroEditorEntry"));
    fx.click(fx.item("newMacro"));
    const QString name = selectedMacro(fx);
    QQuickItem *recordButton = fx.item("recordButton");
    const QPoint onButton = globalCentre(recordButton);
    const QPoint elsewhere = globalCentre(fx.item("actionList"));

    // The system-wide input sees the start click's release after the page has
    // started the recording.
    mouseEvent(fx, true, 0xF0, onButton);
    fx.click(recordButton);
    mouseEvent(fx, false, 0xF0, onButton);
    QVERIFY(editor->property("isInputting").toBool());

    for (int code : {0xF0, 0xF1, 0xF2, 0xF3, 0xF4}) {
        mouseEvent(fx, true, code, elsewhere);
        mouseEvent(fx, false, code, elsewhere);
    }
    // The stop click: its press comes before the page stops the recording.
    mouseEvent(fx, true, 0xF0, onButton);
    fx.click(recordButton);
    mouseEvent(fx, false, 0xF0, onButton);
    QVERIFY(!editor->property("isInputting").toBool());

    QStringList expected;
    for (int code : {0xF0, 0xF1, 0xF2, 0xF3, 0xF4}) {
        const QString button = fx.view()->keyCatalogue().nameOf(code);
        expected << "3," + button << "4," + button;
    }
    expected << QStringLiteral("1");
    QCOMPARE(fx.view()->loadMacroIni(name), expected);

    bindMacro(fx, 5, name);
    const QByteArray block = hexBytes({0x00, 0x01, 0x01, 0xF0, 0x81, 0xF0, 0x01, 0xF1, 0x81, 0xF1, 0x01, 0xF2,
                                       0x81, 0xF2, 0x01, 0xF3, 0x81, 0xF3, 0x01, 0xF4, 0x81, 0xF4, 0x00, 0x00});
    QCOMPARE(fx.mouse()->macro(6), block + QByteArray(128 - block.size(), '\0'));
}

// The macro chooser of the assignment page shows the macro picked in it,
// and again when the page opens for that button.
void TestMacroEditorPage::macroChooserShowsTheChosenMacro()
{
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *editor = editorOf(fx);
    fx.call(editor, "newMacro");
    fx.call(editor, "newMacro");
    fx.call(editor, "newMacro");
    fx.call(editor, "close");

    fx.call(fx.root(), "openKeyAssigment", {3});
    QObject *page = fx.find("keyAssigmentMain");
    QQuickItem *chooser = SceneFixture::findItem(qobject_cast<QQuickItem *>(page), "macroList");
    QVERIFY(chooser);
    QCOMPARE(chooser->property("textValue").toString(), QString());
    auto *scroller = qobject_cast<QQuickItem *>(SceneFixture::findItem(qobject_cast<QQuickItem *>(page),
                                                                        "assignmentContent"));
    // The macro box in view.
    scroller->setProperty("contentY", chooser->mapToItem(scroller, QPointF(0, 0)).y() - 40
                                          + scroller->property("contentY").toReal());
    QVERIFY(fx.chooseFromList(chooser, 1));
    QTRY_COMPARE(page->property("keyString").toString(), QStringLiteral("Macro_1"));
    QCOMPARE(chooser->property("currentSelect").toInt(), 1);
    QCOMPARE(chooser->property("textValue").toString(), QStringLiteral("Macro_1"));
    QCOMPARE(page->property("keyCode0").toInt(), 0x04);

    QVERIFY(QMetaObject::invokeMethod(page, "closeClicked"));
    QTRY_VERIFY(!page->property("visible").toBool());
    fx.call(fx.root(), "openKeyAssigment", {3});
    QTRY_VERIFY(page->property("visible").toBool());
    QCOMPARE(chooser->property("textValue").toString(), QStringLiteral("Macro_1"));
}

// A macro without actions still offers the action menu, by a right click
// on the empty list: the insert entries work, "Delete" has nothing to take.
void TestMacroEditorPage::emptyMacroOffersTheInsertEntries()
{
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *editor = editorOf(fx);
    fx.click(fx.item("macroEditorEntry"));
    fx.click(fx.item("newMacro"));
    const QString name = selectedMacro(fx);
    QCOMPARE(countOf(fx, "actionModel"), 0);

    QQuickItem *list = fx.item("actionList");
    QQuickItem *menu = fx.item("actionMenu");
    fx.click(list, QPointF(60, 100), Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    QQuickItem *deleteRow = SceneFixture::findItem(menu, "menuRow0");
    QVERIFY(!deleteRow->property("isEnabled").toBool());
    fx.click(deleteRow);
    QVERIFY(menu->isVisible());
    fx.click(SceneFixture::findItem(menu, "menuRow1")); // Insert Delay
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(fx.view()->loadMacroIni(name), (QStringList{"0,50", "1"}));

    // Below the rows: the insertions go to the end.
    fx.click(list, QPointF(60, 200), Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    fx.click(SceneFixture::findItem(menu, "menuRow4")); // Insert Middle Key
    QCOMPARE(fx.view()->loadMacroIni(name), (QStringList{"0,50", "3,MS-M", "4,MS-M", "1"}));

    // On a row, "Delete" works again.
    fx.click(fx.item("actionRow0"), QPointF(60, 12), Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(SceneFixture::findItem(menu, "menuRow0")->property("isEnabled").toBool());
    fx.click(SceneFixture::findItem(menu, "menuRow0"));
    QCOMPARE(fx.view()->loadMacroIni(name), (QStringList{"3,MS-M", "4,MS-M", "1"}));
    Q_UNUSED(editor);
}

void TestMacroEditorPage::delayEditEndsOnEnterOrAClickElsewhere_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("stored");
    QTest::newRow("99999, Enter: the longest delay") << "99999" << true << "65535";
    QTest::newRow("70000, click elsewhere: the longest delay") << "70000" << false << "65535";
    QTest::newRow("65535, Enter") << "65535" << true << "65535";
    QTest::newRow("1234, click elsewhere") << "1234" << false << "1234";
    QTest::newRow("0, Enter") << "0" << true << "0";
    QTest::newRow("nothing, Enter: the delay stays") << "" << true << "50";
}

// A delay edited in place: digits only, held to the 0..65535 ms a macro
// delay can be; Enter or a click anywhere else ends the edit.
void TestMacroEditorPage::delayEditEndsOnEnterOrAClickElsewhere()
{
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(QString, stored);
    SceneFixture fx;
    QVERIFY(fx.bootShown(QStringLiteral("553")));
    QObject *editor = editorOf(fx);
    fx.click(fx.item("macroEditorEntry"));
    fx.click(fx.item("newMacro"));
    const QString name = selectedMacro(fx);
    fx.call(editor, "insertPair", {QStringLiteral("MS-R"), 3, false});
    fx.item("actionList")->setProperty("currentIndex", 1);
    fx.call(editor, "insertDelay");
    QCOMPARE(fx.view()->loadMacroIni(name), (QStringList{"3,MS-R", "0,50", "4,MS-R", "1"}));

    QQuickItem *row = fx.item("actionRow1");
    fx.view()->grabFramebuffer();
    QTest::mouseDClick(fx.view(), Qt::LeftButton, {}, row->mapToScene(QPointF(100, 12)).toPoint());
    QTRY_VERIFY(fx.item("delayInput"));
    QTest::keyClick(fx.view(), Qt::Key_Backspace); // the old value is selected
    QTest::keyClicks(fx.view(), typed + QStringLiteral("9")); // a sixth digit is not taken
    if (typed.size() < 5)
        QTest::keyClick(fx.view(), Qt::Key_Backspace);
    if (byEnter)
        QTest::keyClick(fx.view(), Qt::Key_Return);
    else
        fx.click(SceneFixture::findItem(fx.quickItem("macroEditorMain"), "macroList"), QPointF(90, 280));
    QTRY_VERIFY(!fx.item("delayInput"));
    QCOMPARE(fx.view()->loadMacroIni(name), (QStringList{"3,MS-R", "0," + stored, "4,MS-R", "1"}));
    QCOMPARE(modelValue(modelOf(fx, "actionModel"), 1, "info").toString(), stored);
}

QTEST_MAIN(TestMacroEditorPage)
#include "tst_macro_editor_page.moc"
