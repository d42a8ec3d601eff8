#include "widget.h"

#include "automatic_profile_tray.h"
#include "device_table_file.h"
#include "external_notice.h"
#include "notice_box.h"
#include "tray_profile_menu.h"
#include "device/interface_access.h"
#include "device/mouse_protocol.h"
#include "platform/device_change_monitor.h"
#include "view/automatic_profiles.h"
#include "user_event.h"
#include "view/device_engine.h"
#include "view/my_qquick_view.h"
#include "view/no_mouse_state.h"
#include "view/scene_texts.h"
#include "view/ui_controler.h"
#include "view/unsaved_edits_guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QSettings>
#include <atomic>

namespace {

std::atomic<bool> g_connected{false};

// Posted to the widget to bring a hidden or minimised window back, as the
// system restore command does.
class RestoreEvent : public QEvent
{
public:
    static QEvent::Type eventType()
    {
        static const int type = QEvent::registerEventType();
        return QEvent::Type(type);
    }
    RestoreEvent()
        : QEvent(eventType())
    {
    }
};

const char kTrayMenuStyle[] =
    "QMenu { border: 1px solid rgb(100, 100, 100); background: rgb(68, 69, 73); } "
    "QMenu::item { height: 22px; padding: 0px 25px 0px 20px; } "
    "QMenu::item:enabled { color: rgb(225, 225, 225); } "
    "QMenu::item:!enabled { color: rgb(155, 155, 155); } "
    "QMenu::item:enabled:selected { color: rgb(230, 230, 230); background: rgba(255, 255, 255, 40); } "
    "QMenu::separator { height: 1px; background: rgb(100, 100, 100); } "
    "QMenu::indicator { width: 13px; height: 13px; } "
    "QMenu::icon { padding-left: 2px; padding-right: 2px; } ";

} // namespace

Widget::Widget(QWidget *parent)
    : QWidget(parent)
    , m_checkTimer(std::make_unique<QtDeviceCheckTimer>())
{
    m_hid.setOwner(this);
    m_hasTray = QSystemTrayIcon::isSystemTrayAvailable();

    m_controller = new Ui_Controler;
    m_controller->setCloseQuits(!m_hasTray);
    connect(m_controller, &Ui_Controler::quitRequested, this, &Widget::quitByUser);
    m_controller->setupUi(this);
    view()->unsavedEdits().setQuitAction([this] { exitSYS(); });
    view()->unsavedEdits().setShowWindow([this] { postRestore(); });
    view()->setDevice(&m_hid);
    connect(view(), &myQQuickView::writeFailed, this, &Widget::writeFailed);
    connect(view(), &myQQuickView::importFailed, this, &Widget::importFailed);

    m_checkTimer->onTimeout = [this] { checkDevice(); };

    setupTray();

    m_noticeBox = std::make_unique<MessageNoticeBox>();
    m_externalNotice = new ExternalNotice(m_noticeBox.get(), [this] { return windowTitle(); }, this);

    m_deviceMonitor = createDeviceChangeMonitor(this);
    if (m_deviceMonitor)
        connect(m_deviceMonitor, &DeviceChangeMonitor::deviceChanged, this, &Widget::deviceChangeNotice);
}

Widget::~Widget()
{
    // The notice box goes before the notice handler: close it now.
    if (m_externalNotice)
        m_externalNotice->stop();
    m_hid.stopListener();
    m_controller->deleteLater();
    // The listener task reads the device object: it must be over before the
    // object goes (a listener stuck in a call is left to it after a bound).
    m_hid.waitForListener();
}

myQQuickView *Widget::view() const
{
    return m_controller ? m_controller->view() : nullptr;
}

bool Widget::isConnected()
{
    return g_connected.load();
}

void Widget::setDeviceCheckTimer(std::unique_ptr<DeviceCheckTimer> timer)
{
    m_checkTimer = std::move(timer);
    m_checkTimer->onTimeout = [this] { checkDevice(); };
}

void Widget::setNoticeBox(std::unique_ptr<NoticeBox> box)
{
    m_externalNotice->stop();
    delete m_externalNotice;
    m_noticeBox = std::move(box);
    m_externalNotice = new ExternalNotice(m_noticeBox.get(), [this] { return windowTitle(); }, this);
}

void Widget::setupTray()
{
    m_trayIcon = new QSystemTrayIcon(this);
    m_quitAction = new QAction(this);
    m_quitAction->setObjectName(QStringLiteral("trayQuit"));
    connect(m_quitAction, &QAction::triggered, this, &Widget::quitByUser);
    auto *menu = new QMenu(this);
    // From the top: the profiles, the pause of the automatic profiles, Quit,
    // each group below a separator.
    menu->addAction(m_quitAction);
    QAction *pauseAutomatic = nullptr;
    if (myQQuickView *v = view()) {
        pauseAutomatic = addAutomaticProfilesEntry(*menu, *v, m_quitAction);
        v->automaticProfiles().watch();
    }
    menu->setStyleSheet(QString::fromLatin1(kTrayMenuStyle));
    m_trayIcon->setContextMenu(menu);
    m_trayIcon->setToolTip(QStringLiteral("MARVANT QUILLA MOUSE K714"));
    m_trayIcon->setIcon(QIcon(QStringLiteral("./modules/img/logo.ico")));
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &Widget::trayIconActivated);
    m_trayIcon->setVisible(true);
    retranslateTray();
    if (myQQuickView *v = view()) {
        connect(&v->texts(), &SceneTexts::merged, this, [this](const QString &name) {
            if (name == QLatin1String("tray"))
                retranslateTray();
        });
        // The tray speaks before the scene loads its language (the notice of
        // the mouse found starts the scene): its texts are loaded now.
        const QString language = v->getGlobalData(QStringLiteral("common/language")).toString();
        if (!language.isEmpty())
            v->texts().merge(QStringLiteral("tray"), v->getLangStrings(QStringLiteral("tray"), language));
        m_profileMenu = new TrayProfileMenu(
            *v, menu, pauseAutomatic, [this](const QString &title, const QString &text) { showTrayNotice(title, text); },
            [this] { postRestore(); }, this);
    }
}

QString Widget::trayText(const char *name) const
{
    myQQuickView *v = view();
    return v ? v->texts().text(QStringLiteral("tray"), QString::fromLatin1(name)) : QString();
}

void Widget::retranslateTray()
{
    if (m_quitAction)
        m_quitAction->setText(trayText("quit"));
}

void Widget::postRestore()
{
    QCoreApplication::postEvent(this, new RestoreEvent);
}

void Widget::trayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // With or without a mouse: without one the window says what to check.
    if (reason == QSystemTrayIcon::DoubleClick)
        postRestore();
}

// A second start is the user asking for the window: it comes up with or
// without a mouse (without one it says what to check).
void Widget::receiveMessage()
{
    postRestore();
}

void Widget::exitSYS()
{
    m_exiting = true;
    // Nothing of the external notice outlives the quit.
    if (m_externalNotice)
        m_externalNotice->stop();
    // Stops the listener and gives up a device call in flight: a call stuck
    // in the kernel would otherwise keep its caller, and so the quit, waiting.
    m_hid.shutDown();
    QCoreApplication::exit(0);
}

void Widget::quitByUser()
{
    view()->unsavedEdits().requestQuit();
}

void Widget::deviceChangeNotice()
{
    if (!m_hid.listenerRunning())
        m_checkTimer->restart();
}

void Widget::startScene()
{
    if (myQQuickView *v = view())
        v->initUI();
    QCoreApplication::postEvent(this, new UserEvent(UserEvent::RunScene));
}

void Widget::customEvent(QEvent *event)
{
    if (event->type() == UserEvent::EventType && static_cast<UserEvent *>(event)->code() == UserEvent::RunScene) {
        if (myQQuickView *v = view())
            v->runUI();
    }
}

bool Widget::event(QEvent *event)
{
    if (event->type() == RestoreEvent::eventType()) {
        setVisible(true);
        showNormal();
        raise();
        activateWindow();
        return true;
    }
    return QWidget::event(event);
}

void Widget::checkDevice()
{
    QList<DeviceEntry> table;
    if (acceptMouse(m_hid, &table)) {
        qDebug() << "Device Connect";
        myQQuickView *v = view();
        v->clearHidBusy();
        g_connected = true;
        m_mouseServed = true;
        v->setConnected(true);
        v->noMouse().setDeniedPath(QString());
        showTrayNotice(trayText("noticeTitle"), trayText("detected"));
        m_hid.startListener(m_hid.currentDevice());
        if (const auto protocol = m_hid.protocol())
            protocol->readImagesOnConnection(v->profileImages());
        v->setEnabled(true);
        v->invokeScene("showWaiting", {QVariant(false)}, Qt::QueuedConnection);
        startScene();
        // What a failed write left unwritten goes to this mouse after the scene's start step.
        v->deviceEngine().mouseAccepted();
        emit deviceChecked(true);
        return;
    }

    qDebug() << "Device DisConnect";
    g_connected = false;
    // A mouse that is there but may not be opened is named to the user.
    const QString denied = firstDeniedInterface(m_hid.backend(), table);
    if (!denied.isEmpty())
        qDebug().noquote() << "Device found but not permitted:" << denied;
    if (myQQuickView *v = view()) {
        if (v->isConnected())
            announceRemoval();
        v->setConnected(false);
        v->noMouse().setDeniedPath(denied);
    }
    // The check never hides the window: a window the user sees stays, with
    // the "no mouse found" panel before any mouse was served in this run and
    // the "mouse disconnected" overlay over the disabled view after one.
    // A start in the tray keeps the window hidden until a mouse is found or
    // the user asks for it (tray double click, a second start).
    if (!m_mouseServed) {
        if (myQQuickView *v = view())
            v->invokeScene("showWaiting", {QVariant(true)}, Qt::QueuedConnection);
    }
    emit deviceChecked(false);
}

void Widget::keyboardCallback(quint8 usage, bool isDown, void *context)
{
    if (auto *w = static_cast<Widget *>(context); w && w->view())
        w->view()->detectKeyboard(isDown, usage);
}

void Widget::mouseCallback(quint8 code, bool isDown, int x, int y, void *context)
{
    if (auto *w = static_cast<Widget *>(context); w && w->view())
        w->view()->detectMouse(isDown, code, uint(x), uint(y));
}

QString Widget::icType() const
{
    return view() ? view()->icType() : QString();
}

bool Widget::isGun() const
{
    return view() && view()->isGun();
}

void Widget::showTrayNotice(const QString &title, const QString &text)
{
    if (m_trayIcon)
        m_trayIcon->showMessage(title, text, QSystemTrayIcon::Information, 10000);
}

// A served mouse is gone: the tray says so in the scene's language.
void Widget::announceRemoval()
{
    if (myQQuickView *v = view())
        showTrayNotice(trayText("noticeTitle"), v->texts().text(QStringLiteral("deviceState"),
                                                                QStringLiteral("disconnectedTitle")));
}

void Widget::writeFailed(const QString &file, const QString &problem)
{
    showTrayNotice(trayText("notSavedTitle"), trayText("notSaved").arg(QFileInfo(file).fileName(), problem));
}

void Widget::importFailed(const QString &file, const QString &problem)
{
    showTrayNotice(trayText("notImportedTitle"), trayText("notImported").arg(QFileInfo(file).fileName(), problem));
}

void Widget::dpiStageReported(int stage)
{
    if (myQQuickView *v = view())
        v->setCurrentDPI(stage);
}

void Widget::deviceRemoved()
{
    if (myQQuickView *v = view()) {
        // The scene keeps the view disabled until the mouse is back, also
        // through its own busy periods, and shows the mouse as disconnected.
        if (v->isConnected())
            announceRemoval();
        v->setConnected(false);
        v->setEnabled(false);
    }
}
