#pragma once

#include <QEvent>

// Custom event posted to the main widget; code 2177 starts the scene's run step.
class UserEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(1000);
    static constexpr int RunScene = 2177;

    explicit UserEvent(int code)
        : QEvent(EventType)
        , m_code(code)
    {
    }
    int code() const { return m_code; }

private:
    int m_code;
};
