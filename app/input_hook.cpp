#include "input_hook.h"

#include "platform/notice_channel.h"

#include <QCoreApplication>
#include <QDebug>
#include <memory>

namespace {
struct HookState
{
    InputHook *hook = nullptr;
    KeyboardCallback keyboard = nullptr;
    void *keyboardContext = nullptr;
    MouseCallback mouse = nullptr;
    void *mouseContext = nullptr;
    MessageFilterCallback filter = nullptr;
    void *filterContext = nullptr;
    std::unique_ptr<NoticeChannel> channel;
};

HookState &state()
{
    static HookState s;
    return s;
}
} // namespace

InputHook::InputHook(bool layoutFlag)
    : m_layoutFlag(layoutFlag)
{
    state().hook = this;
}

InputHook::~InputHook()
{
    HookState &s = state();
    s.keyboard = nullptr;
    s.mouse = nullptr;
    if (s.hook == this)
        s.hook = nullptr;
    // The program ends: stop delivering notices before the widget goes.
    removeMessageFilter();
}

void registerKeyboardCallback(KeyboardCallback callback, void *context)
{
    state().keyboard = callback;
    state().keyboardContext = context;
}

void registerMouseCallback(MouseCallback callback, void *context)
{
    state().mouse = callback;
    state().mouseContext = context;
}

bool installMessageFilter(MessageFilterCallback callback, void *context)
{
    HookState &s = state();
    s.filter = callback;
    s.filterContext = context;
    if (s.channel)
        return true;
    std::unique_ptr<NoticeChannel> channel(createNoticeChannel());
    if (!channel || !channel->start())
        return false;
    QObject::connect(channel.get(), &NoticeChannel::noticeReceived, channel.get(),
                     [](quint32 id, const QByteArray &data) {
                         HookState &st = state();
                         if (st.filter)
                             st.filter(CopyDataBlock{id, data}, st.filterContext);
                     });
    s.channel = std::move(channel);
    return true;
}

void removeMessageFilter()
{
    HookState &s = state();
    s.filter = nullptr;
    s.filterContext = nullptr;
    s.channel.reset();
}

void deliverKeyboard(quint8 usage, bool isDown)
{
    const HookState &s = state();
    if (s.keyboard)
        s.keyboard(usage, isDown, s.keyboardContext);
}

void deliverMouse(quint8 code, bool isDown, int x, int y)
{
    const HookState &s = state();
    if (s.mouse)
        s.mouse(code, isDown, x, y, s.mouseContext);
}
