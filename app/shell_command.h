#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class myQQuickView;

// A command from the shell (quilla-mouse status, profile 2, ...) and what it
// gives back. The running utility takes it over its command socket; without
// one the command's own process carries it out (shell_client.h).
namespace Shell {

// Exit codes of a command.
enum Exit { Done = 0, Failed = 1, Usage = 2, NoMouse = 3 };

struct Request
{
    QString command;
    QStringList args; // files already absolute (the utility has another working folder)
    bool json = false;
    bool byName = false;

    QByteArray encode() const;
    static std::optional<Request> decode(const QByteArray &data);
};

struct Reply
{
    int exitCode = Done;
    QString out; // for standard output
    QString err; // for standard error
    // The link is held by another command: ask again a moment later.
    bool busy = false;

    QByteArray encode() const;
    static std::optional<Reply> decode(const QByteArray &data);
};

// Identifier of a command message on the command socket.
constexpr quint32 kCommandMessageId = 0x51434d44; // "QCMD"

// How long a command may take: a whole profile switch with its macros.
constexpr int kCommandTimeLimitMs = 90000;

// The command socket of the instance whose single-instance hash is `hash`.
QString commandSocketPath(const QString &hash);

// What the scene shows of a change a command made, when there is a scene.
enum class Shown { Nothing, ActiveProfile, ProfileList, DpiStage };

// Carries out one command with the view's store and device engine. The
// mouse counts as there when `connected`; the view's protocol then talks to
// it. Messages come in the words of the view's texts (its language).
Reply run(const Request &request, myQQuickView &view, bool connected, Shown *shown = nullptr);

} // namespace Shell
