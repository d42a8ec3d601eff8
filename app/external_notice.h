#pragma once

#include "input_hook.h"

#include <QObject>
#include <QString>
#include <functional>

class NoticeBox;

// Turns an accepted external notice message into a warning box. The box is
// shown through a queued call, after the sender has been answered, as plain
// text, cut to kMaxShownCharacters. There is at most one box: messages that
// arrive while it waits to be shown or is open are counted into it
// ("and N more"), never kept as boxes of their own. stop() drops it all.
class ExternalNotice : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxShownCharacters = 2000;

    ExternalNotice(NoticeBox *box, std::function<QString()> caption, QObject *parent = nullptr);

    void handle(const CopyDataBlock &block);

    // The program quits: closes the open box, forgets what waits, and shows
    // nothing any more.
    void stop();

    // The message as the box shows it: whole up to kMaxShownCharacters,
    // else its beginning and an ellipsis, that many characters in all.
    static QString shownText(const QString &message);

    // Message filter callback: `context` is an ExternalNotice (or null).
    static void filter(const CopyDataBlock &block, void *context);

private:
    enum class State { Idle, Waiting, Open };

    void showWaiting();
    void refreshCount();
    QString boxText() const;

    NoticeBox *m_box;
    std::function<QString()> m_caption;
    State m_state = State::Idle;
    bool m_stopped = false;
    bool m_refreshQueued = false;
    QString m_title;
    QString m_text;
    qint64 m_more = 0;
};
