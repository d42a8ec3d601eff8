// The view's slots over the macro store and the macro upload.
#include "my_qquick_view.h"

#include "device/mouse_protocol.h"
#include "macro_encoder.h"
#include "store/config_store.h"
#include "store/file_chooser.h"
#include "store/macro_store.h"

#include <QDebug>

QVariant myQQuickView::createMacroIni(const QVariant &name, const QVariant &macroIndex)
{
    // Each macro slot wraps the view's configuration store in a MacroStore made for that one call.
    return MacroStore(*m_store).createMacroIni(name.toString(), macroIndex.toUInt());
}

QVariant myQQuickView::saveMacroIni(const QVariant &name, const QStringList &macros, const QVariant &repeat)
{
    return MacroStore(*m_store).saveMacroIni(name.toString(), macros, repeat);
}

QStringList myQQuickView::loadMacroIni(const QVariant &name)
{
    return MacroStore(*m_store).loadMacroIni(name.toString());
}

QVariant myQQuickView::deleteMacroIni(const QVariant &name)
{
    return MacroStore(*m_store).deleteMacroIni(name.toString());
}

bool myQQuickView::loadMacroFile(const QVariant &macroFileName)
{
    return MacroStore(*m_store).importMacro(macroFileName.toString(), *m_fileChooser);
}

void myQQuickView::saveMacroFile(const QVariant &macroFileName)
{
    MacroStore(*m_store).exportMacro(macroFileName.toString(), *m_fileChooser);
}

QVariant myQQuickView::modifyMacroNameUpdateProfile(const QVariant &oldname, const QVariant &newname)
{
    return MacroStore(*m_store).renameMacro(oldname.toString(), newname.toString());
}

void myQQuickView::deleteMacroUpdateProfile(const QVariant &macroName)
{
    MacroStore(*m_store).unbindMacro(macroName.toString());
}

QVariant myQQuickView::mouseSendMacroData(const QVariantList &macroData, const QVariant &macroIndex)
{
    // The mouse has twelve macro slots, 0 to 11, numbered 1 to 12 on the device.
    bool isNumber = false;
    const qint64 slot = macroIndex.toLongLong(&isNumber);
    // A non-numeric index or one outside 0..11 sends nothing and still answers true.
    if (!isNumber || slot < 0 || slot > 11)
        return true;
    QByteArray packed;
    // One byte per value, so the buffer is sized once.
    packed.reserve(macroData.size());
    // Only each value's low byte is kept: 300 becomes 44 and -1 becomes 255; a value with no
    // number converts to 0.
    for (const QVariant &value : macroData)
        packed.append(char(value.toLongLong() & 0xFF));
    // Bytes are never cut to fit: up to 128 they are zero-filled into the block; beyond that
    // nothing is sent and false is returned.
    std::optional<MacroEncoder::Block> block = MacroEncoder::block(packed);
    if (!block) {
        qDebug() << "mouseSendMacroData: macro of" << packed.size() << "bytes does not fit the"
                 << MacroEncoder::kBlockSize << "byte block of slot" << slot << "- not sent";
        return false;
    }
    // Without an accepted mouse nothing is sent, yet the answer is true; the device numbers slots
    // from 1, hence slot + 1.
    if (const auto protocol = this->protocol())
        protocol->setMacro(int(slot + 1),
                           QByteArray(reinterpret_cast<const char *>(block->data()), int(block->size())));
    return true;
}
