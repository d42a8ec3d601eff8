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
    const QString caption = m_caption ? m_caption() : QString();
    const QString message = *text;
    QMetaObject::invokeMethod(this, [this, caption, message] { m_box->showWarning(caption, message); },
                              Qt::QueuedConnection);
}

void ExternalNotice::filter(const CopyDataBlock &block, void *context)
{
    if (!context)
        return;
    static_cast<ExternalNotice *>(context)->handle(block);
}
