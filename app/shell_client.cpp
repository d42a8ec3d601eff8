#include "shell_client.h"

#include "demo_mode.h"
#include "device_table_file.h"
#include "run_set_up.h"
#include "shell_command.h"
#include "device/hid_owner.h"
#include "device/hid_thread.h"
#include "device/mouse_protocol.h"
#include "platform/frame_server.h"
#include "platform/local_peer.h"
#include "platform/message_frame.h"
#include "view/device_engine.h"
#include "view/my_qquick_view.h"
#include "view/scene_key_catalogue.h"
#include "view/scene_texts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

// How long a running utility may take to start serving its command socket.
constexpr int kConnectMs = 3000;
// Pause before asking again while another command holds the link.
constexpr int kBusyRetryMs = 200;

// The device engine without a scene: the device object and a view whose
// scene is never loaded, so every sequence runs the same code, unseen.
class HeadlessMouse final : public HidOwner
{
public:
    HeadlessMouse()
    {
        m_hid.setOwner(this);
        m_view.setDevice(&m_hid);
        // The scene's texts and key names in the configured language, as the
        // scene loads them (the macro packer names keys with them).
        const QString language = m_view.getGlobalData(QStringLiteral("common/language")).toString();
        if (!language.isEmpty()) {
            for (const QString &section : m_view.texts().sections())
                m_view.texts().merge(section, m_view.getLangStrings(section, language));
            m_view.keyCatalogue().setNames(m_view.getLangStrings(QStringLiteral("keyCode"), language));
        }
        bool ok = false;
        const int profile = m_view.getGlobalData(QStringLiteral("mouse/profileNo")).toString().toInt(&ok);
        m_view.setCurrentProfile(ok && profile >= 0 && profile < 6 ? profile : 0);
    }
    ~HeadlessMouse() override { m_hid.shutDown(); }

    myQQuickView &view() { return m_view; }

    // The device check of a start: the mouse accepted as the utility
    // accepts it, with the scene's start step for a mouse that keeps its
    // settings in profile images.
    bool connect()
    {
        if (!acceptMouse(m_hid)) {
            qDebug() << "Device DisConnect";
            return false;
        }
        qDebug() << "Device Connect";
        m_view.clearHidBusy();
        m_view.setConnected(true);
        if (const auto protocol = m_hid.protocol())
            protocol->readImagesOnConnection(m_view.profileImages());
        m_view.deviceEngine().useFirstDeviceProfile();
        return true;
    }

    QString icType() const override { return m_icType; }
    bool isGun() const override { return m_isGun; }
    void showTrayNotice(const QString &, const QString &) override {}
    void dpiStageReported(int) override {}
    void deviceRemoved() override { m_view.setConnected(false); }

private:
    Hid_Thread m_hid;
    myQQuickView m_view;
    const QString m_icType = m_view.icType();
    const bool m_isGun = m_view.isGun();
};

int finish(const Shell::Reply &reply)
{
    std::fputs(reply.out.toLocal8Bit().constData(), stdout);
    std::fputs(reply.err.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    return reply.exitCode;
}

bool needsMouse(const QString &command)
{
    return command == QLatin1String("status") || command == QLatin1String("profile") || command == QLatin1String("dpi");
}

// No instance runs: this process holds the lock (`peer`) and the link.
int runHere(const CommandLine &options, const Shell::Request &request, LocalPeer &peer)
{
    QObject::connect(&peer, &LocalPeer::messageReceived,
                     [] { qDebug() << "shell command: the utility was started meanwhile; it is told and ends"; });
    // Other commands meanwhile wait for this one.
    FrameServer commands;
    commands.setResponder([](quint32, const QByteArray &, const FrameServer::Answer &answer) {
        Shell::Reply busy;
        busy.busy = true;
        busy.exitCode = Shell::Failed;
        busy.err = QStringLiteral("quilla-mouse: another command from the shell holds the mouse\n");
        answer(busy.encode());
    });
    commands.listen(Shell::commandSocketPath(LocalPeer::instanceHash()));

    const RunSetUp run = enterDataFolder(options);

    HeadlessMouse mouse;
    const bool connected = needsMouse(request.command) && mouse.connect();
    qDebug().noquote() << "shell command:" << request.command << request.args.join(QLatin1Char(' '));
    const Shell::Reply reply = Shell::run(request, mouse.view(), connected);
    qDebug().noquote() << "shell command done:" << reply.exitCode;
    return finish(reply);
}

} // namespace

int runShellCommand(int argc, char *argv[], const CommandLine &options)
{
    // No window: the toolkit needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Shell::Request request;
    request.command = options.command;
    request.args = options.commandArgs;
    request.json = options.json;
    request.byName = options.byName;
    // Files as this shell names them: the utility works in another folder.
    const int fileArg = request.command == QLatin1String("export") ? 1 : request.command == QLatin1String("import") ? 0 : -1;
    if (fileArg >= 0 && fileArg < request.args.size())
        request.args[fileArg] = QFileInfo(request.args.at(fileArg)).absoluteFilePath();

    const QDeadlineTimer busyDeadline(Shell::kCommandTimeLimitMs);
    bool lockTriedAgain = false;
    bool optionsNoted = false;
    for (;;) {
        LocalPeer peer;
        if (!peer.isClient())
            return runHere(options, request, peer);
        if (!optionsNoted && (options.demo || options.logTraffic)) {
            optionsNoted = true;
            std::fputs("quilla-mouse: the running utility carries the command out with its own mouse and log; "
                       "--demo and --log-traffic apply only when no utility runs\n", stderr);
        }
        const FrameRequestResult result = requestFrame(Shell::commandSocketPath(LocalPeer::instanceHash()),
                                                       Shell::kCommandMessageId, request.encode(), kConnectMs,
                                                       Shell::kCommandTimeLimitMs);
        if (result.status == FrameRequestResult::Status::NoServer) {
            // The holder may have ended just now (a command of another
            // shell): the lock is tried once more before giving up.
            if (!lockTriedAgain) {
                lockTriedAgain = true;
                continue;
            }
            std::fputs("quilla-mouse: the running utility takes no commands from the shell (an older "
                       "version?); quit it and try again\n", stderr);
            return Shell::Failed;
        }
        // The holder ended without answering (a command of another shell
        // that held the lock took our connection and finished): the lock is
        // free again, so the command is tried anew while time is left.
        if (result.status == FrameRequestResult::Status::NoAnswer && !busyDeadline.hasExpired()) {
            QThread::msleep(kBusyRetryMs);
            continue;
        }
        const std::optional<Shell::Reply> reply = Shell::Reply::decode(result.answer);
        if (result.status == FrameRequestResult::Status::NoAnswer || !reply) {
            std::fputs("quilla-mouse: the running utility did not answer the command in time\n", stderr);
            return Shell::Failed;
        }
        if (!reply->busy || busyDeadline.hasExpired())
            return finish(*reply);
        QThread::msleep(kBusyRetryMs);
    }
}

bool shellCommandHoldsMouse()
{
    const FrameRequestResult result = requestFrame(Shell::commandSocketPath(LocalPeer::instanceHash()),
                                                   Shell::kCommandMessageId, Shell::Request().encode(), 500, 2000);
    const std::optional<Shell::Reply> reply = Shell::Reply::decode(result.answer);
    return result.status == FrameRequestResult::Status::Answered && reply && reply->busy;
}
