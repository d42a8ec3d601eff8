#pragma once

#include <QByteArray>
#include <QtGlobal>

// Global keyboard and mouse capture and the application-wide message filter.
//
// The hook object is built once by the entry function; its construction sets
// the capture up and its destruction removes it. Callbacks are registered
// with a context pointer (the main widget). The message filter carries the
// external notice message: on Linux it arrives through a local socket channel
// (see platform/notice_channel.h) instead of a window message.

// The external notice message: an identifier and a block of bytes.
struct CopyDataBlock
{
    quint32 dwData = 0;
    QByteArray data;
};

using KeyboardCallback = void (*)(quint8 usage, bool isDown, void *context);
using MouseCallback = void (*)(quint8 code, bool isDown, int x, int y, void *context);
using MessageFilterCallback = void (*)(const CopyDataBlock &block, void *context);

class InputHook
{
public:
    explicit InputHook(bool layoutFlag = false);
    ~InputHook();
    InputHook(const InputHook &) = delete;
    InputHook &operator=(const InputHook &) = delete;

    bool layoutFlag() const { return m_layoutFlag; }

private:
    bool m_layoutFlag;
};

void registerKeyboardCallback(KeyboardCallback callback, void *context);
void registerMouseCallback(MouseCallback callback, void *context);

// Starts the channel of the external notice message and routes every message
// to `callback`. Every well-formed message is consumed (answered) whatever it
// carries. Returns false when the channel could not be opened.
bool installMessageFilter(MessageFilterCallback callback, void *context);
void removeMessageFilter();

// Delivery points used by the platform capture (and by tests).
void deliverKeyboard(quint8 usage, bool isDown);
void deliverMouse(quint8 code, bool isDown, int x, int y);
