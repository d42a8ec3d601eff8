#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;

// The warning box of the external notice message. A seam, so tests can
// observe what would be shown. The box does not block: open() returns at
// once and the box lives on beside the event loop.
class NoticeBox
{
public:
    virtual ~NoticeBox() = default;
    // Shows the box with `text` as plain text; `closed` runs when the user
    // closes it.
    virtual void open(const QString &title, const QString &text, std::function<void()> closed) = 0;
    // Replaces the text of the open box.
    virtual void setText(const QString &text) = 0;
    // Closes the open box without running its `closed`.
    virtual void close() = 0;
};

// An application-modal warning box with no parent and a single OK button.
// One box object serves every notice.
class MessageNoticeBox final : public NoticeBox
{
public:
    MessageNoticeBox();
    ~MessageNoticeBox() override;
    void open(const QString &title, const QString &text, std::function<void()> closed) override;
    void setText(const QString &text) override;
    void close() override;

private:
    std::unique_ptr<QMessageBox> m_box;
    std::function<void()> m_closed;
};
