/*
 * Lets a shell drive one virtual mouse by writing text lines into a named pipe. The constructor
 * creates the FIFO, opens it for reading and also for writing, and a QSocketNotifier calls
 * readPipe() whenever it is readable. readPipe() gathers bytes, cuts out complete lines and hands
 * each to execute(), which maps a word command onto a plug, fault or event call. Plugging goes
 * through the backend so that devicesChanged() follows.
 */
#include "virtual_mouse_control.h"

#include "virtual_mouse_backend.h"

#include <QDebug>
#include <QDir>
#include <QHash>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

VirtualMouseControl::VirtualMouseControl(VirtualMouseBackend &backend,
                                         std::shared_ptr<VirtualMouse> mouse,
                                         const QString &pipePath, QObject *parent)
    : QObject(parent), m_backend(backend), m_mouse(std::move(mouse)), m_pipePath(pipePath)
{
    // A pipe or file left at the path is removed first, since mkfifo fails if the path exists.
    const QByteArray path = QFile::encodeName(pipePath);
    ::unlink(path.constData());
    if (::mkfifo(path.constData(), 0600) != 0) {
        qWarning().noquote() << "Virtual mouse control: cannot create" << pipePath << "-"
                             << qt_error_string(errno);
        return;
    }
    // With O_NONBLOCK the read open returns at once even though no writer exists yet.
    m_readFd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Order matters: a nonblocking write open succeeds only once a reader is open. Holding a write
    // end keeps the pipe from reporting end-of-file each time a shell writer closes, which would
    // leave the notifier firing on empty reads.
    m_keepOpenFd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_readFd < 0) {
        qWarning().noquote() << "Virtual mouse control: cannot open" << pipePath;
        return;
    }
    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &VirtualMouseControl::readPipe);
    qDebug().noquote() << "Virtual mouse control: write \"dpi N\", \"unplug\" or \"plug\" to"
                       << pipePath;
}

VirtualMouseControl::~VirtualMouseControl()
{
    // The notifier goes before the descriptor it watches is closed.
    delete m_notifier;
    if (m_readFd >= 0)
        ::close(m_readFd);
    if (m_keepOpenFd >= 0)
        ::close(m_keepOpenFd);
    if (m_readFd >= 0)
        ::unlink(QFile::encodeName(m_pipePath).constData());
}

QString VirtualMouseControl::defaultPipePath()
{
    // The per-user runtime directory is preferred; the temp directory is used when it is unset or
    // missing.
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/quilla-mouse-demo");
}

void VirtualMouseControl::readPipe()
{
    // One read per call: a writer that never stops (`yes "dpi 3"`) must not
    // keep the event loop here while the unhandled text piles up. The
    // notifier calls again while the pipe holds more.
    char buffer[kReadBytes];
    // A failed or empty read appends nothing, but lines already pending are still handled.
    const ssize_t got = ::read(m_readFd, buffer, sizeof buffer);
    if (got > 0)
        m_pending.append(buffer, qsizetype(got));
    qsizetype start = 0;
    qsizetype newline;
    // Example: pending "dpi 3\nplu" runs "dpi 3" and keeps "plu" for a later read to complete.
    while ((newline = m_pending.indexOf('\n', start)) >= 0) {
        const QString line = QString::fromUtf8(m_pending.mid(start, newline - start)).trimmed();
        start = newline + 1;
        if (!line.isEmpty() && !execute(line))
            qDebug().noquote() << "Virtual mouse control: unknown command" << line;
    }
    m_pending.remove(0, start);
    // Text without a newline that grows past one buffer's worth is discarded.
    if (m_pending.size() > kReadBytes)
        m_pending.clear(); // no command is that long
}

bool VirtualMouseControl::execute(const QString &line)
{
    // Empty parts are skipped, so "dpi   3" splits into two words.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return false;
    const QString &command = words.first();
    if (command == QLatin1String("unplug") && words.size() == 1) {
        m_backend.unplug(m_mouse);
        return true;
    }
    if (command == QLatin1String("plug") && words.size() == 1) {
        m_backend.plug(m_mouse);
        return true;
    }
    if (command == QLatin1String("hang") && words.size() == 1) {
        // An atReport of -1 makes every operation hang until "release".
        m_mouse->setFault({VirtualFault::Hang, -1, 0});
        return true;
    }
    if (command == QLatin1String("release") && words.size() == 1) {
        m_mouse->releaseHeld();
        return true;
    }
    if (command == QLatin1String("events") && words.size() == 2) {
        static const QHash<QString, VirtualEventFault> faults{
            {QStringLiteral("fail"), VirtualEventFault::FailReads},
            {QStringLiteral("flood"), VirtualEventFault::Flood},
            {QStringLiteral("hang"), VirtualEventFault::Hang},
            {QStringLiteral("ok"), VirtualEventFault::None},
        };
        // An unknown fault word makes the whole line unknown.
        const auto fault = faults.constFind(words.at(1));
        if (fault == faults.constEnd())
            return false;
        m_mouse->setEventFault(*fault);
        return true;
    }
    if (command == QLatin1String("access") && words.size() == 2) {
        if (words.at(1) == QLatin1String("deny")) {
            m_mouse->setFault({VirtualFault::DenyOpen, -1, 0});
            return true;
        }
        if (words.at(1) == QLatin1String("allow")) {
            // Only a DenyOpen fault is cleared, so "allow" leaves a Hang or other fault in place.
            if (m_mouse->deniesOpen())
                m_mouse->clearFault();
            return true;
        }
        return false;
    }
    if (command == QLatin1String("dpi") && words.size() == 2) {
        bool ok = false;
        const int stage = words.at(1).toInt(&ok);
        // The stage must fit in one byte, 0 to 255.
        if (!ok || stage < 0 || stage > 255)
            return false;
        m_mouse->emitDpiSwitch(stage);
        return true;
    }
    if (command == QLatin1String("event") && words.size() == 2) {
        // The report must decode to between 1 and 64 bytes.
        const QByteArray report = QByteArray::fromHex(words.at(1).toLatin1());
        if (report.isEmpty() || report.size() > 64)
            return false;
        m_mouse->queueEventReport(report);
        return true;
    }
    return false;
}
