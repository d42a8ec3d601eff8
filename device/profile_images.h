#pragma once

#include <QByteArray>

#include <array>

// The five 128-byte profile images of a "560" mouse, numbered 0 to 4. They
// start zeroed; an image counts as valid for sending back only after it has
// been read whole from the device.
class ProfileImages
{
public:
    static constexpr int kCount = 5;
    static constexpr int kSize = 128;

    static bool isValidNumber(int number) { return number >= 0 && number < kCount; }

    // Image bytes, or an empty array for a number out of range.
    QByteArray image(int number) const;
    // Replaces an image (size kSize) without touching its read flag.
    void setImage(int number, const QByteArray &bytes);
    uchar byteAt(int number, int offset) const;
    void setByteAt(int number, int offset, uchar value);
    // Direct access for in-place edits; null for a number out of range.
    uchar *data(int number);

    bool isReadWhole(int number) const;
    void setReadWhole(int number, bool whole);

private:
    std::array<std::array<uchar, kSize>, kCount> m_images{};
    std::array<bool, kCount> m_readWhole{};
};
