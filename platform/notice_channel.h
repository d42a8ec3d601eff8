#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The external notice channel: other programs of this user hand the running
// instance a notice (an identifier and some bytes). Every notice is consumed;
// whether it shows anything is acceptNotice()'s decision (notice_rule.h).
class NoticeChannel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~NoticeChannel() override;

    // Starts taking notices. False, with a debug line, when that is impossible;
    // the program then simply receives no notices.
    virtual bool start() = 0;

signals:
    // Emitted after the sender has had its answer, so a receiver may take its
    // time (show a modal box through a queued call).
    void noticeReceived(quint32 id, const QByteArray &data);
};

// The platform's channel for this instance, not yet started. Create it in the
// instance that serves (LocalPeer::isClient() false), never in a client.
NoticeChannel *createNoticeChannel(QObject *parent = nullptr);

// Name of this instance's notice socket: "org.quilla.MouseConfig.notice-"
// followed by LocalPeer::instanceHash(), in the user's socket folder
// ("qn-" and the hash where the long name does not fit). Empty when
// the user has no socket folder.
QString defaultNoticeSocketPath();

// Sends one notice to a local notice socket and waits for the answer, all
// within timeoutMs. True when answered; *answer gets the answer (1, consumed).
bool sendNotice(const QString &serverName, quint32 id, const QByteArray &data, int timeoutMs,
                quint32 *answer = nullptr);
