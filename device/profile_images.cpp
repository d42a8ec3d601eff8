/*
 * Keeps the profile images and their read-whole flags behind bounds-checked accessors: each one
 * checks the image number, and also the offset where one is given, so a bad request reads as
 * empty, zero, null or false, and a bad write is dropped.
 */
#include "profile_images.h"

#include <algorithm>

QByteArray ProfileImages::image(int number) const
{
    if (!isValidNumber(number))
        return {};
    const auto &img = m_images[static_cast<std::size_t>(number)];
    return QByteArray(reinterpret_cast<const char *>(img.data()), kSize);
}

void ProfileImages::setImage(int number, const QByteArray &bytes)
{
    if (!isValidNumber(number))
        return;
    auto &img = m_images[static_cast<std::size_t>(number)];
    // Cleared first, so a short input leaves zeros after its bytes and a longer one is cut at
    // kSize; for example, 100 bytes in leave every later byte zero.
    img.fill(0);
    std::copy_n(reinterpret_cast<const uchar *>(bytes.constData()),
                std::min<qsizetype>(bytes.size(), kSize), img.begin());
}

uchar ProfileImages::byteAt(int number, int offset) const
{
    if (!isValidNumber(number) || offset < 0 || offset >= kSize)
        return 0;
    return m_images[static_cast<std::size_t>(number)][static_cast<std::size_t>(offset)];
}

void ProfileImages::setByteAt(int number, int offset, uchar value)
{
    if (!isValidNumber(number) || offset < 0 || offset >= kSize)
        return;
    m_images[static_cast<std::size_t>(number)][static_cast<std::size_t>(offset)] = value;
}

uchar *ProfileImages::data(int number)
{
    // A raw pointer for filling the image in place; it is null for a bad number.
    return isValidNumber(number) ? m_images[static_cast<std::size_t>(number)].data() : nullptr;
}

bool ProfileImages::isReadWhole(int number) const
{
    // An invalid number reads as never read whole, so such an image is not treated as complete.
    return isValidNumber(number) && m_readWhole[static_cast<std::size_t>(number)];
}

void ProfileImages::setReadWhole(int number, bool whole)
{
    if (isValidNumber(number))
        m_readWhole[static_cast<std::size_t>(number)] = whole;
}
