#pragma once

#include "../input/virtual_x_server.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

// A private X desktop for the end-to-end runs: an X server of the suite's own
// (the input tests' Xvfb, on a screen of 1280 x 800), an optional tray
// (trayer), synthetic input through xdotool and screenshots through import.
class E2eDesktop
{
public:
    E2eDesktop() = default;
    ~E2eDesktop() { stopTray(); }
    E2eDesktop(const E2eDesktop &) = delete;
    E2eDesktop &operator=(const E2eDesktop &) = delete;

    static QString missingTool()
    {
        for (const char *tool : {"Xvfb", "xdotool", "import", "trayer"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return QString::fromLatin1(tool);
        }
        return {};
    }

    bool start() { return m_server.start(QStringLiteral("1280x800x24")); }

    QString display() const { return QString::fromLatin1(m_server.display()); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display());
        return env;
    }

    // A system tray at the top right corner (200 x 32).
    bool startTray()
    {
        m_tray.setProcessEnvironment(environment());
        m_tray.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_tray.start(QStringLiteral("trayer"),
                     {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                      QStringLiteral("--widthtype"), QStringLiteral("pixel"), QStringLiteral("--width"),
                      QStringLiteral("200"), QStringLiteral("--height"), QStringLiteral("32")});
        if (!m_tray.waitForStarted(10000))
            return false;
        QThread::msleep(1000); // the tray selection is owned once trayer has set up
        return m_tray.state() == QProcess::Running;
    }
    void stopTray() { endProcess(m_tray); }

    bool xdotool(const QStringList &arguments, QByteArray *output = nullptr) const
    {
        return m_server.xdotool(arguments, output);
    }

    // A user's pointer: move, settle, press and release.
    bool click(int x, int y, int button = 1) const
    {
        const bool ok = xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
        QThread::msleep(120);
        return ok && xdotool({QStringLiteral("click"), QString::number(button)});
    }
    // Two clicks within the double-click time.
    bool doubleClick(int x, int y) const
    {
        const bool ok = xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)});
        QThread::msleep(120);
        return ok
            && xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                        QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    }
    bool movePointerAway() const
    {
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("1270"), QStringLiteral("790")});
    }

    // Keys are named by X key code, independent of the keyboard layout.
    bool keyCombination(int modifierCode, int keyCode) const
    {
        return xdotool({QStringLiteral("keydown"), QString::number(modifierCode)})
            && xdotool({QStringLiteral("key"), QString::number(keyCode)})
            && xdotool({QStringLiteral("keyup"), QString::number(modifierCode)});
    }

    // Presses and releases each key in turn, by X key code.
    bool keys(const QList<int> &keyCodes) const
    {
        QStringList arguments{QStringLiteral("key")};
        for (int code : keyCodes)
            arguments.append(QString::number(code));
        return xdotool(arguments);
    }

    // The visible windows of one process with their places on the screen.
    QList<QRect> visibleWindows(qint64 pid) const
    {
        QByteArray ids;
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(pid)},
                &ids);
        QList<QRect> windows;
        for (const QByteArray &id : ids.split('\n')) {
            if (id.trimmed().isEmpty())
                continue;
            QByteArray shell;
            if (!xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromLatin1(id)},
                         &shell))
                continue;
            QRect r;
            for (const QByteArray &line : shell.split('\n')) {
                const QList<QByteArray> kv = line.split('=');
                if (kv.size() != 2)
                    continue;
                const int v = kv.at(1).toInt();
                if (kv.at(0) == "X")
                    r.moveLeft(v);
                else if (kv.at(0) == "Y")
                    r.moveTop(v);
                else if (kv.at(0) == "WIDTH")
                    r.setWidth(v);
                else if (kv.at(0) == "HEIGHT")
                    r.setHeight(v);
            }
            windows.append(r);
        }
        return windows;
    }

    QImage screenshot() const
    {
        QProcess shot;
        shot.setProcessEnvironment(environment());
        shot.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
        if (!shot.waitForFinished(20000))
            return {};
        return QImage::fromData(shot.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
    }

private:
    static void endProcess(QProcess &p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        p.terminate();
        if (!p.waitForFinished(10000))
            p.kill();
        p.waitForFinished(10000);
    }

    VirtualXServer m_server; // declared first: ends after the tray
    QProcess m_tray;
};

inline bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// The built program with its data tree, copied into `dir` so that runs never
// share state.
inline QString installCopy(const QString &dir)
{
    const QString exe = dir + QStringLiteral("/quilla-mouse");
    if (!QFile::copy(QStringLiteral(QM_BINARY_DIR "/quilla-mouse"), exe))
        return {};
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);
    if (!copyTree(QStringLiteral(QM_BINARY_DIR "/modules"), dir + QStringLiteral("/modules")))
        return {};
    return exe;
}
