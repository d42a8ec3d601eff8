#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <csignal>
#include <sys/prctl.h>

// An X server of the test's own (Xvfb on the first free display number) and
// synthetic input through xdotool.
class VirtualXServer
{
public:
    VirtualXServer() = default;
    ~VirtualXServer() { stop(); }
    VirtualXServer(const VirtualXServer &) = delete;
    VirtualXServer &operator=(const VirtualXServer &) = delete;

    static bool toolsPresent()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
            && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
    }

    // The server writes its display number once it accepts clients. It must
    // not reset when its last client leaves: it refuses connections then.
    // `screen` is width x height x depth.
    bool start(const QString &screen = QStringLiteral("1024x768x24"))
    {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                               QStringLiteral("-noreset")});
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        // The server ends with the test, even when the test crashes.
        m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_server.start();
        if (!m_server.waitForStarted(10000))
            return false;
        QByteArray number;
        while (!number.endsWith('\n')) {
            if (!m_server.waitForReadyRead(20000))
                return false;
            number += m_server.readAllStandardOutput();
        }
        m_display = ':' + number.trimmed();
        return true;
    }

    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(10000))
            m_server.kill();
        m_server.waitForFinished(10000);
    }

    QByteArray display() const { return m_display; }

    // Runs xdotool on this server; true when it succeeded. What it printed
    // goes to `output` when given.
    bool xdotool(const QStringList &arguments, QByteArray *output = nullptr) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), arguments);
        const bool ok =
            tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
        if (output)
            *output = tool.readAllStandardOutput();
        return ok;
    }

private:
    QProcess m_server;
    QByteArray m_display;
};
