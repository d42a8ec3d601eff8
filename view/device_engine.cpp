/*
 * Carries out each write to the mouse that the view starts: profile switches, factory reset,
 * buttons and macros, DPI, lighting, report rate, pointer settings and gun slots. Most of them
 * store their values through the view first and then send them inside record. record runs a body
 * of mouse calls as a named sequence and counts its commands through the HID thread's run
 * observer, tagging each one with the part that setPart last set. It keeps failed sequences in
 * m_unwritten until a later covering sequence succeeds or retryUnwritten runs them again. A record
 * call nested in another runs inside the outer one's result. Profile and factory-reset uploads are
 * first rehearsed to count their commands for progress, and the write notice is rebuilt from the
 * unwritten list.
 */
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
#include "store/macro_store.h"
#include "store/store_paths.h"
#include "device/command_sets.h"
#include "device/hid_backend.h"
#include "device/hid_thread.h"
#include "device/profile_images.h"

#include <QDebug>
#include <QMetaObject>

#include <algorithm>

namespace {

// Each button takes four codes, so a full key matrix list holds 64 values.
constexpr int kButtons = 16;
// The DPI stage a factory reset selects (stages count from 1).
constexpr int kFactoryStage = 2;

// Turns any range of ints into a QVariantList for the scene.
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
    // Only protocols with profile images have device profiles; otherwise nothing is recorded.
    if (!protocol || !protocol->hasProfileImages())
        return;
    record(Sequence::DeviceProfile, [this] {
        setPart(DevicePart::ProfileSwitch);
        // The mouse's current device profile is read first, so profile 1 is selected only when the
        // mouse is not already on it.
        if (m_view.mouseReadCurrentProfile().toInt() != 1)
            m_view.mouseSelectDeviceProfile(1);
    });
}

bool DeviceEngine::switchProfile(int profile)
{
    return switchTo(profile, false);
}

bool DeviceEngine::switchProfileAutomatically(int profile)
{
    return switchTo(profile, true);
}

bool DeviceEngine::switchTo(int profile, bool automatic)
{
    // An out-of-range profile and the profile already active both return false, and nothing is
    // stored, sent or emitted.
    if (profile < 0 || profile >= StorePaths::profileCount) {
        qDebug() << "switchProfile: no profile" << profile << "- nothing stored or sent";
        return false;
    }
    if (profile == m_view.store().currentProfile())
        return false;
    // The scene's controls stay disabled from here until the upload and the scene update are done.
    holdView(true);
    // The user's choice is what the next start begins with; an automatic
    // switch leaves it.
    if (!automatic)
        m_view.setGlobalData(QStringLiteral("mouse/profileNo"), profile);
    // The store is moved to the new profile before sendActiveProfile, which reads the active
    // profile's stored values.
    m_view.setCurrentProfile(profile);
    record(Sequence::Profile, [this] { sendActiveProfile(); });
    m_view.invokeScene("showActiveProfile", {profile}, Qt::DirectConnection);
    holdView(false);
    // Emitted, and true returned, once the switch is stored, whatever the upload's result; failed
    // parts are kept as unwritten by record.
    emit profileSwitched(profile, automatic);
    return true;
}

void DeviceEngine::reloadActiveProfile()
{
    holdView(true);
    record(Sequence::Profile, [this] { sendActiveProfile(); });
    m_view.invokeScene("showActiveProfile", {m_view.store().currentProfile()}, Qt::DirectConnection);
    holdView(false);
}

void DeviceEngine::factoryReset()
{
    holdView(true);
    const int profile = m_view.store().currentProfile();
    // The profile is reset in the store before the upload, so sendActiveProfile sends the factory
    // values.
    m_view.resetProfile(profile);
    record(Sequence::FactoryReset, [this] {
        sendActiveProfile();
        // The profile's key matrix went with the slots' old firing periods.
        // (A rehearsal stores nothing: the same number of guns goes.)
        if (!m_rehearsing)
            resetGuns();
        sendFactoryStageAndGuns();
    });
    m_view.invokeScene("showActiveProfile", {profile}, Qt::DirectConnection);
    // The view's DPI stage follows the factory stage that sendFactoryStageAndGuns sent.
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
    // The codes are read once and serve both the key matrix and the macro uploads, so both see the
    // same bindings.
    const QVariantList codes = storedKeyCodes();
    sendKeyMatrix(codes);
    uploadBoundMacros(codes);
    sendReportRate();
    sendDpi();
    sendLighting();
    applyPointerSettings();
    // Only a gun mouse gets the recoil commands.
    if (m_view.isGun()) {
        setPart(DevicePart::Recoil);
        m_view.mouseSwitchKeyMatrix(1);
        m_view.mouseResetKeyMatrix();
    }
}

// After the factory profile: the factory DPI stage and the stored guns of
// slots 1 to 3 (the factory ones once the reset stored them).
void DeviceEngine::sendFactoryStageAndGuns()
{
    setPart(DevicePart::Dpi);
    m_view.mouseSetCurrentDPI(kFactoryStage);
    sendStoredGuns();
}

void DeviceEngine::sendStoredGuns()
{
    const auto rows = GunSlots::slotRows(m_view.store());
    // Each of the three slot rows is resolved to its stored gun.
    sendGunSlots(GunSlots::storedGun(rows[0]), GunSlots::storedGun(rows[1]), GunSlots::storedGun(rows[2]));
}

void DeviceEngine::chooseReportRate(int index)
{
    if (index < 0 || index >= ReportRate::kIndexCount) {
        qDebug() << "chooseReportRate: no report rate" << index << "- nothing stored or sent";
        return;
    }
    // The index is stored before it is sent, so a rerun of a failed ReportRate sequence sends it
    // again from the store.
    m_view.setData(QStringLiteral("mouse/reportRate"), index);
    record(Sequence::ReportRate, [&] {
        setPart(DevicePart::ReportRate);
        m_view.mouseSetReportRate(uchar(ReportRate::valueOfIndex(index)));
    });
}

void DeviceEngine::chooseDpiStage(int stage)
{
    const DpiSettings stored = DpiSettings::read(m_view.store(), false);
    // Stages count from 1 up to the number in use: with a currentDpiCount of 4, stages 1 to 4
    // pass.
    if (stage < 1 || stage > stored.currentDpiCount) {
        qDebug() << "chooseDpiStage: no stage" << stage << "in use - nothing sent";
        return;
    }
    record(Sequence::DpiStage, [&] {
        setPart(DevicePart::Dpi);
        m_view.mouseSetCurrentDPI(uchar(stage));
    }, stage);
    m_view.setCurrentDPI(stage);
}

void DeviceEngine::sendReportRate()
{
    setPart(DevicePart::ReportRate);
    m_view.mouseSetReportRate(uchar(m_view.reportRateOfIndex(m_view.getReportRateIndex())));
}

QVariantList DeviceEngine::storedKeyDefinition(int index, bool isRecovery)
{
    // Every button starts from four zeros, and buttons 14 and 15 from their own defaults. A stored
    // definition replaces them only when it has exactly four entries.
    QList<int> codes{0, 0, 0, 0};
    if (index == 14)
        codes = {0xFF, 0, 1, 0};
    else if (index == 15)
        codes = {0xFF, 0, 2, 0};
    const QVariantList stored = m_view.mouseGetKeydefine(index, isRecovery);
    if (stored.size() == 4) {
        for (int k = 0; k < 4; ++k) {
            const std::optional<qint64> code = ScriptNumber::parseInt(stored.at(k));
            // Each stored number keeps its low byte, and an unparsable one becomes 0. Example: a
            // stored 300 gives 300 & 0xFF = 44.
            codes[k] = code ? int(*code & 0xFF) : 0;
        }
    }
    return listOf(codes);
}

QVariantList DeviceEngine::storedKeyCodes(bool isRecovery)
{
    QVariantList codes;
    // The result is flat: button b takes entries 4b to 4b+3.
    for (int button = 0; button < kButtons; ++button)
        codes << storedKeyDefinition(button, isRecovery);
    return codes;
}

void DeviceEngine::saveKeyMatrix(const QVariantList &codes)
{
    record(Sequence::Buttons, [&] { sendKeyMatrix(codes); });
}

void DeviceEngine::sendKeyMatrix(const QVariantList &codes)
{
    setPart(DevicePart::Buttons);
    // The gun slots' periods travel with the key matrix.
    m_view.mouseSetKeyMatrix(codes, true, GunSlots::periods(m_view.store()));
}

// The mouse keeps the macros of the buttons by slot: the profile's own
// macros replace those of the previous one.
void DeviceEngine::uploadBoundMacros(const QVariantList &codes)
{
    // The loop stops early when the list is shorter than 16 buttons. Example: for button 2 the
    // function is at index 8 and the macro slot at index 10.
    for (int button = 0; button < kButtons && 4 * button + 3 < codes.size(); ++button) {
        if (codes.at(4 * button).toInt() != int(KeyFunction::Macro))
            continue;
        const int slot = codes.at(4 * button + 2).toInt();
        const QString name = macroOfSlot(slot);
        // A slot without a stored name sends nothing.
        if (!name.isEmpty())
            sendMacroBinding(slot, name);
    }
}

// One macro upload: a sequence of its own unless a larger one runs.
void DeviceEngine::sendMacroBinding(int slot, const QString &name)
{
    // The slot and the name are kept with the sequence, so an unwritten macro can be told apart by
    // slot and uploaded again.
    record(Sequence::Macro, [&] { uploadMacro(slot, name); }, slot, name);
}

// The name the active profile stores for a macro slot, as the scene reads it.
QString DeviceEngine::macroOfSlot(const QVariant &slot)
{
    // The macro name is stored under "mouseMacroKey/" followed by the slot as text.
    return ScriptNumber::text(m_view.getData(QStringLiteral("mouseMacroKey/") + ScriptNumber::text(slot)));
}

QList<int> DeviceEngine::buttonsOfMacro(const QString &name, const QVariantList &codes)
{
    QList<int> buttons;
    for (int button = 0; button < kButtons && 4 * button + 3 < codes.size(); ++button) {
        // A button counts when its function is Macro and the slot in its third code stores this
        // name.
        if (codes.at(4 * button).toInt() == int(KeyFunction::Macro) && macroOfSlot(codes.at(4 * button + 2)) == name)
            buttons << button;
    }
    return buttons;
}

// Packed with the key names of the scene's language.
bool DeviceEngine::uploadMacro(int slot, const QString &name)
{
    setPart(DevicePart::Macros);
    return m_view.macroPacker().sendMacro(slot, name);
}

void DeviceEngine::keysRestored()
{
    // Uploads the macros of the recovery key definitions.
    uploadBoundMacros(storedKeyCodes(true));
}

void DeviceEngine::macroBound(const QVariant &slot, const QString &name)
{
    // The binding is stored before the upload, so a rerun reads the new name.
    m_view.setData(QStringLiteral("mouseMacroKey/") + ScriptNumber::text(slot), name);
    const int number = slot.toInt();
    record(Sequence::Macro, [&] {
        setPart(DevicePart::Macros);
        m_view.macroPacker().sendMacro(slot, name);
    }, number, name);
}

bool DeviceEngine::macroEdited(const QString &name, const QVariantList &codes)
{
    bool uploaded = true;
    // A binding's macro slot is its button's number.
    for (int button : buttonsOfMacro(name, codes))
        record(Sequence::Macro, [&] { uploaded = uploadMacro(button, name) && uploaded; }, button, name);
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
        // The button gets its recovery definition back.
        const QVariantList factory = storedKeyDefinition(button, true);
        for (int k = 0; k < 4; ++k)
            restored[4 * button + k] = factory.at(k);
        // The whole matrix is sent after each restored button, so the last send holds every
        // restoration.
        record(Sequence::Buttons, [&] { sendKeyMatrix(restored); });
    }
    // The macro leaves the stored profile only after its buttons were restored.
    m_view.deleteMacroUpdateProfile(name);
    return listOf(buttons);
}

int DeviceEngine::macroBindingCount(const QString &name, const QVariantList &codes)
{
    // Adds the count that MacroStore gives for the name and the current profile to the buttons
    // found in codes.
    return int(buttonsOfMacro(name, codes).size())
           + MacroStore(m_view.store()).boundButtonCount(name, m_view.store().currentProfile());
}

void DeviceEngine::sendDpi()
{
    const DpiSettings stored = DpiSettings::read(m_view.store(), false);
    // The stored values go back through saveDpi, which stores them again and records a Dpi
    // sequence; inside a profile upload, that sequence runs in the outer one.
    saveDpi(stored.currentDpiCount, listOf(stored.dpiValues));
}

void DeviceEngine::saveDpi(int currentDpiCount, const QVariantList &dpiValues, int shownStage)
{
    m_view.setDataList(QStringLiteral("mouse/dpiValueArray"), dpiValues);
    m_view.setData(QStringLiteral("mouse/currentDpiCount"), currentDpiCount);
    // A mouse left on a stage the table no longer holds would stay there.
    const int lastKept = DpiEncoder::clampStageCount(currentDpiCount);
    const bool moveStage = DpiEncoder::isStage(shownStage) && shownStage > lastKept;
    record(Sequence::Dpi, [&] {
        setPart(DevicePart::Dpi);
        // The sensor type is read from the store on each send.
        m_view.mouseSetDpi(currentDpiCount, DpiSettings::read(m_view.store(), false).sensorType, dpiValues);
        if (moveStage)
            m_view.mouseSetCurrentDPI(uchar(lastKept));
    });
    if (moveStage)
        m_view.setCurrentDPI(lastKept);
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
        // Colours take three values each, so indexes 21 to 23 are the eighth colour, zeroed for
        // every other effect.
        for (int i = 21; i < 24 && i < colourValues.size(); ++i)
            colourValues[i] = 0;
    }
    m_view.setDataList(QStringLiteral("mouse/lightValue"), {effect, speedStep, brightnessStep});
    m_view.setDataList(QStringLiteral("mouse/colorValue"), colourValues);
    record(Sequence::Lighting, [&] {
        setPart(DevicePart::Lighting);
        m_view.mouseSetRGBEffect(uchar(effect), uchar(speedStep), uchar(brightnessStep));
        m_view.mouseSetRGBColor(colourful ? 0 : 1, colourValues);
    });
}

void DeviceEngine::applyPointerSettings()
{
    // Step 0 sends all three pointer settings.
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
    // Values are always stored. Sending depends on isSendData, and a rehearsal sends none of them;
    // step picks them: 1 the cursor speed, 2 the double-click speed, 3 the scroll lines, 0 all
    // three.
    if (!isSendData || m_rehearsing)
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
    // The three slots are pointed at rows 0 to 2 and each row is given its factory gun.
    storeGunSlotRows({0, 1, 2});
    const auto guns = GunSlots::factoryGuns();
    for (int row = 0; row < GunSlots::kSlots; ++row)
        storeGun(row, guns[row]);
}

void DeviceEngine::saveGun(int row, const QVariant &gun)
{
    storeGun(row, gun);
    // Edits are only stored here; they are sent when the editor closes.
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
    // Closing the editor without edits sends nothing. The flag is cleared before the send, so a
    // failed send is not repeated at the next close.
    if (!m_gunsEdited)
        return;
    m_gunsEdited = false;
    record(Sequence::Guns, [&] {
        sendGunSlots(slot1, slot2, slot3);
        sendKeyMatrix(codes);
    });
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
    // The pointers let one loop walk the three arguments; the mouse numbers its slots from 1.
    const std::array<const QVariant *, GunSlots::kSlots> guns{&slot1, &slot2, &slot3};
    record(Sequence::Guns, [&] {
        setPart(DevicePart::Recoil);
        for (int slot = 0; slot < GunSlots::kSlots; ++slot)
            m_view.mouseSendGundata(slot + 1, GunSlots::uploadValuesOf(GunSlots::gunOf(*guns[slot])));
    });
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
    // The scene's controls are enabled when hold is false and disabled when it is true.
    m_view.invokeScene("controlUIEnable", {!hold}, Qt::DirectConnection);
}

// ---- What the mouse took -------------------------------------------------------

namespace {

WriteFailure failureOf(const CommandSpec &command, Hid_Thread::Outcome outcome)
{
    switch (outcome) {
    case Hid_Thread::Outcome::Done: return WriteFailure::None;
    case Hid_Thread::Outcome::Busy: return WriteFailure::LinkBusy;
    case Hid_Thread::Outcome::TimedOut:
    case Hid_Thread::Outcome::Hung: return WriteFailure::TimeLimit;
    case Hid_Thread::Outcome::Failed: break;
    }
    // A failed read is reported as no reply and a failed write as a write error.
    return command.transfer == CommandTransfer::Read ? WriteFailure::NoReply : WriteFailure::WriteError;
}

// A device table entry without its interface paths, which change with every
// plug-in: what tells one mouse from another.
DeviceEntry identityOf(DeviceEntry entry)
{
    entry.commandPath.clear();
    entry.eventPath.clear();
    return entry;
}

} // namespace

WriteResult DeviceEngine::record(Sequence sequence, const std::function<void()> &body, int slot,
                                 const QString &name)
{
    // Inside another sequence, the body joins the outer result: nothing is tracked for it, and an
    // empty result is returned.
    if (m_recording) {
        body();
        return {};
    }
    // The long uploads show their progress, counted in commands.
    QString upload;
    if (sequence == Sequence::Profile)
        upload = QStringLiteral("profileSwitch");
    else if (sequence == Sequence::FactoryReset)
        upload = QStringLiteral("factoryReset");
    if (!upload.isEmpty())
        setProgress(upload, 0, rehearse(body));

    WriteResult result;
    Hid_Thread *hid = m_view.device();
    m_recording = &result;
    // Each sequence starts out tagged as Buttons until its body calls setPart.
    m_part = DevicePart::Buttons;
    if (hid) {
        // Each command is filed under the current part with its failure. Progress advances by one
        // and stops at the rehearsed total. Example: with a total of 40, the third command shows 3
        // of 40.
        hid->setRunObserver([this](const CommandSpec &command, Hid_Thread::Outcome outcome) {
            // The handshake of a device check that runs meanwhile is no part of it.
            if (!m_recording || &command == &Commands553::GetSecrecyCode)
                return;
            m_recording->commands << CommandWrite{m_part, command.code, failureOf(command, outcome)};
            if (!m_upload.isEmpty())
                setProgress(m_upload, std::min(m_stepsDone + 1, m_stepsTotal), m_stepsTotal);
        });
    }
    body();
    if (hid)
        hid->setRunObserver({});
    m_recording = nullptr;
    // AutomaticProfiles reacts to this queued, so a waiting automatic switch can start only after
    // this sequence has returned.
    emit sequenceEnded();
    if (!upload.isEmpty())
        setProgress({}, 0, 0);

    // An incomplete write is checked against the connected interfaces to tell a removed mouse from
    // a refusing one.
    if (!result.complete() && !mouseStillThere())
        result.markMouseRemoved();
    m_lastWrite = result;

    const bool wasUnwritten = hasUnwritten();
    bool changed = false;
    // The walk runs backwards so removeAt keeps the remaining indexes valid. It drops older
    // entries of the same kind, with macros matched by slot, and any kind this sequence covers.
    // Example: an unwritten Dpi goes once a Profile sequence has run.
    for (qsizetype i = m_unwritten.size() - 1; i >= 0; --i) {
        const Unwritten &old = m_unwritten.at(i);
        const bool same = old.sequence == sequence && (sequence != Sequence::Macro || old.slot == slot);
        if (same || covers(sequence, old.sequence)) {
            m_unwritten.removeAt(i);
            changed = true;
        }
    }
    if (!result.complete()) {
        for (const DevicePart part : result.failedParts())
            qDebug().noquote() << "Not written to the mouse:" << partName(part) << "-"
                               << failureName(result.failureOf(part));
        // A failed sequence replaces its older entries instead of adding to them.
        m_unwritten << Unwritten{sequence, slot, name, result};
        if (hid)
            m_unwrittenMouse = identityOf(hid->deviceTable().value(hid->currentDevice()));
        changed = true;
    }
    if (changed) {
        // unwrittenChanged is emitted only when the has-unwritten state flips; the notice is
        // updated on any change.
        if (wasUnwritten != hasUnwritten())
            emit unwrittenChanged();
        updateNotice();
    }
    return result;
}

int DeviceEngine::rehearse(const std::function<void()> &body)
{
    Hid_Thread *hid = m_view.device();
    // Without a device or a protocol nothing is counted, and the upload runs without a total.
    if (!hid || !m_view.protocol())
        return 0;
    int steps = 0;
    WriteResult unused;
    // The uploads edit the "560" profile images as they go, and a later part
    // must not reach an earlier one's images: the rehearsal leaves them as
    // they were.
    const ProfileImages images = m_view.profileImages();
    // Nested sequences belong to this one, as when it runs.
    m_recording = &unused;
    m_rehearsing = true;
    // The secrecy code handshake is not counted, just as the recording observer skips it.
    hid->setRunObserver([&steps](const CommandSpec &command, Hid_Thread::Outcome) {
        if (&command != &Commands553::GetSecrecyCode)
            ++steps;
    });
    hid->setRehearsal(true);
    body();
    hid->setRehearsal(false);
    hid->setRunObserver({});
    // The profile images copied before the rehearsal are put back.
    m_view.profileImages() = images;
    m_rehearsing = false;
    m_recording = nullptr;
    return steps;
}

void DeviceEngine::setPart(DevicePart part)
{
    m_part = part;
    // The part name shown changes only while an upload shows progress and not during a rehearsal,
    // and progressChanged is emitted only when the name differs.
    if (m_rehearsing || m_upload.isEmpty() || m_stepPart == partName(part))
        return;
    m_stepPart = partName(part);
    emit progressChanged();
}

void DeviceEngine::setProgress(const QString &upload, int done, int total)
{
    // The part name is cleared when the upload ends.
    const QString part = upload.isEmpty() ? QString() : m_stepPart;
    if (upload == m_upload && done == m_stepsDone && total == m_stepsTotal && part == m_stepPart)
        return;
    m_upload = upload;
    m_stepsDone = done;
    m_stepsTotal = total;
    m_stepPart = part;
    emit progressChanged();
}

// A later sequence that writes everything the earlier one wrote.
bool DeviceEngine::covers(Sequence by, Sequence sequence)
{
    // A factory reset covers all but DeviceProfile. A profile upload covers buttons, macros, DPI,
    // lighting, report rate and profiles, but not DpiStage, Guns, DeviceProfile or FactoryReset.
    // Guns covers buttons and guns. Any other kind covers only itself, and Macro not even that,
    // because record matches macros by slot.
    switch (by) {
    case Sequence::FactoryReset:
        return sequence != Sequence::DeviceProfile;
    case Sequence::Profile:
        return sequence == Sequence::Buttons || sequence == Sequence::Macro || sequence == Sequence::Dpi
               || sequence == Sequence::Lighting || sequence == Sequence::ReportRate || sequence == Sequence::Profile;
    case Sequence::Guns:
        return sequence == Sequence::Buttons || sequence == Sequence::Guns;
    default:
        return by == sequence && by != Sequence::Macro;
    }
}

bool DeviceEngine::mouseStillThere() const
{
    const Hid_Thread *hid = m_view.device();
    if (!hid || !m_view.isConnected())
        return false;
    const DeviceEntry entry = hid->deviceTable().value(hid->currentDevice());
    // Without a known command path the mouse counts as gone.
    if (entry.commandPath.isEmpty())
        return false;
    const QByteArray path = entry.commandPath.toLocal8Bit();
    // The mouse is there only when an interface with its vendor and product IDs still has the same
    // path.
    for (const HidInterfaceInfo &info : hid->backend().enumerate(entry.vid, entry.pid)) {
        if (info.path == path)
            return true;
    }
    return false;
}

QList<DevicePart> DeviceEngine::unwrittenParts() const
{
    QList<DevicePart> parts;
    // Each part is listed once, in the order it first failed.
    for (const Unwritten &unwritten : m_unwritten)
        for (const DevicePart part : unwritten.result.failedParts())
            if (!parts.contains(part))
                parts << part;
    return parts;
}

// The sequence once more, from what is stored now.
void DeviceEngine::rerun(const Unwritten &unwritten)
{
    // Each case records again from the current store, so a rerun can add a new unwritten entry.
    switch (unwritten.sequence) {
    case Sequence::Buttons:
        saveKeyMatrix(storedKeyCodes());
        break;
    case Sequence::Macro:
        sendMacroBinding(unwritten.slot, unwritten.name);
        break;
    case Sequence::Dpi:
        record(Sequence::Dpi, [this] { sendDpi(); });
        break;
    case Sequence::DpiStage:
        chooseDpiStage(unwritten.slot);
        break;
    case Sequence::Lighting:
        record(Sequence::Lighting, [this] { sendLighting(); });
        break;
    case Sequence::ReportRate:
        record(Sequence::ReportRate, [this] { sendReportRate(); });
        break;
    case Sequence::Guns:
        record(Sequence::Guns, [this] {
            sendStoredGuns();
            sendKeyMatrix(storedKeyCodes());
        });
        break;
    case Sequence::DeviceProfile:
        useFirstDeviceProfile();
        break;
    case Sequence::Profile:
        record(Sequence::Profile, [this] { sendActiveProfile(); });
        break;
    case Sequence::FactoryReset:
        record(Sequence::FactoryReset, [this] {
            sendActiveProfile();
            sendFactoryStageAndGuns();
        });
        break;
    }
}

void DeviceEngine::retryUnwritten()
{
    // The parts are collected before the retries, so the notice can name what got written.
    const QList<DevicePart> parts = unwrittenParts();
    // In the order they failed; a sequence an earlier one covered is gone.
    const QList<Unwritten> waiting = m_unwritten;
    for (const Unwritten &unwritten : waiting) {
        const bool stillWaiting = std::any_of(m_unwritten.begin(), m_unwritten.end(), [&](const Unwritten &u) {
            return u.sequence == unwritten.sequence && u.slot == unwritten.slot;
        });
        // An entry that an earlier rerun covered is skipped.
        if (stillWaiting)
            rerun(unwritten);
    }
    // The "written" notice appears only when every retry succeeded and something had been
    // unwritten.
    if (!hasUnwritten() && !parts.isEmpty())
        showNotice(QStringLiteral("written"), parts);
}

void DeviceEngine::mouseAccepted()
{
    const Hid_Thread *hid = m_view.device();
    if (!hasUnwritten() || !hid)
        return;
    // A different mouse, judged without its interface paths, gets none of the unwritten settings.
    if (identityOf(hid->deviceTable().value(hid->currentDevice())) != m_unwrittenMouse) {
        qDebug() << "Another mouse was accepted: the unwritten settings are not sent to it";
        return;
    }
    // Queued, so the resend starts after the current accept handling has returned.
    QMetaObject::invokeMethod(this, &DeviceEngine::resendUnwritten, Qt::QueuedConnection);
}

void DeviceEngine::resendUnwritten()
{
    // Checked again because the mouse may have gone while the call waited in the queue.
    if (!hasUnwritten() || !m_view.isConnected())
        return;
    const QList<DevicePart> parts = unwrittenParts();
    holdView(true);
    retryUnwritten();
    holdView(false);
    if (!hasUnwritten())
        showNotice(QStringLiteral("rewritten"), parts);
}

void DeviceEngine::dismissWriteNotice()
{
    // Dismissing only hides the notice; its state and parts stay until the next update.
    if (!m_notice.value(QStringLiteral("shown")).toBool())
        return;
    m_notice.insert(QStringLiteral("shown"), false);
    emit writeNoticeChanged();
}

void DeviceEngine::showNotice(const QString &state, const QList<DevicePart> &parts)
{
    QVariantList items;
    for (const DevicePart part : parts) {
        WriteFailure failure = WriteFailure::None;
        // A part's failure comes from the first unwritten entry that failed it. For the "written"
        // and "rewritten" states the list is empty, so each part reports no failure.
        for (const Unwritten &unwritten : m_unwritten)
            if (failure == WriteFailure::None)
                failure = unwritten.result.failureOf(part);
        items << QVariantMap{{QStringLiteral("part"), partName(part)}, {QStringLiteral("failure"), failureName(failure)}};
    }
    QStringList stopped;
    // stopped names each long upload that is among the unwritten sequences, once each.
    for (const Unwritten &unwritten : m_unwritten) {
        if (unwritten.sequence == Sequence::Profile && !stopped.contains(QStringLiteral("profileSwitch")))
            stopped << QStringLiteral("profileSwitch");
        if (unwritten.sequence == Sequence::FactoryReset && !stopped.contains(QStringLiteral("factoryReset")))
            stopped << QStringLiteral("factoryReset");
    }
    m_notice = {{QStringLiteral("shown"), true},
                {QStringLiteral("state"), state},
                {QStringLiteral("parts"), items},
                {QStringLiteral("stopped"), stopped}};
    emit writeNoticeChanged();
}

// After a sequence changed what is unwritten: the notice names what is
// unwritten now, or goes once nothing is.
void DeviceEngine::updateNotice()
{
    // The notice is cleared only when it showed the unwritten state, so a "written" or "rewritten"
    // notice stays.
    if (hasUnwritten()) {
        showNotice(QStringLiteral("unwritten"), unwrittenParts());
    } else if (m_notice.value(QStringLiteral("state")).toString() == QLatin1String("unwritten")) {
        m_notice.insert(QStringLiteral("shown"), false);
        m_notice.insert(QStringLiteral("state"), QString());
        emit writeNoticeChanged();
    }
}
