#pragma once

#include "e2e_desktop.h"
#include "traffic_log.h"

#include <QElapsedTimer>
#include <QProcess>

// One run of the installed copy on the private desktop, with the virtual
// mouse and the report log switched on. Its output is kept whole.
class E2eProgram
{
public:
    ~E2eProgram() { stop(); }

    void start(const E2eDesktop &desktop, const QString &exe, const QString &family, const QString &runtimeDir)
    {
        startWith(desktop, exe, {QStringLiteral("--demo=") + family, QStringLiteral("--log-traffic")}, runtimeDir);
    }

    // A run with these arguments (no virtual mouse unless they ask for it).
    void startWith(const E2eDesktop &desktop, const QString &exe, const QStringList &arguments,
                   const QString &runtimeDir)
    {
        QProcessEnvironment env = desktop.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setWorkingDirectory(QFileInfo(exe).path());
        m_process.start(exe, arguments);
        m_process.waitForStarted(10000);
    }

    QString errorString() const { return m_process.errorString(); }
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    const QByteArray &output() const { return m_output; }

    // Waits until `text` occurs `count` times in the output.
    bool waitFor(const QByteArray &text, int count = 1, int timeoutMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_output.count(text) < count) {
            if (timer.elapsed() > timeoutMs)
                return false;
            if (!running()) {
                m_output += m_process.readAll();
                return m_output.count(text) >= count;
            }
            pump(100);
        }
        return true;
    }

    // Waits until the program has been silent for `quietMs` (an upload
    // finished; its commands follow each other within a quarter second).
    void waitQuiet(int quietMs = 900, int timeoutMs = 20000)
    {
        QElapsedTimer timer, silence;
        timer.start();
        silence.start();
        while (silence.elapsed() < quietMs && timer.elapsed() < timeoutMs && running()) {
            if (pump(50))
                silence.restart();
        }
    }

    // The output since a mark taken with `mark()`.
    qsizetype mark()
    {
        pump(0);
        return m_output.size();
    }
    QByteArray since(qsizetype mark) const { return m_output.mid(mark); }
    QList<ReceivedCommand> commandsSince(qsizetype mark) const { return sentCommands(since(mark)); }

    // Ends the run the way a session end does (SIGTERM); its exit code.
    int stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return m_process.exitCode();
        m_process.terminate();
        if (!m_process.waitForFinished(15000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
            return -1;
        }
        m_output += m_process.readAll();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    // Waits for the program to end by itself; its exit code or -1.
    int waitForExit(int timeoutMs = 15000)
    {
        if (!m_process.waitForFinished(timeoutMs))
            return -1;
        m_output += m_process.readAll();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

private:
    bool pump(int waitMs)
    {
        if (waitMs > 0)
            m_process.waitForReadyRead(waitMs);
        const QByteArray more = m_process.readAll();
        m_output += more;
        return !more.isEmpty();
    }

    QProcess m_process;
    QByteArray m_output;
};
