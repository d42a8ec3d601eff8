#pragma once

// The real main widget with its view and scene, booted on the offscreen
// platform in a private copy of the built data tree, against a virtual
// mouse of either family that the normal connection watch finds; the
// fixture of every test of the scene and its pages. It reads the mouse's
// traffic as plain commands, clicks scene items where they are drawn, reads
// the profile files, and gives the view pointer settings that record what
// the system settings page applies, so no test reaches the machine's own.

#include "device/device_entry.h"
#include "device/hid_backend.h"
#include "device/sleeper.h"
#include "device/virtual_mouse.h"
#include "device/virtual_mouse_backend.h"
#include "platform/pointer_settings.h"
#include "store/config_store.h"
#include "store/file_chooser.h"
#include "view/my_qquick_view.h"
#include "view/pointer_slots.h"
#include "view/scene_texts.h"
#include "widget.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJSValue>
#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

// Pauses of the protocol pass at once.
class NoSleeper final : public Sleeper
{
public:
    void sleepMs(int) override {}
};

// A file dialog whose answer the test sets.
class AnsweringChooser final : public FileChooser
{
public:
    explicit AnsweringChooser(QString *answer) : m_answer(answer) {}
    QString saveFileName(const QString &, const QString &, const QString &) override { return *m_answer; }
    QString openFileName(const QString &, const QString &) override { return *m_answer; }

private:
    QString *m_answer;
};

// Pointer settings that keep what they are given.
class RecordingPointerSettings final : public PointerSettings
{
public:
    struct Values
    {
        std::optional<int> speed;
        std::optional<int> doubleClickMs;
        std::optional<WheelScroll> scroll;
        int calls = 0;
    };
    explicit RecordingPointerSettings(Values *values) : m_values(values) {}
    bool setPointerSpeed(int speed) override { m_values->speed = speed; ++m_values->calls; return true; }
    std::optional<int> pointerSpeed() const override { return m_values->speed; }
    bool setDoubleClickTime(int ms) override { m_values->doubleClickMs = ms; ++m_values->calls; return true; }
    std::optional<int> doubleClickTime() const override { return m_values->doubleClickMs; }
    bool setWheelScroll(const WheelScroll &scroll) override { m_values->scroll = scroll; ++m_values->calls; return true; }
    std::optional<WheelScroll> wheelScroll() const override { return m_values->scroll; }

private:
    Values *m_values;
};

struct MouseFlags
{
    bool isColorful = true;
    bool is55328 = false;
    bool isGun = true;
};

// Position of the first command byte `command` at or after `from`; -1 for none.
inline int firstCommand(const QList<int> &commands, int command, int from = 0)
{
    for (int i = std::max(0, from); i < commands.size(); ++i) {
        if (commands.at(i) == command)
            return i;
    }
    return -1;
}

inline QByteArray hexBytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

// A value the scene gives back (a script array arrives as a script value).
inline QVariantList listOf(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QJSValue>())
        return qvariant_cast<QJSValue>(value).toVariant().toList();
    return value.toList();
}

// Row `row` of a scene list model, role `role`.
inline QVariant modelValue(QObject *model, int row, const char *role)
{
    QJSValue entry;
    if (!model || !QMetaObject::invokeMethod(model, "get", Q_RETURN_ARG(QJSValue, entry), Q_ARG(int, row)))
        return {};
    return entry.property(QLatin1String(role)).toVariant();
}

class SceneFixture
{
public:
    static constexpr const char *kGlobal = "modules/setting/apConfig.bin";

    SceneFixture()
        : m_previous(QDir::currentPath())
    {
        const QString source = QStringLiteral(QM_BINARY_DIR "/modules");
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = m_dir.filePath(QStringLiteral("modules/") + QDir(source).relativeFilePath(file));
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (!QFile::copy(file, target))
                return;
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        m_ok = m_dir.isValid() && QDir::setCurrent(m_dir.path()) && storeChineseLanguage();
    }
    ~SceneFixture()
    {
        m_widget.reset();
        if (m_backend)
            setDefaultHidBackend(nullptr);
        QDir::setCurrent(m_previous);
    }
    // The shipped configuration leaves the language to the locale; the scenes
    // here are checked in Chinese unless a test stores another language. The
    // line goes in as text, so the file's other bytes stay as shipped.
    bool storeChineseLanguage() const
    {
        QFile file(path(QString::fromLatin1(kGlobal)));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QByteArray content = file.readAll();
        file.close();
        const QByteArray section("[common]\n");
        const qsizetype at = content.indexOf(section);
        if (at < 0 || content.contains("\nlanguage="))
            return at >= 0;
        content.insert(at + section.size(), "language=ChineseSimplified\n");
        return write(QString::fromLatin1(kGlobal), content);
    }

    SceneFixture(const SceneFixture &) = delete;
    SceneFixture &operator=(const SceneFixture &) = delete;

    bool isValid() const { return m_ok; }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    QByteArray bytes(const QString &relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    bool write(const QString &relative, const QByteArray &content) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    }
    // Sets one key of a setting file before the program starts.
    void setValue(const QString &relative, const QString &key, const QVariant &value) const
    {
        QSettings file(path(relative), QSettings::IniFormat);
        file.setValue(key, value);
    }
    QVariant value(const QString &relative, const QString &key) const
    {
        QSettings file(path(relative), QSettings::IniFormat);
        return file.value(key);
    }

    // Plugs in a virtual mouse of the family, matching the first entry of
    // the device table, and names the family in the global configuration.
    std::shared_ptr<VirtualMouse> plugMouse(const QString &family)
    {
        setValue(QStringLiteral("modules/setting/apConfig.bin"), QStringLiteral("mouse/icType"), family);
        QSettings config(path(QStringLiteral("modules/setting/apConfig.bin")), QSettings::IniFormat);
        const QList<DeviceEntry> table = readDeviceTable(config);
        if (table.isEmpty())
            return {};
        m_backend = std::make_unique<VirtualMouseBackend>();
        m_mouse = m_backend->addMouse(VirtualMouseConfig::fromDeviceEntry(table.constFirst(), family));
        setDefaultHidBackend(m_backend.get());
        return m_mouse;
    }

    // Sends the mouse to another current profile over a link of its own,
    // before the program starts ("560").
    bool presetDeviceProfile(int profile)
    {
        Hid_Thread link;
        link.setSleeper(&m_sleeper);
        QSettings config(path(QStringLiteral("modules/setting/apConfig.bin")), QSettings::IniFormat);
        if (link.checkDevice(config, nullptr) < 0)
            return false;
        link.run(Commands560::SetCurrentProfile, {uchar(profile)});
        link.stopListener();
        link.waitForListener();
        return m_mouse && m_mouse->currentProfile() == profile;
    }

    // Builds the widget and runs the connection check; true when the mouse
    // was accepted and the scene has run its start-up.
    // `make` builds another widget (a subclass that records what it shows).
    // A start with no mouse: the virtual mouse that sets up the data tree is
    // pulled before the first device check. True when that check found none.
    bool bootWithoutMouse()
    {
        std::shared_ptr<VirtualMouse> mouse = plugMouse(QStringLiteral("553"));
        if (!mouse)
            return false;
        backend()->unplug(mouse);
        return !boot();
    }

    bool boot(const std::function<std::unique_ptr<Widget>()> &make = {})
    {
        m_widget = make ? make() : std::make_unique<Widget>();
        m_widget->hid().setSleeper(&m_sleeper);
        m_widget->view()->setFileChooser(std::make_unique<AnsweringChooser>(&fileAnswer));
        QSignalSpy checked(m_widget.get(), &Widget::deviceChecked);
        m_widget->checkDevice();
        if (checked.count() != 1 || !checked.at(0).at(0).toBool())
            return false;
        return QTest::qWaitFor([this] { return root() && root()->property("isPownOn").toBool(); }, 10000);
    }

    // Waits for the reveal that follows the first busy overlay.
    bool waitForReveal()
    {
        return QTest::qWaitFor([this] {
            QObject *panel = find("panelleft");
            return panel && panel->property("visible").toBool() && view()->isEnabled();
        }, 10000);
    }

    // Boots with the virtual mouse of `family`, revealed and shown.
    bool bootShown(const QString &family)
    {
        if (!isValid() || !plugMouse(family) || !boot() || !waitForReveal())
            return false;
        m_widget->show();
        return QTest::qWaitForWindowExposed(m_widget.get());
    }

    // Plugs a mouse of the family with the flags, writes the given keys into
    // profile file p1.bin (profile 0, the active one), boots and waits for the
    // reveal. The view's pointer settings record instead of applying, and the
    // traffic of the start-up is cleared.
    bool start(const QString &family, const MouseFlags &flags = {}, const QMap<QString, QVariant> &profile = {})
    {
        if (!isValid())
            return false;
        setValue(kGlobal, QStringLiteral("mouse/isColorful"), flags.isColorful);
        setValue(kGlobal, QStringLiteral("mouse/is55328"), flags.is55328);
        setValue(kGlobal, QStringLiteral("mouse/isGun"), flags.isGun);
        for (auto it = profile.begin(); it != profile.end(); ++it)
            setValue(profileFile(0), it.key(), it.value());
        if (!plugMouse(family) || !boot() || !waitForReveal())
            return false;
        setViewPointerSettings(*view(), std::make_unique<RecordingPointerSettings>(&pointer));
        mouse()->clearTraffic();
        return true;
    }

    static QString profileFile(int profile) { return QStringLiteral("modules/setting/p%1.bin").arg(profile + 1); }
    QVariant stored(const QString &key, int profile = 0) const { return value(profileFile(profile), key); }
    QList<int> storedInts(const QString &key, int profile = 0) const
    {
        QList<int> ints;
        for (const QVariant &v : stored(key, profile).toList())
            ints << v.toInt();
        return ints;
    }

    // What the mouse received since its traffic was last cleared, as plain
    // commands, all of them or those with one command byte.
    QList<ReceivedCommand> commands() const { return mouse()->receivedCommands(); }
    QList<ReceivedCommand> commandsOf(int code) const
    {
        QList<ReceivedCommand> found;
        for (const ReceivedCommand &c : commands())
            if (c.code() == code)
                found << c;
        return found;
    }
    QList<int> codes() const { return commandCodes(commands()); }
    // The last "560" profile image n that was sent, or empty.
    QByteArray sentImage(int number) const
    {
        QByteArray image;
        for (const ReceivedCommand &c : commandsOf(0x0C))
            if (c.param(1) == number)
                image = c.block;
        return image;
    }

    Widget *widget() const { return m_widget.get(); }
    VirtualMouse *mouse() const { return m_mouse.get(); }
    VirtualMouseBackend *backend() const { return m_backend.get(); }
    myQQuickView *view() const { return m_widget ? m_widget->view() : nullptr; }
    QQuickItem *root() const { return view() ? view()->rootObject() : nullptr; }
    // An object of the scene by name; the pages the scene makes when they are
    // first opened are made the same way when a test asks for them, and so
    // is the window's frame when it is not made yet.
    QObject *find(const char *name) const
    {
        if (!root())
            return nullptr;
        if (QObject *found = root()->findChild<QObject *>(QLatin1String(name)))
            return found;
        QVariant page;
        if (!QMetaObject::invokeMethod(root(), "devicePage", Q_RETURN_ARG(QVariant, page),
                                       Q_ARG(QVariant, QString::fromLatin1(name))))
            return nullptr;
        if (QObject *made = qvariant_cast<QObject *>(page))
            return made;
        return root()->findChild<QObject *>(QLatin1String(name));
    }
    // Items made by a Repeater are found through the item tree.
    static QQuickItem *findItem(QQuickItem *from, const char *name)
    {
        if (!from)
            return nullptr;
        for (QQuickItem *child : from->childItems()) {
            if (child->objectName() == QLatin1String(name))
                return child;
            if (QQuickItem *found = findItem(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem *item(const char *name) const { return findItem(root(), name); }
    QQuickItem *quickItem(const char *name) const { return qobject_cast<QQuickItem *>(find(name)); }
    QVariant scene(const char *name) const { return root() ? root()->property(name) : QVariant(); }
    // The scene's text of that name in a section of its texts (by its scene
    // name, "keyAssignment"), and a named list of texts.
    QString text(const char *section, const char *name) const
    {
        return view()->texts().text(QLatin1StringView(section), QLatin1StringView(name));
    }
    QStringList textList(const char *section, const char *name) const
    {
        QQmlPropertyMap *texts = view()->texts().named(QLatin1StringView(section));
        return texts ? texts->value(QLatin1StringView(name)).toStringList() : QStringList();
    }
    QVariant pageValue(const char *page, const char *property) const
    {
        QObject *object = find(page);
        return object ? object->property(property) : QVariant();
    }
    // Calls a function of a scene object with up to three arguments.
    QVariant call(QObject *object, const char *function, const QVariantList &args = {}) const
    {
        QVariant result;
        bool ok = false;
        switch (args.size()) {
        case 0: ok = QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result)); break;
        case 1:
            ok = QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args[0]));
            break;
        case 2:
            ok = QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args[0]),
                                           Q_ARG(QVariant, args[1]));
            break;
        case 3:
            ok = QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args[0]),
                                           Q_ARG(QVariant, args[1]), Q_ARG(QVariant, args[2]));
            break;
        default: break;
        }
        if (!ok)
            qWarning("scene call %s failed", function);
        return result;
    }

    // A click on a scene item (its centre, or a point in its own
    // coordinates) as a user would make it. Clicks land where the item is
    // drawn: what was made a moment ago is laid out (its rows placed) by the
    // next frame, so one is drawn first.
    void click(QQuickItem *item, QPointF at = QPointF(-1, -1), Qt::MouseButton button = Qt::LeftButton) const
    {
        QVERIFY(item);
        view()->grabFramebuffer();
        const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
        QTest::mouseClick(view(), button, {}, item->mapToScene(local).toPoint());
    }

    // Opens a drop-down list by its field and picks a row.
    bool chooseFromList(QQuickItem *list, int row) const
    {
        click(list, QPointF(list->width() / 2, 12));
        if (!QTest::qWaitFor([list] { return list->property("isDrop").toBool()
                                              && !list->property("isAnimating").toBool(); }, 3000))
            return false;
        click(list, QPointF(6, 24 + row * 24 + 12));
        return QTest::qWaitFor([list] { return !list->property("isDrop").toBool()
                                               && !list->property("isAnimating").toBool(); }, 3000);
    }

    // Clicks Save and waits until the scene has nothing unsaved and the
    // upload is over.
    bool save() const
    {
        click(quickItem("saveButton"));
        return QTest::qWaitFor([this] { return !root()->property("hasUnsavedEdits").toBool() && view()->isEnabled(); },
                               5000);
    }

    // The key definitions of the 16 buttons as the button list holds them.
    QList<qint64> listedCodes() const
    {
        QObject *list = find("keyMatrixMain");
        QObject *model = list ? qvariant_cast<QObject *>(list->property("modKeys")) : nullptr;
        QList<qint64> codes;
        for (int i = 0; model && i < 16; ++i) {
            for (const char *role : {"keyCode0", "keyCode1", "keyCode2", "keyCode3"})
                codes << modelValue(model, i, role).toLongLong();
        }
        return codes;
    }

    QString fileAnswer;
    RecordingPointerSettings::Values pointer;

private:
    QTemporaryDir m_dir;
    QString m_previous;
    bool m_ok = false;
    NoSleeper m_sleeper;
    std::unique_ptr<VirtualMouseBackend> m_backend;
    std::shared_ptr<VirtualMouse> m_mouse;
    std::unique_ptr<Widget> m_widget;
};
