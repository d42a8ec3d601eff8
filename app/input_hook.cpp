#include "input_hook.h"

#include "platform/global_input.h"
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
    , m_translator(layoutFlag)
{
    state().hook = this;
    installHooks();
}

InputHook::~InputHook()
{
    removeHooks();
    HookState &s = state();
    s.keyboard = nullptr;
    s.mouse = nullptr;
    if (s.hook == this)
        s.hook = nullptr;
    // The program ends: stop delivering notices before the widget goes.
    removeMessageFilter();
}

bool InputHook::installHooks()
{
    if (!QCoreApplication::instance()) {
        qDebug("global input: no application object, no capture");
        return installSource(nullptr);
    }
    return installSource(createGlobalInputSource());
}

bool InputHook::installSource(std::unique_ptr<GlobalInputSource> source)
{
    removeHooks();
    if (!source)
        return false;
    QObject::connect(source.get(), &GlobalInputSource::keyEvent, source.get(),
                     [this](quint32 scanCode, quint32 flags, bool isDown) { keyboardEvent(scanCode, flags, isDown); });
    QObject::connect(source.get(), &GlobalInputSource::mouseEvent, source.get(),
                     [this](quint32 message, int x, int y) { mouseEvent(message, x, y); });
    m_source = std::move(source);
    return true;
}

void InputHook::removeHooks()
{
    m_source.reset();
}

bool InputHook::isSystemWide() const
{
    return m_source && m_source->isSystemWide();
}

void InputHook::keyboardEvent(quint32 scanCode, quint32 flags, bool isDown)
{
    const quint8 usage = m_translator.usage(scanCode, flags);
    // Only changes are reported: no auto-repeat, no release of a key whose
    // press was not seen.
    if (usage != 0 && m_keyState.update(usage, isDown))
        deliverKeyboard(usage, isDown);
}

void InputHook::mouseEvent(quint32 message, int x, int y)
{
    if (const std::optional<MouseReport> report = mouseReportFor(message))
        deliverMouse(report->code, report->isDown, x, y);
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
