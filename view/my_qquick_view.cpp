/*
 * Hosts the QML scene and answers its calls. The constructor makes the configuration store and
 * file chooser, creates the helper objects and publishes each as a context property before any
 * scene is loaded, and routes the store's write and import failures to the writeFailed and
 * importFailed signals. Store slots forward to ConfigStore with the key turned into a string;
 * device calls go through the Hid_Thread given to setDevice, which may be absent. Calls into the
 * scene go through invokeScene, and two one-shot afterRendering hooks time the first frame and the
 * first full-scene frame.
 */
#include "my_qquick_view.h"

#include "automatic_profiles.h"
#include "device_engine.h"
#include "dialog_file_chooser.h"
#include "dpi_encoder.h"
#include "no_mouse_state.h"
#include "plain_value.h"
#include "profile_catalogue.h"
#include "scene_key_catalogue.h"
#include "scene_macro_packer.h"
#include "scene_texts.h"
#include "unsaved_edits_guard.h"
#include "device/hid_thread.h"
#include "device/mouse_protocol.h"
#include "store/config_store.h"
#include "store/file_chooser.h"
#include "store/language_choice.h"
#include "store/name_lists.h"

#include <QDebug>
#include <QMetaObject>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

myQQuickView::myQQuickView(QWidget *parent)
    : QQuickWidget(parent)
    , m_store(std::make_unique<ConfigStore>())
    , m_fileChooser(std::make_unique<DialogFileChooser>(this))
{
    // The widget takes the root object's size, and the transparent clear colour with
    // WA_AlwaysStackOnTop lets what lies beneath show where the scene draws nothing.
    setResizeMode(QQuickWidget::SizeViewToRootObject);
    setClearColor(Qt::transparent);
    setAttribute(Qt::WA_AlwaysStackOnTop);

    // Set before the scene is loaded, as the other context properties.
    m_deviceEngine = new DeviceEngine(*this);
    rootContext()->setContextProperty(QStringLiteral("ui_Engine"), m_deviceEngine);
    m_unsavedEdits = new UnsavedEditsGuard(*this);
    rootContext()->setContextProperty(QStringLiteral("unsavedEdits"), m_unsavedEdits);

    // Failed writes of the stores reach the program through writeFailed.
    m_store->setWriteFailureHandler(
        [this](const QString &file, const QString &problem) { emit writeFailed(file, problem); });
    m_store->setImportFailureHandler(
        [this](const QString &file, const QString &problem) { emit importFailed(file, problem); });
    // With no language stored, the locale chooses it once.
    LanguageChoice::settle(*m_store);

    // The scene's key catalogue and macro packer; a macro definition is
    // named by the macro bound to its slot in the active profile.
    SceneKeyCatalogue::registerTypes();
    // Reads mouseMacroKey/<slot> from the active profile; a name that comes back as a string list
    // is joined with commas again, so a name containing commas reads as one string.
    m_keyCatalogue = new SceneKeyCatalogue([this](int slot) {
        const QVariant name = getData(QStringLiteral("mouseMacroKey/%1").arg(slot));
        return name.typeId() == QMetaType::QStringList ? name.toStringList().join(QLatin1Char(',')) : name.toString();
    }, this);
    // The packer takes the key catalogue's catalogue, so it is built after m_keyCatalogue.
    m_macroPacker = new SceneMacroPacker(*this, m_keyCatalogue->catalogue(), this);
    rootContext()->setContextProperty(QStringLiteral("keyCatalogue"), m_keyCatalogue);
    rootContext()->setContextProperty(QStringLiteral("macroPacker"), m_macroPacker);
    m_texts = new SceneTexts(this);
    rootContext()->setContextProperty(QStringLiteral("texts"), m_texts);
    m_noMouse = new NoMouseState(this);
    rootContext()->setContextProperty(QStringLiteral("noMouse"), m_noMouse);
    m_profileCatalogue = new ProfileCatalogue(*this);
    rootContext()->setContextProperty(QStringLiteral("profileCatalogue"), m_profileCatalogue);
    m_automaticProfiles = new AutomaticProfiles(*this);
    rootContext()->setContextProperty(QStringLiteral("autoProfiles"), m_automaticProfiles);

    // One line with the time of the first frame: the start-up benchmark
    // reads it.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(quickWindow(), &QQuickWindow::afterRendering, this, [this, connection] {
        // Several frames may be queued before the first call runs.
        if (!*connection)
            return;
        // Queued calls already posted still run after disconnect; resetting the shared connection
        // makes them return at the check above, so the signal fires once. The lambda's copy of the
        // shared pointer keeps the connection alive.
        disconnect(*connection);
        *connection = {};
        emit firstFrameRendered();
        // The scene makes the rest of its window behind the first frame.
        invokeScene("makeFrame", {}, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

// The handler captures this, and members such as the store are destroyed after this body, so
// clearing it keeps the store's final writes from emitting through a view being torn down.
myQQuickView::~myQQuickView()
{
    // The store writes what is pending when it goes, after this object's
    // signals have gone.
    m_store->setWriteFailureHandler({});
}

void myQQuickView::setFileChooser(std::unique_ptr<FileChooser> chooser)
{
    // The previous chooser is destroyed here; later profile and macro slots use the new one.
    m_fileChooser = std::move(chooser);
}

std::shared_ptr<MouseProtocol> myQQuickView::protocol() const
{
    return m_hid ? m_hid->protocol() : nullptr;
}

bool myQQuickView::isColorful() const { return m_store->isColorful(); }
bool myQQuickView::isGun() const { return m_store->isGun(); }
QString myQQuickView::icType() const { return m_store->icType(); }
bool myQQuickView::is55328() const { return m_store->is55328(); }

bool myQQuickView::invokeScene(const char *function, const QVariantList &args, Qt::ConnectionType type)
{
    QQuickItem *root = rootObject();
    if (!root)
        return false;
    // Every argument is passed as a QVariant, so the scene function must take untyped parameters;
    // only 0, 1, 2 and 4 arguments are handled. With a queued type, true means the call was
    // posted, not that it ran.
    switch (args.size()) {
    case 0:
        return QMetaObject::invokeMethod(root, function, type);
    case 1:
        return QMetaObject::invokeMethod(root, function, type, Q_ARG(QVariant, args[0]));
    case 2:
        return QMetaObject::invokeMethod(root, function, type, Q_ARG(QVariant, args[0]),
                                         Q_ARG(QVariant, args[1]));
    case 4:
        return QMetaObject::invokeMethod(root, function, type, Q_ARG(QVariant, args[0]),
                                         Q_ARG(QVariant, args[1]), Q_ARG(QVariant, args[2]),
                                         Q_ARG(QVariant, args[3]));
    // Three or more than four arguments log a warning and call nothing.
    default:
        qWarning() << "invokeScene: unsupported argument count" << args.size() << "for" << function;
        return false;
    }
}

void myQQuickView::setConnected(bool connected)
{
    // Unchanged values emit nothing, so connectedChanged marks real transitions only.
    if (connected == m_connected)
        return;
    m_connected = connected;
    emit connectedChanged(connected);
}

void myQQuickView::detectKeyboard(bool isDown, quint8 code)
{
    invokeScene("detectKeyboard", {QVariant(isDown), QVariant(int(code))}, Qt::QueuedConnection);
}

void myQQuickView::detectMouse(bool isDown, quint8 code, uint x, uint y)
{
    invokeScene("detectMouse", {QVariant(isDown), QVariant(uint(code)), QVariant(x), QVariant(y)},
                Qt::QueuedConnection);
}

void myQQuickView::clearHidBusy()
{
    if (m_hid)
        m_hid->setReady(true);
}

void myQQuickView::initUI()
{
    invokeScene("initUI", {}, Qt::QueuedConnection);
}

void myQQuickView::runUI()
{
    // Only the first runUI starts the timer, so fullSceneRendered measures from the first run.
    if (!m_sinceRun.isValid())
        m_sinceRun.start();
    invokeScene("run", {}, Qt::QueuedConnection);
}

void myQQuickView::sceneRevealed()
{
    // Set before connecting, so a second call adds no second hook.
    if (m_fullSceneReported)
        return;
    m_fullSceneReported = true;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(quickWindow(), &QQuickWindow::afterRendering, this, [this, connection] {
        if (!*connection)
            return;
        disconnect(*connection);
        *connection = {};
        // -1 means runUI never ran; otherwise nanoseconds become milliseconds, e.g. 1 500 000 ns
        // gives 1.5.
        emit fullSceneRendered(m_sinceRun.isValid() ? double(m_sinceRun.nsecsElapsed()) / 1e6 : -1.0);
    }, Qt::QueuedConnection);
    // Schedules a frame so afterRendering fires even when nothing in the scene changes.
    update();
}

bool myQQuickView::loadProfile(int profile)
{
    return m_store->loadProfile(profile, *m_fileChooser);
}

void myQQuickView::saveProfile(int profile)
{
    m_store->saveProfile(profile, *m_fileChooser);
}

void myQQuickView::resetProfile(int profile)
{
    m_store->resetProfile(profile);
}

QVariant myQQuickView::updataNameList(const QVariant &type, const QStringList &nameList)
{
    return NameLists::updataNameList(type, nameList, &m_store->writeFailures());
}

QVariantList myQQuickView::getNameList(const QVariant &type)
{
    return NameLists::getNameList(type);
}

void myQQuickView::setCurrentProfile(int profile)
{
    m_store->setCurrentProfile(profile);
}

QVariant myQQuickView::getData(const QVariant &key, bool isRecovery)
{
    return m_store->getData(key.toString(), isRecovery);
}

QVariant myQQuickView::getGlobalData(const QVariant &key)
{
    return m_store->getGlobalData(key.toString());
}

void myQQuickView::setData(const QVariant &key, const QVariant &data)
{
    m_store->setData(key.toString(), plainValue(data));
}

void myQQuickView::setGlobalData(const QVariant &key, const QVariant &tmpdata)
{
    m_store->setGlobalData(key.toString(), plainValue(tmpdata));
}

void myQQuickView::setDataList(const QVariant &key, const QVariantList &datalist)
{
    m_store->setDataList(key.toString(), plainValue(datalist).toList());
}

void myQQuickView::setCurrentDPI(int dpiValue)
{
    // 0 is a failed read; the scene only ever lights a stage of the mouse.
    if (!DpiEncoder::isStage(dpiValue))
        return;
    // From the GUI thread the scene runs at once; from another thread, the call is queued onto the
    // GUI thread.
    const bool onGuiThread = QThread::currentThread() == thread();
    invokeScene("setCurrentDPI", {QVariant(dpiValue)},
                onGuiThread ? Qt::DirectConnection : Qt::QueuedConnection);
}

void myQQuickView::focusInEvent(QFocusEvent *event)
{
    // The base class gives the scene its active focus item; without it typed
    // keys never reach the scene.
    QQuickWidget::focusInEvent(event);
    // repaint paints right away instead of waiting for the next update.
    repaint();
}
