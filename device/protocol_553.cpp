#include "protocol_553.h"

#include "hid_thread.h"

#include <algorithm>

namespace {

// The DPI table block: a stage not in use.
constexpr uchar kUnusedStage = 0x80;
// The effect's second parameter on plain mice without the 55328 chip.
constexpr uchar kPlainEffectThird = 2;
// Colour 8 of the colour table, kept only for Breath Loop on 55328 mice.
constexpr int kEighthColour = 21;
// Option byte 3 set: the recoil moves up (y is sent negated).
constexpr int kRecoilDirectionOption = 2;
constexpr uchar kEventReportBit = 0x40;

} // namespace

QString Protocol553::icType() const
{
    return QStringLiteral("553");
}

void Protocol553::setReportRate(uchar rate)
{
    m_link.run(Commands553::SetReportRate, {rate});
}

void Protocol553::selectDpiStage(uchar stage)
{
    m_link.run(Commands553::SetCurrentDPI, {stage});
}

int Protocol553::readDpiStage()
{
    const Hid_Thread::Result read = m_link.run(Commands553::GetCurrentDPI);
    return read.done() ? read.byte(1) : 0;
}

void Protocol553::setDpiTable(const DpiTable &table, ProfileImages &)
{
    QByteArray block(reinterpret_cast<const char *>(table.stages.data()), int(table.stages.size()));
    for (int i = std::max(table.count, 0); i < block.size(); ++i)
        block[i] = char(kUnusedStage);
    m_link.run(Commands553::SetDPISet, {uchar(table.count)}, block);
}

void Protocol553::setKeyMatrix(int number, const QByteArray &matrix)
{
    m_link.run(Commands553::SetKeyMatrix, {uchar(number)}, matrix);
}

void Protocol553::selectKeyMatrix(int number)
{
    // The command counts matrices from 0.
    m_link.run(Commands553::SetCurrentKeyMatrix, {uchar(number - 1)});
}

void Protocol553::beginRecoilMatrices(std::optional<uchar>, ProfileImages &)
{
}

void Protocol553::endRecoilMatrices()
{
    // The mouse's own start after a recoil upload: 1 goes to the command as it is.
    m_link.run(Commands553::SetCurrentKeyMatrix, {1});
}

void Protocol553::setMacro(int slot, const QByteArray &block)
{
    m_link.run(Commands553::SetMacroKey, {uchar(slot)}, block);
}

void Protocol553::setLightingEffect(const LightingEffect &effect, const LightingVariant &variant,
                                    ProfileImages &)
{
    const uchar third = variant.colourful || variant.chip55328 ? effect.b : kPlainEffectThird;
    m_link.run(Commands553::SetRGBLedEffect, {effect.mode, effect.a, third});
}

void Protocol553::setColours(uchar type, const QByteArray &colours, const LightingVariant &variant,
                             ProfileImages &)
{
    if (colours.size() < 24)
        return;
    if (variant.chip55328) {
        const bool hasEighth = colours.mid(kEighthColour, 3) != QByteArray(3, '\0');
        // Without colour 8 only colour 1 is set.
        if (hasEighth)
            m_link.run(Commands553::SetLED8StageColor, {0}, colours);
        else
            m_link.run(Commands553::SetFixLEDColor, {uchar(colours[0]), uchar(colours[1]), uchar(colours[2])});
        return;
    }
    // The table goes out twice in a row.
    m_link.run(Commands553::SetLED8StageColor, {type}, colours);
    m_link.run(Commands553::SetLED8StageColor, {type}, colours);
}

void Protocol553::setRecoil(int slot, const RecoilValues &values, ProfileImages &)
{
    // The option bytes start at 0, so a failed read leaves y as it is.
    const QVariantList options = readOptionBytes();
    const bool negated = options.value(kRecoilDirectionOption).toUInt() != 0;
    const uchar y = negated ? uchar(256 - values.y) : values.y;
    m_link.run(Commands553::SetGunData, {values.times, values.x, y, uchar(slot - 1)});
}

void Protocol553::enableEventReports()
{
    const Hid_Thread::Result read = m_link.run(Commands553::GetKeyboardoption);
    if (read.done())
        m_link.run(Commands553::SetKeyboardoption,
                   {read.byte(1), read.byte(2), read.byte(3), uchar(read.byte(4) | kEventReportBit)});
}
