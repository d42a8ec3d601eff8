#pragma once

// A view over a private copy of the data tree, wired to a virtual mouse of a
// chosen variant (family, gun slots, colourful lighting, 55328 chip), with
// the "560" profile images marked as read from the device.

#include "../view/view_fixture.h"

#include <QSettings>

struct MouseVariant
{
    QString family = QStringLiteral("553");
    bool isGun = false;
    bool isColorful = false;
    bool is55328 = false;
    bool encoded = false;
};

struct SensorFixture
{
    explicit SensorFixture(const MouseVariant &variant)
        : link(mouseConfig(variant.family, variant.encoded, 32))
    {
        if (!tree.isValid())
            return;
        {
            QSettings global(QStringLiteral("modules/setting/apConfig.bin"), QSettings::IniFormat);
            global.setValue(QStringLiteral("mouse/icType"), variant.family);
            global.setValue(QStringLiteral("mouse/isGun"), variant.isGun);
            global.setValue(QStringLiteral("mouse/isColorful"), variant.isColorful);
            global.setValue(QStringLiteral("mouse/is55328"), variant.is55328);
        }
        link.owner.gun = variant.isGun;
        view = std::make_unique<myQQuickView>();
        view->setDevice(&link.hid);
        for (int n = 0; n < ProfileImages::kCount; ++n)
            haveImage(n);
        connected = link.connect();
    }

    // Marks profile image n as read from the device, holding a pattern.
    void haveImage(int number)
    {
        QByteArray image(128, '\0');
        for (int i = 0; i < 128; ++i)
            image[i] = char((number * 37 + i) & 0xFF);
        view->profileImages().setImage(number, image);
        view->profileImages().setReadWhole(number, true);
    }
    QByteArray image(int number) const { return view->profileImages().image(number); }

    // Writes keys into the current profile (p1.bin) or the global file, then
    // builds a new view so the store reads them from disk.
    void rewriteAndReload(const QString &file, const QMap<QString, QVariant> &values,
                          const QStringList &removed = {})
    {
        view.reset();
        {
            QSettings settings(QStringLiteral("modules/setting/") + file, QSettings::IniFormat);
            for (auto it = values.begin(); it != values.end(); ++it)
                settings.setValue(it.key(), it.value());
            for (const QString &key : removed)
                settings.remove(key);
        }
        view = std::make_unique<myQQuickView>();
        view->setDevice(&link.hid);
    }

    QList<ReceivedCommand> sent() const { return link.mouse->receivedCommands(); }
    void clearTraffic() { link.mouse->clearTraffic(); }
    bool isValid() const { return tree.isValid() && connected; }

    DataTreeFixture tree;
    LinkFixture link;
    std::unique_ptr<myQQuickView> view;
    bool connected = false;
};

// Sent profile images: the image number (p1) of every 0CH command, in order.
inline QList<int> sentImages(const QList<ReceivedCommand> &commands)
{
    QList<int> images;
    for (const ReceivedCommand &c : commands)
        if (c.code() == 0x0C)
            images << c.param(1);
    return images;
}
