/*
 * Shows messages from other programs in one warning box, using three states: Idle, Waiting (a show
 * is queued) and Open. handle moves Idle to Waiting and queues showWaiting. Further messages only
 * raise m_more; while Open, one queued refreshCount redraws the "and N more" text. The box's
 * closed callback returns the state to Idle, and stop closes the box and silences it for good.
 * MessageNoticeBox is a QMessageBox built on first use and reused.
 */
#include "external_notice.h"

#include "notice_box.h"
#include "platform/notice_rule.h"

#include <QMessageBox>
#include <QMetaObject>

MessageNoticeBox::MessageNoticeBox() = default;

MessageNoticeBox::~MessageNoticeBox()
{
    // Cleared first so that a finished signal during the box's destruction calls nothing.
    m_closed = nullptr;
}

void MessageNoticeBox::open(const QString &title, const QString &text, std::function<void()> closed)
{
    if (!m_box) {
        m_box = std::make_unique<QMessageBox>(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok);
        // The text comes from another program: never markup (images, tables
        // and links would load files, cost time or fake a box of our own).
        m_box->setTextFormat(Qt::PlainText);
        m_box->setWindowModality(Qt::ApplicationModal);
        QObject::connect(m_box.get(), &QDialog::finished, m_box.get(), [this] {
            // exchange empties m_closed before calling it, so a callback that opens the box again
            // keeps its new callback.
            if (auto closedNow = std::exchange(m_closed, nullptr))
                closedNow();
        });
    }
    m_closed = std::move(closed);
    m_box->setWindowTitle(title);
    m_box->setText(text);
    m_box->show();
}

void MessageNoticeBox::setText(const QString &text)
{
    if (m_box)
        m_box->setText(text);
}

void MessageNoticeBox::close()
{
    // Cleared before hiding, so a programmatic close never runs the closed callback; stop resets
    // its own state instead.
    m_closed = nullptr;
    if (m_box)
        m_box->hide();
}

ExternalNotice::ExternalNotice(NoticeBox *box, std::function<QString()> caption, QObject *parent)
    : QObject(parent)
    , m_box(box)
    , m_caption(std::move(caption))
{
}

QString ExternalNotice::shownText(const QString &message)
{
    if (message.size() <= kMaxShownCharacters)
        return message;
    // E.g. a 2500-character message: keep is 1999. If index 1998 is a high surrogate, keep drops
    // to 1998. The ellipsis then gives 1999 or 2000 characters.
    qsizetype keep = kMaxShownCharacters - 1;
    if (message.at(keep - 1).isHighSurrogate())
        --keep; // never half a character
    return message.left(keep) + QChar(0x2026);
}

void ExternalNotice::handle(const CopyDataBlock &block)
{
    if (m_stopped || !m_box)
        return;
    const std::optional<QString> text = acceptNotice(block.dwData, block.data);
    if (!text)
        return;
    switch (m_state) {
    case State::Idle:
        m_title = m_caption ? m_caption() : QString();
        m_text = shownText(*text);
        m_more = 0;
        m_state = State::Waiting;
        // Queued so the box opens after handle has returned to the sender.
        QMetaObject::invokeMethod(this, &ExternalNotice::showWaiting, Qt::QueuedConnection);
        break;
    case State::Waiting:
        ++m_more;
        break;
    case State::Open:
        ++m_more;
        // A burst of messages changes the open box once.
        if (!m_refreshQueued) {
            m_refreshQueued = true;
            QMetaObject::invokeMethod(this, &ExternalNotice::refreshCount, Qt::QueuedConnection);
        }
        break;
    }
}

void ExternalNotice::showWaiting()
{
    // A stop between queueing and running resets the state to Idle, so this queued call shows
    // nothing.
    if (m_state != State::Waiting)
        return;
    m_state = State::Open;
    m_box->open(m_title, boxText(), [this] {
        m_state = State::Idle;
        m_text.clear();
        m_more = 0;
    });
}

void ExternalNotice::refreshCount()
{
    m_refreshQueued = false;
    if (m_state == State::Open)
        m_box->setText(boxText());
}

QString ExternalNotice::boxText() const
{
    if (m_more == 0)
        return m_text;
    return m_text + QStringLiteral("\n\nand %1 more").arg(m_more);
}

void ExternalNotice::stop()
{
    m_stopped = true;
    if (m_state == State::Open && m_box)
        m_box->close();
    m_state = State::Idle;
    m_text.clear();
    m_more = 0;
}

void ExternalNotice::filter(const CopyDataBlock &block, void *context)
{
    if (!context)
        return;
    static_cast<ExternalNotice *>(context)->handle(block);
}
