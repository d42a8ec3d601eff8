/*
 * Serves shell commands on this instance's command socket. The frame server hands each message to
 * take, which decodes it, refuses it while another runs, and posts the work to the event loop. The
 * queued work calls Shell::run with the view and the current connection state, asks the scene to
 * show the profile list after an import, clears the running flag and answers. m_running is the
 * only state shared between messages.
 */
#include "shell_service.h"

#include "platform/frame_server.h"
#include "platform/local_peer.h"
#include "view/my_qquick_view.h"

#include <QDebug>
#include <QTimer>

ShellService::ShellService(myQQuickView &view, std::function<bool()> connected, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_connected(std::move(connected))
    , m_server(new FrameServer(this))
{
    // The message identifier is ignored; every frame is read as a Request.
    m_server->setResponder([this](quint32, const QByteArray &data, const FrameServer::Answer &answer) {
        take(data, answer);
    });
}

bool ShellService::start()
{
    const QString path = Shell::commandSocketPath(LocalPeer::instanceHash());
    if (path.isEmpty()) {
        qDebug() << "shell commands: no private folder for their socket; none taken";
        return false;
    }
    return m_server->listen(path);
}

void ShellService::take(const QByteArray &data, const std::function<void(const QByteArray &)> &answer)
{
    const std::optional<Shell::Request> request = Shell::Request::decode(data);
    // An unreadable message is answered at once as a usage error and never marks a command as
    // running.
    if (!request) {
        Shell::Reply reply;
        reply.exitCode = Shell::Usage;
        reply.err = QStringLiteral("quilla-mouse: the command could not be read\n");
        answer(reply.encode());
        return;
    }
    // Only one command at a time; the busy flag lets the other process retry instead of failing.
    if (m_running) {
        Shell::Reply busy;
        busy.busy = true;
        busy.exitCode = Shell::Failed;
        busy.err = QStringLiteral("quilla-mouse: another command from the shell is being carried out\n");
        answer(busy.encode());
        return;
    }
    m_running = true;
    // Out of the socket's handler: a profile switch runs the event loop.
    QTimer::singleShot(0, this, [this, request = *request, answer] {
        qDebug().noquote() << "shell command:" << request.command << request.args.join(QLatin1Char(' '));
        Shell::Shown shown = Shell::Shown::Nothing;
        const Shell::Reply reply = Shell::run(request, m_view, m_connected(), &shown);
        if (shown == Shell::Shown::ProfileList)
            m_view.invokeScene("showProfileList", {}, Qt::QueuedConnection);
        qDebug().noquote() << "shell command done:" << reply.exitCode;
        // Cleared before the answer is sent, so a command the answer prompts is not refused as
        // busy.
        m_running = false;
        answer(reply.encode());
    });
}
