#pragma once

#include "shell_command.h"

#include <QObject>

#include <functional>

class FrameServer;
class myQQuickView;

// The running utility's side of commands from the shell: takes them on its
// command socket (same user only, one framed message each), carries them out
// one at a time with the window's view and device engine, shows the change
// in the scene and answers with the result. A command that comes while one
// runs is answered "busy" (its process asks again).
class ShellService : public QObject
{
    Q_OBJECT
public:
    // `connected` tells whether a mouse is being served.
    ShellService(myQQuickView &view, std::function<bool()> connected, QObject *parent = nullptr);

    // Listens on the command socket of this instance; false when it cannot.
    bool start();

private:
    void take(const QByteArray &data, const std::function<void(const QByteArray &)> &answer);

    myQQuickView &m_view;
    std::function<bool()> m_connected;
    FrameServer *m_server;
    bool m_running = false;
};
