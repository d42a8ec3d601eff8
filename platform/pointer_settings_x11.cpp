#include "pointer_settings_x11.h"

// Xlib last: its macros clash with common names.
#include <X11/Xlib.h>

namespace {

bool g_requestFailed = false;

// The default handler ends the process on a refused request.
int noteRequestError(Display *, XErrorEvent *)
{
    g_requestFailed = true;
    return 0;
}

Display *displayOf(void *display)
{
    return static_cast<Display *>(display);
}

} // namespace

std::unique_ptr<XlibPointerAccel> XlibPointerAccel::open(const char *displayName)
{
    Display *display = XOpenDisplay(displayName);
    if (!display)
        return nullptr;
    return std::unique_ptr<XlibPointerAccel>(new XlibPointerAccel(display));
}

XlibPointerAccel::~XlibPointerAccel()
{
    XCloseDisplay(displayOf(m_display));
}

std::optional<PointerAccel> XlibPointerAccel::accel() const
{
    PointerAccel accel;
    XGetPointerControl(displayOf(m_display), &accel.numerator, &accel.denominator, &accel.threshold);
    return accel;
}

bool XlibPointerAccel::setAccelFactor(int numerator, int denominator)
{
    if (numerator <= 0 || denominator <= 0)
        return false;
    g_requestFailed = false;
    XErrorHandler previous = XSetErrorHandler(noteRequestError);
    XChangePointerControl(displayOf(m_display), True, False, numerator, denominator, 0);
    XSync(displayOf(m_display), False);
    XSetErrorHandler(previous);
    if (g_requestFailed)
        return false;
    // The server may refuse or reduce the fraction: compare the factor read back.
    const std::optional<PointerAccel> now = accel();
    return now && now->denominator > 0
           && long(now->numerator) * denominator == long(numerator) * now->denominator;
}
