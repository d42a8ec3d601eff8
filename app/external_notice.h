#pragma once

#include "input_hook.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <functional>

class NoticeBox;

// Turns an accepted external notice message into a warning box. The box is
// shown through a queued call, after the sender has been answered; a second
// message while a box is open shows a second box after it.
class ExternalNotice : public QObject
{
    Q_OBJECT
public:
    ExternalNotice(NoticeBox *box, std::function<QString()> caption, QObject *parent = nullptr);

    void handle(const CopyDataBlock &block);

    // Message filter callback: `context` is an ExternalNotice (or null).
    static void filter(const CopyDataBlock &block, void *context);

private:
    void showPending();

    NoticeBox *m_box;
    QList<QPair<QString, QString>> m_pending;
    bool m_showing = false;
    std::function<QString()> m_caption;
};
