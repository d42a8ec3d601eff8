/*
 * Drives "560" controllers. Report rate, DPI stage, key matrices, macros and profile selection go
 * out as single commands; the DPI table, lighting effect, colours and recoil are written into the
 * cached ProfileImages, and then the whole image is sent back. readImagesOnConnection has to fill
 * the cache first: sendProfileImage refuses any image not yet read whole, so a setting made before
 * that is logged and refused on the link instead of sent. Gun mice read and write back more images
 * than plain ones.
 */
#include "protocol_560.h"

#include "hid_thread.h"
#include "profile_image_map.h"
#include "profile_images.h"

#include <QDebug>

#include <algorithm>

namespace {

namespace Map = ProfileImageMap;

// Images read on acceptance: 0 and 1, on gun mice 0 to 4.
constexpr uint kPlainConnectionImages = 2;
constexpr uchar kEventReportBit = 0x08;
// Sub-index of the current DPI read.
constexpr uchar kDpiReadSubIndex = 1;

} // namespace

QString Protocol560::icType() const
{
    return QStringLiteral("560");
}

void Protocol560::setReportRate(uchar rate)
{
    m_link.run(Commands560::SetReportRate, {rate});
}

void Protocol560::selectDpiStage(uchar stage)
{
    m_link.run(Commands560::SetCurrentDPI, {stage});
}

int Protocol560::readDpiStage()
{
    const Hid_Thread::Result read = m_link.run(Commands560::GetCurrentDPI, {kDpiReadSubIndex});
    // A read that does not complete yields 0, the same value as stage 0.
    return read.done() ? read.byte(2) : 0;
}

void Protocol560::sendSettingsImages(ProfileImages &images)
{
    // For plain mice last equals first, so only the first settings image goes out.
    const int last = isGunMouse() ? Map::kLastSettingsImage : Map::kFirstSettingsImage;
    for (int image = Map::kFirstSettingsImage; image <= last; ++image)
        sendProfileImage(images, uint(image));
}

void Protocol560::setDpiTable(const DpiTable &table, ProfileImages &images)
{
    // Every image holds the table; only the ones the connection read are sent.
    const int count = std::clamp(table.count, 1, int(table.stages.size()));
    const uchar stageMask = uchar((1u << count) - 1u);
    for (int number = Map::kFirstSettingsImage; number <= Map::kLastSettingsImage; ++number) {
        uchar *image = images.data(number);
        std::copy(table.stages.begin(), table.stages.end(), image + Map::kDpiStages);
        // The stages are written twice, back to back; all of them are copied whatever the count,
        // and only the mask marks which are in use.
        std::copy(table.stages.begin(), table.stages.end(), image + Map::kDpiStages + table.stages.size());
        image[Map::kDpiStageMask] = stageMask;
        // Without a high-bit mask both bytes keep their previous value in the image.
        if (table.highBitMask) {
            image[Map::kDpiHighMask] = *table.highBitMask;
            image[Map::kDpiHighMask + 1] = *table.highBitMask;
        }
    }
    sendSettingsImages(images);
}

void Protocol560::setKeyMatrix(int number, const QByteArray &matrix)
{
    m_link.run(Commands560::SetKeyMatrix, {uchar(number)}, matrix);
}

void Protocol560::selectKeyMatrix(int number)
{
    // Key matrix n is device profile n.
    m_link.run(Commands560::SetCurrentProfile, {uchar(number)});
}

void Protocol560::beginRecoilMatrices(std::optional<uchar> matricesInUse, ProfileImages &images)
{
    // Without a value the byte read from the device stays; the image is sent either way, and
    // refused if it was never read whole.
    if (matricesInUse)
        images.setByteAt(Map::kMatrixImage, Map::kMatricesInUse, *matricesInUse);
    sendProfileImage(images, Map::kMatrixImage);
}

void Protocol560::endRecoilMatrices()
{
    // Goes through selectKeyMatrix, so the mouse switches to device profile 1.
    selectKeyMatrix(1);
}

void Protocol560::setMacro(int slot, const QByteArray &block)
{
    m_link.run(Commands560::SetMacroKey, {uchar(slot)}, block);
}

void Protocol560::setLightingEffect(const LightingEffect &effect, const LightingVariant &variant,
                                    ProfileImages &images)
{
    const uchar third = variant.colourful ? effect.b : Map::kPlainEffectThird;
    for (int number = Map::kFirstSettingsImage; number <= Map::kLastSettingsImage; ++number) {
        uchar *image = images.data(number);
        image[Map::kEffect] = effect.mode;
        image[Map::kEffect + 1] = effect.a;
        image[Map::kEffect + 2] = third;
    }
    // Plain non-gun mice use another fixed value in the first settings image, the only one
    // sendSettingsImages sends for them; the loop's value stays only in the other cached images.
    if (!variant.colourful && !isGunMouse())
        images.setByteAt(Map::kFirstSettingsImage, Map::kEffect + 2, Map::kPlainSingleImageEffectThird);
    sendSettingsImages(images);
}

void Protocol560::setColours(uchar, const QByteArray &colours, const LightingVariant &variant,
                             ProfileImages &images)
{
    // The type argument is ignored here. At most 24 colour bytes are copied; a shorter array
    // overwrites only its own length and leaves the rest of the image as it was.
    const int number = variant.colourful ? Map::kColourfulColourImage : Map::kPlainColourImage;
    const int offset = variant.colourful ? Map::kColourfulColours : Map::kPlainColours;
    for (int i = 0; i < 24 && i < colours.size(); ++i)
        images.setByteAt(number, offset + i, uchar(colours[i]));
    sendProfileImage(images, uint(number));
}

void Protocol560::setRecoil(int slot, const RecoilValues &values, ProfileImages &images)
{
    const int number = Map::recoilImageOf(slot);
    // Clears one option bit and stamps the mark before the values; y is stored as given, with no
    // direction handling here.
    const uchar option = images.byteAt(number, Map::kRecoilOption);
    images.setByteAt(number, Map::kRecoilOption, uchar(option & ~Map::kRecoilOptionClearedBit));
    images.setByteAt(number, Map::kRecoilMark, Map::kRecoilMarkValue);
    images.setByteAt(number, Map::kRecoilTimes, values.times);
    images.setByteAt(number, Map::kRecoilX, values.x);
    images.setByteAt(number, Map::kRecoilY, values.y);
    sendProfileImage(images, uint(number));
}

void Protocol560::selectProfile(int profile)
{
    m_link.run(Commands560::SetCurrentProfile, {uchar(profile)});
}

int Protocol560::readCurrentProfile()
{
    const Hid_Thread::Result read = m_link.run(Commands560::GetCurrentProfile);
    return read.done() ? read.byte(1) : 0;
}

void Protocol560::readImagesOnConnection(ProfileImages &images)
{
    const uint count = isGunMouse() ? uint(ProfileImages::kCount) : kPlainConnectionImages;
    for (uint n = 0; n < count; ++n)
        readProfileImage(images, n);
}

void Protocol560::readProfileImage(ProfileImages &images, uint number)
{
    if (number > uint(ProfileImages::kCount - 1)) {
        qDebug() << "mouseReadProfile: no profile image" << number;
        return;
    }
    const int n = int(number);
    const Hid_Thread::Result read = m_link.run(Commands560::ReadProfile, {uchar(number)}, images.image(n));
    // A busy link leaves both the image and its read flag untouched.
    if (read.outcome == Hid_Thread::Outcome::Busy)
        return;
    // Reports that arrived before a failure are kept, the rest keeps its bytes.
    images.setImage(n, read.block);
    // A failed read never clears the flag, so an image once read whole stays sendable even if a
    // later read brought back only part of it.
    if (read.done())
        images.setReadWhole(n, true);
}

void Protocol560::sendProfileImage(ProfileImages &images, uint number)
{
    if (number > uint(ProfileImages::kCount - 1)) {
        qDebug() << "mouseSetProfile: no profile image" << number;
        return;
    }
    const int n = int(number);
    if (!images.isReadWhole(n)) {
        qDebug() << "mouseSetProfile: profile image" << n << "was never read whole from the device - not sent";
        m_link.refuse(Commands560::SetProfile);
        return;
    }
    m_link.run(Commands560::SetProfile, {uchar(number)}, images.image(n));
}

void Protocol560::enableEventReports()
{
    const Hid_Thread::Result read = m_link.run(Commands560::GetKeyboardoption);
    // Read-modify-write: byte 2 goes back unchanged and only the event bit is added to byte 1; if
    // the read fails nothing is written.
    if (read.done())
        m_link.run(Commands560::SetKeyboardoption, {uchar(read.byte(1) | kEventReportBit), read.byte(2)});
}
