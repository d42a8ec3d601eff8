#pragma once

#include "key_translation.h"

#include <QByteArray>
#include <QtGlobal>
#include <memory>

class GlobalInputSource;

// Global keyboard and mouse capture and the application-wide message filter.
//
// The hook object is built once by the entry function; its construction builds
// the translation tables and sets the capture up, its destruction removes it.
// Key events become HID usages, reported once per change of state; presses
// and releases of the left, right and middle mouse buttons are reported with
// the pointer position. Callbacks are registered with a context pointer (the
// main widget). Input is never swallowed. The message filter carries the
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
    // Needs the application object (the capture reads in its event loop). A
    // capture that cannot be set up is not fatal: the program goes on
    // without it.
    explicit InputHook(bool layoutFlag = false);
    ~InputHook();
    InputHook(const InputHook &) = delete;
    InputHook &operator=(const InputHook &) = delete;

    bool layoutFlag() const { return m_layoutFlag; }

    // (Re)starts the platform's capture; false when there is none.
    bool installHooks();
    // Starts the given capture instead (null removes it).
    bool installSource(std::unique_ptr<GlobalInputSource> source);
    void removeHooks();
    // Whether a capture runs, and whether it sees the input of every
    // application rather than only this program's windows.
    bool isInstalled() const { return m_source != nullptr; }
    bool isSystemWide() const;

    // The capture's events, in the hook form: translated, checked against the
    // key state table and reported through the registered callbacks.
    void keyboardEvent(quint32 scanCode, quint32 flags, bool isDown);
    void mouseEvent(quint32 message, int x, int y);

private:
    bool m_layoutFlag;
    KeyTranslator m_translator;
    KeyStateTable m_keyState;
    std::unique_ptr<GlobalInputSource> m_source;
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
