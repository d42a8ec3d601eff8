#include "device_engine.h"

#include "dpi_settings.h"
#include "gun_slots.h"
#include "key_function.h"
#include "lighting_settings.h"
#include "my_qquick_view.h"
#include "report_rate.h"
#include "scene_macro_packer.h"
#include "script_number.h"
#include "store/config_store.h"
#include "store/store_paths.h"

#include <QDebug>

namespace {

constexpr int kButtons = 16;
// The DPI stage a factory reset selects (stages count from 1).
constexpr int kFactoryStage = 2;

QVariantList listOf(const auto &values)
{
    QVariantList list;
    for (int value : values)
        list << value;
    return list;
}

} // namespace

DeviceEngine::DeviceEngine(myQQuickView &view)
    : QObject(&view)
    , m_view(view)
{
    setObjectName(QStringLiteral("ui_Engine"));
}

void DeviceEngine::useFirstDeviceProfile()
{
    const auto protocol = m_view.protocol();
    if (!protocol || !protocol->hasProfileImages())
        return;
    if (m_view.mouseReadCurrentProfile().toInt() != 1)
        m_view.mouseSelectDeviceProfile(1);
}

bool DeviceEngine::switchProfile(int profile)
{
    if (profile < 0 || profile >= StorePaths::profileCount) {
        qDebug() << "switchProfile: no profile" << profile << "- nothing stored or sent";
        return false;
    }
    if (profile == m_view.store().currentProfile())
        return false;
    holdView(true);
    m_view.setGlobalData(QStringLiteral("mouse/profileNo"), profile);
    m_view.setCurrentProfile(profile);
    sendActiveProfile();
    m_view.invokeScene("showActiveProfile", {profile}, Qt::DirectConnection);
    holdView(false);
    return true;
}

void DeviceEngine::reloadActiveProfile()
{
    holdView(true);
    sendActiveProfile();
    m_view.invokeScene("showActiveProfile", {m_view.store().currentProfile()}, Qt::DirectConnection);
    holdView(false);
}

void DeviceEngine::factoryReset()
{
    holdView(true);
    const int profile = m_view.store().currentProfile();
    m_view.resetProfile(profile);
    sendActiveProfile();
    m_view.mouseSetCurrentDPI(kFactoryStage);
    resetGuns();
    m_view.invokeScene("showActiveProfile", {profile}, Qt::DirectConnection);
    m_view.setCurrentDPI(kFactoryStage);
    m_view.invokeScene("showStoredGuns", {}, Qt::DirectConnection);
    holdView(false);
}

// The pages of the active profile in the order the mouse expects them: the
// button list with its macros, report rate, DPI stages, lighting, then the
// desktop's pointer settings and the gun mouse's return to matrix 1 with
// fresh recoil matrices.
void DeviceEngine::sendActiveProfile()
{
    const QVariantList codes = storedKeyCodes();
    saveKeyMatrix(codes);
    uploadBoundMacros(codes);
    sendReportRate();
    sendDpi();
    sendLighting();
    applyPointerSettings();
    if (m_view.isGun()) {
        m_view.mouseSwitchKeyMatrix(1);
        m_view.mouseResetKeyMatrix();
    }
}

void DeviceEngine::chooseReportRate(int index)
{
    if (index < 0 || index >= ReportRate::kIndexCount) {
        qDebug() << "chooseReportRate: no report rate" << index << "- nothing stored or sent";
        return;
    }
    m_view.setData(QStringLiteral("mouse/reportRate"), index);
    m_view.mouseSetReportRate(uchar(ReportRate::valueOfIndex(index)));
}

void DeviceEngine::sendReportRate()
{
    m_view.mouseSetReportRate(uchar(m_view.reportRateOfIndex(m_view.getReportRateIndex())));
}

QVariantList DeviceEngine::storedKeyDefinition(int index, bool isRecovery)
{
    QList<int> codes{0, 0, 0, 0};
    if (index == 14)
        codes = {0xFF, 0, 1, 0};
    else if (index == 15)
        codes = {0xFF, 0, 2, 0};
    const QVariantList stored = m_view.mouseGetKeydefine(index, isRecovery);
    if (stored.size() == 4) {
        for (int k = 0; k < 4; ++k) {
            const std::optional<qint64> code = ScriptNumber::parseInt(stored.at(k));
            codes[k] = code ? int(*code & 0xFF) : 0;
        }
    }
    return listOf(codes);
}

QVariantList DeviceEngine::storedKeyCodes(bool isRecovery)
{
    QVariantList codes;
    for (int button = 0; button < kButtons; ++button)
        codes << storedKeyDefinition(button, isRecovery);
    return codes;
}

void DeviceEngine::saveKeyMatrix(const QVariantList &codes)
{
    m_view.mouseSetKeyMatrix(codes, true, GunSlots::periods(m_view.store()));
}

// The mouse keeps the macros of the buttons by slot: the profile's own
// macros replace those of the previous one.
void DeviceEngine::uploadBoundMacros(const QVariantList &codes)
{
    for (int button = 0; button < kButtons && 4 * button + 3 < codes.size(); ++button) {
        if (codes.at(4 * button).toInt() != int(KeyFunction::Macro))
            continue;
        const int slot = codes.at(4 * button + 2).toInt();
        const QString name = macroOfSlot(slot);
        if (!name.isEmpty())
            uploadMacro(slot, name);
    }
}

// The name the active profile stores for a macro slot, as the scene reads it.
QString DeviceEngine::macroOfSlot(const QVariant &slot)
{
    return ScriptNumber::text(m_view.getData(QStringLiteral("mouseMacroKey/") + ScriptNumber::text(slot)));
}

QList<int> DeviceEngine::buttonsOfMacro(const QString &name, const QVariantList &codes)
{
    QList<int> buttons;
    for (int button = 0; button < kButtons && 4 * button + 3 < codes.size(); ++button) {
        if (codes.at(4 * button).toInt() == int(KeyFunction::Macro) && macroOfSlot(codes.at(4 * button + 2)) == name)
            buttons << button;
    }
    return buttons;
}

// Packed with the key names of the scene's language.
bool DeviceEngine::uploadMacro(int slot, const QString &name)
{
    return m_view.macroPacker().sendMacro(slot, name);
}

void DeviceEngine::keysRestored()
{
    uploadBoundMacros(storedKeyCodes(true));
}

void DeviceEngine::macroBound(const QVariant &slot, const QString &name)
{
    m_view.setData(QStringLiteral("mouseMacroKey/") + ScriptNumber::text(slot), name);
    m_view.macroPacker().sendMacro(slot, name);
}

bool DeviceEngine::macroEdited(const QString &name, const QVariantList &codes)
{
    bool uploaded = true;
    // A binding's macro slot is its button's number.
    for (int button : buttonsOfMacro(name, codes))
        uploaded = uploadMacro(button, name) && uploaded;
    return uploaded;
}

QVariantList DeviceEngine::macroRenamed(const QString &oldName, const QString &newName, const QVariantList &codes)
{
    for (int button : buttonsOfMacro(oldName, codes))
        m_view.setData(QStringLiteral("mouseMacroKey/") + ScriptNumber::text(codes.at(4 * button + 2)), newName);
    return listOf(buttonsOfMacro(newName, codes));
}

QVariantList DeviceEngine::macroDeleted(const QString &name, const QVariantList &codes)
{
    const QList<int> buttons = buttonsOfMacro(name, codes);
    QVariantList restored = codes;
    for (int button : buttons) {
        const QVariantList factory = storedKeyDefinition(button, true);
        for (int k = 0; k < 4; ++k)
            restored[4 * button + k] = factory.at(k);
        saveKeyMatrix(restored);
    }
    m_view.deleteMacroUpdateProfile(name);
    return listOf(buttons);
}

void DeviceEngine::sendDpi()
{
    const DpiSettings stored = DpiSettings::read(m_view.store(), false);
    saveDpi(stored.currentDpiCount, listOf(stored.dpiValues));
}

void DeviceEngine::saveDpi(int currentDpiCount, const QVariantList &dpiValues)
{
    m_view.setDataList(QStringLiteral("mouse/dpiValueArray"), dpiValues);
    m_view.setData(QStringLiteral("mouse/currentDpiCount"), currentDpiCount);
    m_view.mouseSetDpi(currentDpiCount, DpiSettings::read(m_view.store(), false).sensorType, dpiValues);
}

void DeviceEngine::sendLighting()
{
    const LightingSettings stored = LightingSettings::read(m_view.store(), false);
    saveLighting(stored.effect, stored.speedStep, stored.brightnessStep, listOf(stored.colours));
}

void DeviceEngine::saveLighting(int effect, int speedStep, int brightnessStep, const QVariantList &colours)
{
    const bool colourful = m_view.isColorful();
    QVariantList colourValues = colours;
    // A 55328 mouse keeps its eighth colour only for Breath Loop, its last effect.
    if (m_view.is55328() && effect != LightingSettings::breathLoopEffect(colourful, true)) {
        for (int i = 21; i < 24 && i < colourValues.size(); ++i)
            colourValues[i] = 0;
    }
    m_view.setDataList(QStringLiteral("mouse/lightValue"), {effect, speedStep, brightnessStep});
    m_view.setDataList(QStringLiteral("mouse/colorValue"), colourValues);
    m_view.mouseSetRGBEffect(uchar(effect), uchar(speedStep), uchar(brightnessStep));
    m_view.mouseSetRGBColor(colourful ? 0 : 1, colourValues);
}

void DeviceEngine::applyPointerSettings()
{
    const QVariantMap stored = m_view.getPointerSettings(false);
    storePointerSettings(stored.value(QStringLiteral("mouseRate")).toInt(),
                         stored.value(QStringLiteral("doubleRate")).toInt(),
                         stored.value(QStringLiteral("scrollRate")).toInt(), true, 0);
}

void DeviceEngine::storePointerSettings(int mouseRate, int doubleRate, int scroll, bool isSendData, int step)
{
    m_view.setData(QStringLiteral("mouse/mouseRate"), mouseRate);
    m_view.setData(QStringLiteral("mouse/doubleRate"), doubleRate);
    m_view.setData(QStringLiteral("mouse/scrollRate"), scroll);
    if (!isSendData)
        return;
    if (step == 0 || step == 1)
        m_view.mouseSetCursorSpeed(uint(m_view.pointerSpeedIndex(mouseRate)));
    if (step == 0 || step == 2)
        m_view.mouseSetDoubleClickSpeed(uint(m_view.pointerSpeedIndex(doubleRate)));
    if (step == 0 || step == 3)
        m_view.mouseSetVerticalScrollLines(uint(scroll));
}

// The factory slots hold the first three guns, with their factory recoil.
void DeviceEngine::resetGuns()
{
    storeGunSlotRows({0, 1, 2});
    const auto guns = GunSlots::factoryGuns();
    for (int row = 0; row < GunSlots::kSlots; ++row)
        storeGun(row, guns[row]);
    sendGunSlots(guns[0], guns[1], guns[2]);
}

void DeviceEngine::saveGun(int row, const QVariant &gun)
{
    storeGun(row, gun);
    m_gunsEdited = true;
}

void DeviceEngine::setGunSlotRows(const QVariantList &rows)
{
    storeGunSlotRows(rows);
    m_gunsEdited = true;
}

void DeviceEngine::gunEditorClosed(const QVariant &slot1, const QVariant &slot2, const QVariant &slot3,
                                   const QVariantList &codes)
{
    if (!m_gunsEdited)
        return;
    m_gunsEdited = false;
    sendGunSlots(slot1, slot2, slot3);
    saveKeyMatrix(codes);
}

void DeviceEngine::storeGun(int row, const QVariant &gun)
{
    m_view.mouseSaveGundata(row, GunSlots::recordOf(GunSlots::gunOf(gun)));
}

void DeviceEngine::storeGunSlotRows(const QVariantList &rows)
{
    QVariantList texts;
    for (int slot = 0; slot < GunSlots::kSlots; ++slot)
        texts << ScriptNumber::text(rows.value(slot));
    m_view.setGlobalData(QStringLiteral("mouse/selectGun"), texts);
}

void DeviceEngine::sendGunSlots(const QVariant &slot1, const QVariant &slot2, const QVariant &slot3)
{
    const std::array<const QVariant *, GunSlots::kSlots> guns{&slot1, &slot2, &slot3};
    for (int slot = 0; slot < GunSlots::kSlots; ++slot)
        m_view.mouseSendGundata(slot + 1, GunSlots::uploadValuesOf(GunSlots::gunOf(*guns[slot])));
}

QStringList DeviceEngine::builtInGuns() const
{
    return GunSlots::builtInGuns();
}

QVariantMap DeviceEngine::storedGun(int row) const
{
    return GunSlots::storedGun(row);
}

QVariantList DeviceEngine::gunSlotRows() const
{
    return listOf(GunSlots::slotRows(m_view.store()));
}

void DeviceEngine::holdView(bool hold)
{
    m_view.invokeScene("controlUIEnable", {!hold}, Qt::DirectConnection);
}
