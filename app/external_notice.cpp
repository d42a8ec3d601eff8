#include "external_notice.h"

#include "notice_box.h"
#include "platform/notice_rule.h"

#include <QMessageBox>
#include <QMetaObject>

void MessageNoticeBox::showWarning(const QString &title, const QString &text)
{
    QMessageBox::warning(nullptr, title, text, QMessageBox::Ok);
}

ExternalNotice::ExternalNotice(NoticeBox *box, std::function<QString()> caption, QObject *parent)
    : QObject(parent)
    , m_box(box)
    , m_caption(std::move(caption))
{
}

void ExternalNotice::handle(const CopyDataBlock &block)
{
    const std::optional<QString> text = acceptNotice(block.dwData, block.data);
    if (!text || !m_box)
        return;
    m_pending.append({m_caption ? m_caption() : QString(), *text});
    if (!m_showing)
        QMetaObject::invokeMethod(this, &ExternalNotice::showPending, Qt::QueuedConnection);
}

void ExternalNotice::showPending()
{
    // A box is modal: notices that arrive while it is open wait their turn
    // and are shown one after another, never stacked on top of it.
    if (m_showing)
        return;
    m_showing = true;
    while (!m_pending.isEmpty()) {
        const auto [caption, message] = m_pending.takeFirst();
        m_box->showWarning(caption, message);
    }
    m_showing = false;
}

void ExternalNotice::filter(const CopyDataBlock &block, void *context)
{
    if (!context)
        return;
    static_cast<ExternalNotice *>(context)->handle(block);
}
