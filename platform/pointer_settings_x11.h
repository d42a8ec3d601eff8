#pragma once

#include <memory>
#include <optional>

// The X server's pointer acceleration: factor numerator / denominator for
// movements beyond threshold pixels.
struct PointerAccel
{
    int numerator = 1;
    int denominator = 1;
    int threshold = 0;
};

class PointerAccelControl
{
public:
    virtual ~PointerAccelControl() = default;
    virtual std::optional<PointerAccel> accel() const = 0;
    // Sets the factor and keeps the threshold; false when the server refuses.
    virtual bool setAccelFactor(int numerator, int denominator) = 0;
};

// Pointer acceleration through Xlib (XChangePointerControl) on a connection
// of its own.
class XlibPointerAccel final : public PointerAccelControl
{
public:
    // Null when no X display can be opened; no name: the one of DISPLAY.
    static std::unique_ptr<XlibPointerAccel> open(const char *displayName = nullptr);
    ~XlibPointerAccel() override;
    XlibPointerAccel(const XlibPointerAccel &) = delete;
    XlibPointerAccel &operator=(const XlibPointerAccel &) = delete;

    std::optional<PointerAccel> accel() const override;
    bool setAccelFactor(int numerator, int denominator) override;

private:
    explicit XlibPointerAccel(void *display) : m_display(display) {}
    void *m_display; // Display*
};
