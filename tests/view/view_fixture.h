#pragma once

// A view over a private copy of the data tree, wired to a virtual mouse of
// either family, and a reader of what the mouse received, command by command.

#include "../device/link_fixture.h"
#include "../store/data_tree_fixture.h"

#include "my_qquick_view.h"
#include "store/config_store.h"

#include <QSettings>

#include <memory>

// One command as the mouse received it: the plain command report (command
// byte, six parameters, checksum) and the data block that followed.
struct SentCommand
{
    QByteArray command; // 8 bytes
    QByteArray block;   // p2 bytes for commands with a data block

    uchar code() const { return uchar(command.at(0)); }
    uchar param(int n) const { return uchar(command.at(n)); } // n = 1..6
};

inline QList<SentCommand> sentCommands(const LinkFixture &link)
{
    QList<SentCommand> commands;
    for (const TrafficRecord &record : link.sentToDevice()) {
        if (record.channel == TrafficChannel::FeatureSet) {
            QByteArray plain = record.bytes.mid(1, 8);
            if (link.mouse->config().isEncode) {
                CipherKey key{};
                loadCipherKey(key, link.mouse->config().sCode);
                decipherBlock(reinterpret_cast<uchar *>(plain.data()), key.data());
            }
            commands << SentCommand{plain, {}};
        } else if (record.channel == TrafficChannel::Output && !commands.isEmpty()) {
            commands.last().block += record.bytes.mid(1);
        }
    }
    for (SentCommand &c : commands)
        if (!c.block.isEmpty())
            c.block.truncate(c.param(2));
    return commands;
}

inline QList<int> commandCodes(const QList<SentCommand> &commands)
{
    QList<int> codes;
    for (const SentCommand &c : commands)
        codes << c.code();
    return codes;
}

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

    QList<SentCommand> sent() const { return sentCommands(link); }
    void clearTraffic() { link.mouse->clearTraffic(); }
    bool isValid() const { return tree.isValid() && connected; }

    DataTreeFixture tree;
    LinkFixture link;
    std::unique_ptr<myQQuickView> view;
    bool connected = false;
};
