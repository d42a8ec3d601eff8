#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;
class VirtualMouse;
class VirtualMouseBackend;

// Lets a person (or a script) act on the virtual mouse of a running demo:
// one command per line written to a named pipe,
//   dpi N      the mouse switches to DPI stage N (event report 06 07 00 N)
//   unplug     the mouse is pulled out
//   plug       the mouse is plugged in again
//   event HEX  a raw event report, e.g. "event 06080003"
//   hang       every reply of the mouse is held until "release" (or unplug)
//   release    held calls return (failing); the hang ends
//   events fail|flood|hang|ok
//              event reads fail at once, return DPI switches without end,
//              are held until "release", or work again
//   access deny|allow
//              opening the mouse fails with "permission denied" (as without
//              the udev rule; plug it again to have it checked), or works again
// e.g. echo "dpi 3" > "$XDG_RUNTIME_DIR/quilla-mouse-demo"
class VirtualMouseControl : public QObject
{
    Q_OBJECT

public:
    VirtualMouseControl(VirtualMouseBackend &backend, std::shared_ptr<VirtualMouse> mouse,
                        const QString &pipePath, QObject *parent = nullptr);
    ~VirtualMouseControl() override;

    // The default pipe: "$XDG_RUNTIME_DIR/quilla-mouse-demo" (or /tmp).
    static QString defaultPipePath();
    QString pipePath() const { return m_pipePath; }
    bool isListening() const { return m_readFd >= 0; }

    // Carries out one command line; false for a line it does not know.
    bool execute(const QString &line);

private:
    static constexpr int kReadBytes = 4096;
    void readPipe();

    VirtualMouseBackend &m_backend;
    std::shared_ptr<VirtualMouse> m_mouse;
    QString m_pipePath;
    int m_readFd = -1;
    int m_keepOpenFd = -1; // keeps the pipe from reporting end-of-file between writers
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_pending;
};
