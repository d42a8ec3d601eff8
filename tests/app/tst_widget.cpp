// The main widget, its controller and view, built for real on the offscreen
// platform in a private copy of the data tree.
#include "external_notice.h"
#include "font_database_warm_up.h"
#include "input_hook.h"
#include "notice_box.h"
#include "platform/notice_channel.h"
#include "view/my_qquick_view.h"
#include "view/ui_controler.h"
#include "widget.h"
#include "../store/data_tree_fixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtConcurrent>

#include <sys/stat.h>

namespace {

// Time moves only when the test says so.
class ManualTimer final : public DeviceCheckTimer
{
public:
    qint64 now = 0;
    qint64 deadline = -1;
    int restarts = 0;

    void restart() override
    {
        ++restarts;
        deadline = now + IntervalMs;
    }
    bool isActive() const override { return deadline >= 0; }
    void advance(qint64 ms)
    {
        now += ms;
        if (deadline >= 0 && now >= deadline) {
            deadline = -1;
            if (onTimeout)
                onTimeout();
        }
    }
};

class RecordingBox final : public NoticeBox
{
public:
    QStringList shown; // "title|text" of every box opened
    QString text;      // of the open box, now
    bool isOpen = false;

    void open(const QString &title, const QString &boxText, std::function<void()> closed) override
    {
        shown << title + QLatin1Char('|') + boxText;
        text = boxText;
        isOpen = true;
        m_closed = std::move(closed);
    }
    void setText(const QString &boxText) override { text = boxText; }
    void close() override
    {
        isOpen = false;
        m_closed = nullptr;
    }
    void userCloses()
    {
        isOpen = false;
        if (auto closed = std::exchange(m_closed, nullptr))
            closed();
    }

private:
    std::function<void()> m_closed;
};

// The widget with its tray notices recorded instead of shown.
class NoticeRecordingWidget final : public Widget
{
public:
    QStringList notices;
    void showTrayNotice(const QString &title, const QString &text) override { notices << title + QLatin1Char('|') + text; }
};

// Watches the program's message boxes: notes every box as it is shown (a
// box may run an event loop of its own, or be gone again at once), and
// presses the OK button of a box that stays, as a user would.
class BoxWatcher : public QObject
{
public:
    struct Seen
    {
        QString title;
        QString text;
        Qt::TextFormat format;
    };
    QList<Seen> seen;

    BoxWatcher()
    {
        qApp->installEventFilter(this);
        m_timer.callOnTimeout(this, &BoxWatcher::pressOk);
        m_timer.start(1);
    }
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(object))
                seen.append({box->windowTitle(), box->text(), box->textFormat()});
        }
        return false;
    }
    void pressOk()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible())
                box->button(QMessageBox::Ok)->click();
        }
    }
    // Lets queued calls and boxes run until nothing shows any more.
    void settle()
    {
        for (int quiet = 0; quiet < 20;) {
            const qsizetype before = seen.size();
            QTest::qWait(5);
            quiet = seen.size() == before ? quiet + 1 : 0;
        }
    }

private:
    QTimer m_timer;
};

CopyDataBlock warning(const QString &text)
{
    return {9487, text.toUtf8()};
}

QStringList sceneCalls(myQQuickView *view)
{
    return view->rootObject()->property("calls").toStringList();
}

} // namespace

class TestWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fontListIsBuiltBesideTheScene();
    void burstOfDeviceNoticesGivesOneCheckAfterTheLast();
    void checkWithoutDeviceStaysShownWithoutTray();
    void exitSysEndsEventLoopWithZero();
    void dragMovesWindowByOffset();
    void secondInstanceMessageShowsTheWindowWithoutADevice();
    void invokersReachSceneInCallOrder();
    void setCurrentDpiFromWorkerThreadIsQueued();
    void externalNoticeShowsBoxOnlyForExactByteCount_data();
    void externalNoticeShowsBoxOnlyForExactByteCount();
    void failedSaveGivesTrayNotice_data();
    void failedSaveGivesTrayNotice();
    void externalNoticeIsPlainText_data();
    void externalNoticeIsPlainText();
    void externalNoticesWhileOneWaitsCountIntoIt();
    void externalNoticeDoesNotOutliveQuit();
    void externalNoticesWhileBoxIsOpenCountIntoIt();

private:
    std::unique_ptr<DataTreeFixture> m_data;
};

void TestWidget::init()
{
    m_data = std::make_unique<DataTreeFixture>();
    QVERIFY(m_data->isValid());
}

void TestWidget::cleanup()
{
    m_data.reset();
}

// First of the tests, so the font list is not built yet: the worker builds it
// while the widget builds its scene and lays out its first texts.
void TestWidget::fontListIsBuiltBesideTheScene()
{
    QFuture<void> warmUp = warmUpFontDatabase();
    Widget widget;
    widget.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    warmUp.waitForFinished();
    // The scene's font name leads to the CJK font the package depends on,
    // and the widgets use that font too.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("微软雅黑"))).family(), QStringLiteral("WenQuanYi Micro Hei"));
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("WenQuanYi Micro Hei"));
    // Laying out the scene's texts opened that one font file and no other.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QStringList fontFiles;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        if (path >= 0 && line.contains("/fonts/") && !fontFiles.contains(QString::fromUtf8(line.mid(path))))
            fontFiles << QString::fromUtf8(line.mid(path));
    }
    QCOMPARE(fontFiles.size(), 1);
    QVERIFY2(fontFiles.first().contains(QLatin1String("wqy")), qPrintable(fontFiles.first()));
}

void TestWidget::burstOfDeviceNoticesGivesOneCheckAfterTheLast()
{
    Widget widget;
    auto timer = std::make_unique<ManualTimer>();
    ManualTimer *clock = timer.get();
    widget.setDeviceCheckTimer(std::move(timer));
    QSignalSpy checks(&widget, &Widget::deviceChecked);

    widget.deviceChangeNotice();
    clock->advance(500);
    widget.deviceChangeNotice();
    clock->advance(500);
    widget.deviceChangeNotice();
    QCOMPARE(clock->restarts, 3);

    clock->advance(DeviceCheckTimer::IntervalMs - 1);
    QCOMPARE(checks.count(), 0);
    clock->advance(1);
    QCOMPARE(checks.count(), 1);
    clock->advance(10 * DeviceCheckTimer::IntervalMs);
    QCOMPARE(checks.count(), 1);
}

void TestWidget::checkWithoutDeviceStaysShownWithoutTray()
{
    Widget widget;
    QVERIFY(!widget.hasTray()); // offscreen platform: no tray host
    widget.showNormal();
    QSignalSpy checks(&widget, &Widget::deviceChecked);
    QTest::ignoreMessage(QtDebugMsg, "Device DisConnect");
    widget.checkDevice();
    QCOMPARE(checks.count(), 1);
    QCOMPARE(checks.at(0).at(0).toBool(), false);
    QVERIFY(!Widget::isConnected());
    // No tray to live in: the window stays and says that no mouse is there.
    QVERIFY(widget.isVisible());
    QTRY_VERIFY(widget.view()->rootObject()->property("visible").toBool());
    QVERIFY(widget.controller()->closeQuits());
}

void TestWidget::exitSysEndsEventLoopWithZero()
{
    Widget widget;
    QTimer::singleShot(0, &widget, &Widget::exitSYS);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!widget.hid().listenerRunning());
}

void TestWidget::dragMovesWindowByOffset()
{
    Widget widget;
    widget.move(100, 100);
    widget.show();
    const QPoint before = widget.pos();
    widget.controller()->onXChanged(30);
    widget.controller()->onYChanged(10);
    QCOMPARE(widget.pos(), before + QPoint(30, 10));
}

void TestWidget::secondInstanceMessageShowsTheWindowWithoutADevice()
{
    Widget widget;
    widget.hide();
    widget.receiveMessage();
    QTRY_VERIFY(widget.isVisible());
}

void TestWidget::invokersReachSceneInCallOrder()
{
    myQQuickView view;
    view.setSource(QUrl::fromLocalFile(QStringLiteral(QM_SOURCE_DIR "/tests/app/Recorder.qml")));
    QVERIFY(view.rootObject());

    view.initUI();
    view.initUI();
    view.runUI();
    view.detectKeyboard(true, 0x04);
    view.detectMouse(false, 0xF1, 12, 34);
    // Queued: nothing has run yet.
    QVERIFY(sceneCalls(&view).isEmpty());
    // A direct call runs at once.
    QVERIFY(view.invokeScene("setProtectUI", {QVariant(0)}, Qt::DirectConnection));
    QCOMPARE(sceneCalls(&view), QStringList{"setProtectUI 0"});
    QTRY_COMPARE(sceneCalls(&view),
                 (QStringList{"setProtectUI 0", "initUI", "initUI", "run", "detectKeyboard true 4",
                              "detectMouse false 241 12 34"}));
}

void TestWidget::setCurrentDpiFromWorkerThreadIsQueued()
{
    myQQuickView view;
    view.setSource(QUrl::fromLocalFile(QStringLiteral(QM_SOURCE_DIR "/tests/app/Recorder.qml")));
    view.setCurrentDPI(3);
    QCOMPARE(sceneCalls(&view), QStringList{"setCurrentDPI 3"});
    QThread *worker = QThread::create([&view] { view.setCurrentDPI(5); });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;
    QCOMPARE(sceneCalls(&view), QStringList{"setCurrentDPI 3"});
    QTRY_COMPARE(sceneCalls(&view), (QStringList{"setCurrentDPI 3", "setCurrentDPI 5"}));
}

void TestWidget::failedSaveGivesTrayNotice_data()
{
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("notice");
    QTest::newRow("setting of a profile that is a link")
        << "setting" << "Not saved|p1.bin could not be saved: the file is a symbolic link, not written through it.";
    QTest::newRow("profile export into the data folder")
        << "export" << "Not saved|gunData.bin could not be saved: an export never goes into the program's data folder.";
    QTest::newRow("profile import of a pipe")
        << "import pipe" << "Not imported|friend.pf could not be imported: not a regular file (a pipe).";
    QTest::newRow("profile import of a text")
        << "import text" << "Not imported|friend.pf could not be imported: not a profile file.";
    QTest::newRow("macro import of a pipe")
        << "import macro pipe" << "Not imported|friend.pf could not be imported: not a regular file (a pipe).";
}

// A save or an import the user asked for that fails reaches the user as one
// tray notice naming the file and why; the store itself knows nothing of the
// tray.
void TestWidget::failedSaveGivesTrayNotice()
{
    QFETCH(QString, save);
    QFETCH(QString, notice);
    QTemporaryDir elsewhere;
    const QString profile = m_data->path(DataTreeFixture::setting("p1.bin"));
    QVERIFY(QFile::rename(profile, elsewhere.filePath("p1.bin")));
    QVERIFY(QFile::link(elsewhere.filePath("p1.bin"), profile));
    const QByteArray before = m_data->bytes(DataTreeFixture::setting("p1.bin"));

    NoticeRecordingWidget widget;
    if (save == "setting") {
        widget.view()->setData(QStringLiteral("mouse/scrollRate"), 5);
        widget.view()->setData(QStringLiteral("mouse/doubleRate"), 200);
    } else if (save == "export") {
        auto chooser = std::make_unique<ScriptedChooser>();
        chooser->answer = m_data->path("modules/gun/gunData.bin");
        widget.view()->setFileChooser(std::move(chooser));
        widget.view()->saveProfile(0);
    } else {
        const QString source = elsewhere.filePath("friend.pf");
        if (save.endsWith("pipe")) {
            QVERIFY(::mkfifo(QFile::encodeName(source).constData(), 0600) == 0);
        } else {
            QFile text(source);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Shopping list:\n- milk\n");
        }
        auto chooser = std::make_unique<ScriptedChooser>();
        chooser->answer = source;
        widget.view()->setFileChooser(std::move(chooser));
        if (save.startsWith("import macro"))
            QVERIFY(!widget.view()->loadMacroFile(QStringLiteral("Theirs")));
        else
            QVERIFY(!widget.view()->loadProfile(2));
    }
    QCoreApplication::processEvents();
    QCOMPARE(widget.notices, QStringList{notice});
    QCOMPARE(m_data->bytes(DataTreeFixture::setting("p1.bin")), before);
}

void TestWidget::externalNoticeShowsBoxOnlyForExactByteCount_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("shows");
    const QByteArray text("Hello gamer!"); // 12 characters
    QTest::newRow("count 12, no zero") << quint32(9487) << text << true;
    QTest::newRow("count 13, zero counted") << quint32(9487) << QByteArray(text + '\0') << false;
    QTest::newRow("other identifier") << quint32(9488) << text << false;
    QTest::newRow("no data") << quint32(9487) << QByteArray() << false;
}

void TestWidget::externalNoticeShowsBoxOnlyForExactByteCount()
{
    QFETCH(quint32, id);
    QFETCH(QByteArray, data);
    QFETCH(bool, shows);

    Widget widget;
    widget.setWindowTitle(QStringLiteral("MARVANT QUILLA MOUSE K714"));
    auto box = std::make_unique<RecordingBox>();
    RecordingBox *seen = box.get();
    widget.setNoticeBox(std::move(box));
    QVERIFY(installMessageFilter(&ExternalNotice::filter, widget.externalNotice()));

    // The sender waits for its answer, so it runs beside the event loop.
    quint32 answer = 0;
    QFuture<bool> sent = QtConcurrent::run([&] {
        return sendNotice(defaultNoticeSocketPath(), id, data, 5000, &answer);
    });
    QTRY_VERIFY(sent.isFinished());
    QVERIFY(sent.result());
    QCOMPARE(answer, quint32(1)); // every message is consumed
    // The box comes through a queued call, after the answer.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (shows)
        QCOMPARE(seen->shown, QStringList{"MARVANT QUILLA MOUSE K714|Hello gamer!"});
    else
        QVERIFY(seen->shown.isEmpty());
    removeMessageFilter();
}

void TestWidget::externalNoticeIsPlainText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    const QString image = QStringLiteral("<img src=\"/dev/zero\">");
    const QString fake = QStringLiteral("<b>Firmware update</b><table><tr><td><a href=\"x\">OK</a></td></tr></table>");
    const QString longText(5000, QLatin1Char('a'));
    const QString justFits(2000, QLatin1Char('b'));
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    QTest::newRow("image of an endless file") << image << image;
    QTest::newRow("markup of a fake box") << fake << fake;
    QTest::newRow("2000 characters, whole") << justFits << justFits;
    QTest::newRow("5000 characters, elided") << longText << QString(1999, QLatin1Char('a')) + QChar(0x2026);
    QTest::newRow("elided between a surrogate pair")
        << QString(1998, QLatin1Char('c')) + smiley + longText << QString(1998, QLatin1Char('c')) + QChar(0x2026);
}

// Text from another program is shown as it is, never read as markup that
// loads files or draws widgets, and long texts are cut.
void TestWidget::externalNoticeIsPlainText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);

    Widget widget;
    widget.setWindowTitle(QStringLiteral("MARVANT QUILLA MOUSE K714"));
    BoxWatcher watcher;
    widget.externalNotice()->handle(warning(message));
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).title, QStringLiteral("MARVANT QUILLA MOUSE K714"));
    QCOMPARE(watcher.seen.at(0).text, shown);
    QCOMPARE(watcher.seen.at(0).format, Qt::PlainText);
}

// A flood of messages makes one box; the ones after the first are counted
// into it. Once it is closed, nothing else shows.
void TestWidget::externalNoticesWhileOneWaitsCountIntoIt()
{
    Widget widget;
    BoxWatcher watcher;
    widget.externalNotice()->handle(warning(QStringLiteral("first")));
    for (int i = 2; i <= 6000; ++i)
        widget.externalNotice()->handle(warning(QStringLiteral("message %1").arg(i)));
    watcher.settle();
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).text, QStringLiteral("first\n\nand 5999 more"));

    // The count starts again with the next box.
    widget.externalNotice()->handle(warning(QStringLiteral("later")));
    watcher.settle();
    QCOMPARE(watcher.seen.size(), 2);
    QCOMPARE(watcher.seen.at(1).text, QStringLiteral("later"));
}

// A message that waits for its box when the program quits is dropped.
void TestWidget::externalNoticeDoesNotOutliveQuit()
{
    Widget widget;
    BoxWatcher watcher;
    widget.externalNotice()->handle(warning(QStringLiteral("too late")));
    widget.exitSYS();
    widget.externalNotice()->handle(warning(QStringLiteral("later still")));
    watcher.settle();
    QCOMPARE(watcher.seen.size(), 0);
}

// The open box takes the count of what came since; after it is closed the
// next message opens a box of its own; quitting closes it.
void TestWidget::externalNoticesWhileBoxIsOpenCountIntoIt()
{
    Widget widget;
    widget.setWindowTitle(QStringLiteral("T"));
    auto box = std::make_unique<RecordingBox>();
    RecordingBox *seen = box.get();
    widget.setNoticeBox(std::move(box));
    ExternalNotice *notice = widget.externalNotice();

    notice->handle(warning(QStringLiteral("first")));
    QVERIFY(seen->shown.isEmpty()); // after the sender has had its answer
    QCoreApplication::processEvents();
    QCOMPARE(seen->shown, QStringList{"T|first"});
    for (int i = 2; i <= 6000; ++i)
        notice->handle(warning(QStringLiteral("message %1").arg(i)));
    QCoreApplication::processEvents();
    QCOMPARE(seen->shown.size(), 1);
    QCOMPARE(seen->text, QStringLiteral("first\n\nand 5999 more"));

    seen->userCloses();
    QCoreApplication::processEvents();
    QCOMPARE(seen->shown.size(), 1);
    notice->handle(warning(QStringLiteral("next")));
    notice->handle(CopyDataBlock{9488, "not a warning"});
    QCoreApplication::processEvents();
    QCOMPARE(seen->shown, (QStringList{"T|first", "T|next"}));
    QCOMPARE(seen->text, QStringLiteral("next"));

    QVERIFY(seen->isOpen);
    widget.exitSYS();
    QVERIFY(!seen->isOpen);
}

QTEST_MAIN(TestWidget)
#include "tst_widget.moc"
