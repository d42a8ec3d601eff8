#pragma once

#include "global_input.h"
#include "global_input_keys.h"

#include <QSet>

// The fallback where system-wide capture is impossible: the key and mouse
// button events of the application's own windows, seen through an
// application-wide event filter. Needs a GUI application.
class WindowInputSource final : public GlobalInputSource
{
    Q_OBJECT
public:
    explicit WindowInputSource(QObject *parent = nullptr);
    ~WindowInputSource() override;

    bool isSystemWide() const override { return false; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void releaseHeldKeys();

    HookKeyEventBuilder m_keys;
    // X key codes pressed in our window and not yet released.
    QSet<quint32> m_held;
};
