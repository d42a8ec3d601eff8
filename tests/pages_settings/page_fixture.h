#pragma once

// The real scene booted against a virtual mouse (the scene tests' fixture),
// with what the page tests need on top: the mouse's traffic as plain
// commands, clicks on scene items, the current profile's file, and a pointer
// settings object that records what the system settings page applies, so no
// test reaches the machine's own settings.

#include "../scene/scene_fixture.h"

#include "device/report_cipher.h"
#include "platform/pointer_settings.h"
#include "pointer_slots.h"

#include <QQuickItem>

// One command as the mouse received it: the plain command report (command
// byte, six parameters, checksum) and the data block that followed.
struct MouseCommand
{
    QByteArray command;
    QByteArray block;

    int code() const { return uchar(command.at(0)); }
    int param(int n) const { return uchar(command.at(n)); } // n = 1..6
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

class PageFixture : public SceneFixture
{
public:
    static constexpr const char *kGlobal = "modules/setting/apConfig.bin";

    // Plugs a mouse of the family with the flags, writes the given keys into
    // profile file p1.bin (profile 0, the active one), boots and waits for the
    // reveal. The view's pointer settings record instead of applying.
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

    // What the mouse received since the last clearTraffic, deciphered.
    QList<MouseCommand> commands() const
    {
        QList<MouseCommand> list;
        CipherKey key{};
        const bool encoded = mouse()->config().isEncode && loadCipherKey(key, mouse()->config().sCode);
        for (const TrafficRecord &record : mouse()->traffic()) {
            if (record.direction != TrafficDirection::HostToDevice)
                continue;
            if (record.channel == TrafficChannel::FeatureSet) {
                QByteArray plain = record.bytes.mid(1, 8);
                if (encoded)
                    decipherBlock(reinterpret_cast<uchar *>(plain.data()), key.data());
                list << MouseCommand{plain, {}};
            } else if (record.channel == TrafficChannel::Output && !list.isEmpty()) {
                list.last().block += record.bytes.mid(1);
            }
        }
        for (MouseCommand &c : list)
            if (!c.block.isEmpty())
                c.block.truncate(c.param(2));
        return list;
    }
    QList<MouseCommand> commandsOf(int code) const
    {
        QList<MouseCommand> found;
        for (const MouseCommand &c : commands())
            if (c.code() == code)
                found << c;
        return found;
    }
    QList<int> codes() const
    {
        QList<int> list;
        for (const MouseCommand &c : commands())
            list << c.code();
        return list;
    }
    // The last "560" profile image n that was sent, or empty.
    QByteArray sentImage(int number) const
    {
        QByteArray image;
        for (const MouseCommand &c : commandsOf(0x0C))
            if (c.param(1) == number)
                image = c.block;
        return image;
    }

    // Calls a scene function with up to three arguments.
    QVariant invoke(QObject *object, const char *function, const QVariantList &args) const
    {
        QVariant result;
        QVariantList a = args;
        while (a.size() < 3)
            a << QVariant();
        bool ok = false;
        if (args.size() == 3)
            ok = QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a[0]),
                                           Q_ARG(QVariant, a[1]), Q_ARG(QVariant, a[2]));
        else
            result = call(object, function, args), ok = true;
        if (!ok)
            qWarning("scene call %s failed", function);
        return result;
    }

    QQuickItem *quickItem(const char *name) const { return qobject_cast<QQuickItem *>(find(name)); }
    // Child of a page item, found through the item tree.
    static QQuickItem *child(QQuickItem *from, const char *name) { return findItem(from, name); }

    // A click at a point of an item (its own coordinates).
    // Clicks land where the item is drawn: what was made a moment ago is
    // laid out by the next frame, so one is drawn first.
    void clickAt(QQuickItem *item, QPointF point) const
    {
        view()->grabFramebuffer();
        QTest::mouseClick(view(), Qt::LeftButton, {}, item->mapToScene(point).toPoint());
    }
    void clickCentre(QQuickItem *item) const { clickAt(item, QPointF(item->width() / 2, item->height() / 2)); }

    // Opens a drop-down list by its field and picks a row.
    bool chooseFromList(QQuickItem *list, int row) const
    {
        clickAt(list, QPointF(list->width() / 2, 12));
        if (!QTest::qWaitFor([list] { return list->property("isDrop").toBool()
                                              && !list->property("isAnimating").toBool(); }, 3000))
            return false;
        // A frame lays out the rows, as the screen would before a click.
        view()->grabFramebuffer();
        clickAt(list, QPointF(6, 24 + row * 24 + 12));
        return QTest::qWaitFor([list] { return !list->property("isDrop").toBool()
                                               && !list->property("isAnimating").toBool(); }, 3000);
    }

    bool save() const
    {
        clickCentre(qobject_cast<QQuickItem *>(find("saveButton")));
        return QTest::qWaitFor([this] { return !root()->property("hasUnsavedEdits").toBool() && view()->isEnabled(); },
                               5000);
    }

    RecordingPointerSettings::Values pointer;
};
