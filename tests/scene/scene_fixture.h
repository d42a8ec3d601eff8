#pragma once

// The real main widget with its view and scene, booted on the offscreen
// platform in a private copy of the built data tree, against a virtual
// mouse of either family that the normal connection watch finds.

#include "device/device_entry.h"
#include "device/hid_backend.h"
#include "device/sleeper.h"
#include "device/virtual_mouse.h"
#include "device/virtual_mouse_backend.h"
#include "store/config_store.h"
#include "store/file_chooser.h"
#include "view/my_qquick_view.h"
#include "view/scene_texts.h"
#include "widget.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QQuickItem>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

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

class SceneFixture
{
public:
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
        m_ok = m_dir.isValid() && QDir::setCurrent(m_dir.path());
    }
    ~SceneFixture()
    {
        m_widget.reset();
        if (m_backend)
            setDefaultHidBackend(nullptr);
        QDir::setCurrent(m_previous);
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
    bool boot()
    {
        m_widget = std::make_unique<Widget>();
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
    // Calls a function of a scene object with up to two arguments.
    QVariant call(QObject *object, const char *function, const QVariantList &args = {}) const
    {
        QVariant result;
        bool ok = false;
        if (args.isEmpty())
            ok = QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result));
        else if (args.size() == 1)
            ok = QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args[0]));
        else
            ok = QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, args[0]),
                                           Q_ARG(QVariant, args[1]));
        if (!ok)
            qWarning("scene call %s failed", function);
        return result;
    }

    QString fileAnswer;

private:
    QTemporaryDir m_dir;
    QString m_previous;
    bool m_ok = false;
    NoSleeper m_sleeper;
    std::unique_ptr<VirtualMouseBackend> m_backend;
    std::shared_ptr<VirtualMouse> m_mouse;
    std::unique_ptr<Widget> m_widget;
};
