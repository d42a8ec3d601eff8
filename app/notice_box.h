#pragma once

#include <QString>

// Shows the warning box of the external notice message. A seam, so tests can
// observe what would be shown.
class NoticeBox
{
public:
    virtual ~NoticeBox() = default;
    virtual void showWarning(const QString &title, const QString &text) = 0;
};

// A modal warning box with no parent and a single OK button.
class MessageNoticeBox final : public NoticeBox
{
public:
    void showWarning(const QString &title, const QString &text) override;
};
