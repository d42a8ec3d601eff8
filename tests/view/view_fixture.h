#pragma once

// A view over a private copy of the data tree, wired to a virtual mouse of
// either family; what the mouse received reads as plain commands (sent()).

#include "../device/link_fixture.h"
#include "../store/data_tree_fixture.h"

#include "my_qquick_view.h"
#include "store/config_store.h"

#include <QSettings>

#include <memory>

// Flat list of bytes from hex text ("07 00 01 00").
inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

struct ViewFixture
{
    explicit ViewFixture(const QString &family, bool isGun = true, bool encoded = false)
        : link(mouseConfig(family, encoded, 32))
    {
        if (!tree.isValid())
            return;
        {
            QSettings global(QStringLiteral("modules/setting/apConfig.bin"), QSettings::IniFormat);
            global.setValue(QStringLiteral("mouse/icType"), family);
            global.setValue(QStringLiteral("mouse/isGun"), isGun);
        }
        link.owner.gun = isGun;
        view = std::make_unique<myQQuickView>();
        view->setDevice(&link.hid);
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

    QList<ReceivedCommand> sent() const { return link.mouse->receivedCommands(); }
    void clearTraffic() { link.mouse->clearTraffic(); }
    bool isValid() const { return tree.isValid() && connected; }

    DataTreeFixture tree;
    LinkFixture link;
    std::unique_ptr<myQQuickView> view;
    bool connected = false;
};
