#pragma once

#include "device_writes.h"
#include "device/device_entry.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class myQQuickView;

// The sequences of the user's actions that reach the mouse: the profile
// switch, the upload of a replaced active profile, the factory reset, the
// report rate choice and each page's Save. It decides what is stored and
// sent, in the order the mouse expects, through the view's slots; the scene
// (context property "ui_Engine") calls one slot per action and keeps what is
// shown. While a sequence runs the engine asks the scene to hold the view
// (controlUIEnable), and afterwards to show the stored state
// (showActiveProfile, setCurrentDPI, showStoredGuns). The macros a profile
// binds to its buttons are packed by the view's macro packer, with the key
// names of the scene's language; without a scene the sequences run the same,
// unseen.
//
// Every sequence keeps what it wrote and what failed, command by command
// (lastWrite). A sequence with a failed command stays unwritten for this run
// of the program: Save stays red ("unwritten"), the scene shows the notice
// ("writeNotice") that names the unwritten parts and offers Retry, and when
// the same mouse is accepted again the unwritten sequences run again whole,
// from the stored settings, once the acceptance reads are done.
class DeviceEngine : public QObject
{
    Q_OBJECT
    // Some sequence has a part the mouse did not take.
    Q_PROPERTY(bool unwritten READ hasUnwritten NOTIFY unwrittenChanged)
    // What the write notice shows: "shown"; "state" "unwritten" (parts not
    // written), "written" (written on Retry) or "rewritten" (written once the
    // mouse was plugged in again); "parts", a list of {"part", "failure"}
    // (partName, failureName); "stopped", the names of the whole sequences
    // that stopped part-way ("profileSwitch", "factoryReset").
    Q_PROPERTY(QVariantMap writeNotice READ writeNotice NOTIFY writeNoticeChanged)
    // The progress of a long upload (a profile switch, the upload of a
    // replaced active profile, a factory reset): "upload" names it
    // ("profileSwitch", "factoryReset"; "" while none runs), "stepsTotal" is
    // the number of device commands it runs, "stepsDone" how many of them
    // have returned (done or failed), "stepPart" the part being written now
    // (partName: "buttons", "macros", "dpi", ...). The unit is one command,
    // one row of the command set: a command sent once per sub-index counts
    // once, a read counts as one. The total is known before the first
    // command goes out (the sequence is rehearsed on the link, which sends
    // nothing then); the count moves as each command returns, while the
    // event loop runs between commands, so the scene draws every step.
    Q_PROPERTY(QString upload READ upload NOTIFY progressChanged)
    Q_PROPERTY(int stepsDone READ stepsDone NOTIFY progressChanged)
    Q_PROPERTY(int stepsTotal READ stepsTotal NOTIFY progressChanged)
    Q_PROPERTY(QString stepPart READ stepPart NOTIFY progressChanged)
public:
    explicit DeviceEngine(myQQuickView &view);

    // What the last sequence wrote and what failed.
    const WriteResult &lastWrite() const { return m_lastWrite; }
    bool hasUnwritten() const { return !m_unwritten.isEmpty(); }
    // The parts of the unwritten sequences.
    QList<DevicePart> unwrittenParts() const;
    QVariantMap writeNotice() const { return m_notice; }
    QString upload() const { return m_upload; }
    int stepsDone() const { return m_stepsDone; }
    int stepsTotal() const { return m_stepsTotal; }
    QString stepPart() const { return m_stepPart; }
    // A sequence is running (the mouse is being written).
    bool isBusy() const { return m_recording != nullptr; }

    // The automatic profile switch: as switchProfile, but the profile is not
    // stored as the user's choice ("mouse/profileNo", the profile the next
    // start begins with).
    bool switchProfileAutomatically(int profile);

public slots:
    // First start with a mouse that keeps its settings in profile images:
    // the program keeps the profiles itself, so the mouse is put on its first
    // profile when it reports another one. Nothing for other mice.
    void useFirstDeviceProfile();
    // Makes profile `profile` the active one and uploads it whole. False,
    // with nothing stored or sent, for the active profile or a number the
    // store does not hold.
    bool switchProfile(int profile);
    // The active profile's file was replaced (an import): uploads it whole.
    void reloadActiveProfile();
    // The active profile from the factory profile, uploaded, stage 2 of the
    // DPI stages, and the factory guns in slots 1 to 3.
    void factoryReset();

    // The report rate box: index 0..3 ("125Hz" to "1000Hz") stored and sent.
    void chooseReportRate(int index);
    // Puts the mouse on DPI stage `stage` (1 to the stages in use) and lights
    // it on the DPI page; nothing is stored (the mouse keeps its stage).
    void chooseDpiStage(int stage);
    // Save of the button list: the 16 definitions (64 codes) stored and
    // uploaded with the gun slots' firing periods.
    void saveKeyMatrix(const QVariantList &codes);
    // Save of the DPI page: the stage count in use and the eight values.
    // `shownStage` is the stage the mouse is in as the page shows it (1..8,
    // 0 unknown): when the new count leaves it out, the mouse is put on the
    // last stage kept, after the stage table, and the page lights that one.
    void saveDpi(int currentDpiCount, const QVariantList &dpiValues, int shownStage = 0);
    // Save of the lighting page: effect position, speed and brightness step,
    // and the eight colours (24 values).
    void saveLighting(int effect, int speedStep, int brightnessStep, const QVariantList &colours);
    // The system settings page: the two handle positions and the wheel
    // lines stored; with isSendData applied to the desktop, step 0 all
    // three, 1 the pointer speed, 2 the double-click time, 3 the wheel.
    void storePointerSettings(int mouseRate, int doubleRate, int scroll, bool isSendData, int step);

    // The stored definition (four codes) of list entry `index` as the
    // button list shows it (entries 14 and 15 have fixed ones when nothing
    // usable is stored).
    QVariantList storedKeyDefinition(int index, bool isRecovery);

    // The guns and gun slots (see GunSlots) for the gun editor.
    QStringList builtInGuns() const;
    QVariantMap storedGun(int row) const;
    QVariantList gunSlotRows() const;
    // The gun editor writes every edit at once: gun `row` (its roles as
    // storedGun gives them) and the gun rows of slots 1 to 3.
    void saveGun(int row, const QVariant &gun);
    void setGunSlotRows(const QVariantList &rows);
    // The gun editor closed: after an edit (saveGun, setGunSlotRows) the
    // guns it shows for slots 1 to 3 are uploaded, then the shown button
    // list (`codes`, as saveKeyMatrix takes them) is stored and uploaded
    // with the slots' firing periods. Nothing without an edit.
    void gunEditorClosed(const QVariant &slot1, const QVariant &slot2, const QVariant &slot3,
                         const QVariantList &codes);

    // Restore of the button list (shown, not stored until Save): each
    // factory definition that is a macro uploads the macro the active
    // profile names for its slot.
    void keysRestored();

    // The assignment page bound macro `name` to a button (shown, stored
    // with Save): its slot names the macro in the active profile, and the
    // macro is uploaded to the slot at once.
    void macroBound(const QVariant &slot, const QString &name);

    // The macro editor's changes, for the buttons of the shown button list
    // (`codes`) bound to the macro: a macro definition whose slot the active
    // profile names after it.
    // Macro `name` was stored anew: it goes to the macro slot of each bound
    // button's number again. False when the mouse refused one (too long).
    bool macroEdited(const QString &name, const QVariantList &codes);
    // The store renamed `oldName` to `newName`: the bound buttons' slots
    // name `newName` in the active profile. Returns the buttons bound to
    // `newName`.
    QVariantList macroRenamed(const QString &oldName, const QString &newName, const QVariantList &codes);
    // Macro `name` was deleted: each bound button takes its factory
    // definition and the list is stored and uploaded, once per button; then
    // the buttons of every profile bound to it take their factory ones.
    // Returns the buttons that changed.
    QVariantList macroDeleted(const QString &name, const QVariantList &codes);
    // The buttons macroDeleted would give their factory definitions: those
    // of the shown list bound to `name` and those stored in the other
    // profiles.
    int macroBindingCount(const QString &name, const QVariantList &codes);

    // Runs the unwritten sequences again, whole, from the stored settings.
    void retryUnwritten();
    // The notice is closed; what is unwritten stays so.
    void dismissWriteNotice();
    // A mouse was accepted and the acceptance reads are done: when it is the
    // mouse the unwritten sequences were meant for, they run again once the
    // events queued by now have run (the scene's start step first).
    void mouseAccepted();

signals:
    // A switch made profile `profile` the active one and its upload is over
    // (lastWrite says what the mouse took); `automatic` for the automatic
    // profile switch, false for the user's own.
    void profileSwitched(int profile, bool automatic);
    // A sequence ended (the mouse may be written again).
    void sequenceEnded();
    void unwrittenChanged();
    void writeNoticeChanged();
    void progressChanged();

private:
    // The sequences that are run again when they stayed unwritten.
    enum class Sequence { Buttons, Macro, Dpi, DpiStage, Lighting, ReportRate, Guns, DeviceProfile, Profile, FactoryReset };
    struct Unwritten
    {
        Sequence sequence;
        int slot = -1;   // a macro's slot, or the DPI stage chosen
        QString name;    // a macro's name
        WriteResult result;
    };
    // Runs body as sequence `sequence` (nested calls belong to the outer
    // sequence), keeps its result and what stays unwritten.
    WriteResult record(Sequence sequence, const std::function<void()> &body, int slot = -1,
                       const QString &name = {});
    void setPart(DevicePart part);
    bool switchTo(int profile, bool automatic);
    // How many commands body runs: it runs once on the link in rehearsal,
    // which sends nothing (nested sequences and desktop settings included,
    // the latter not applied).
    int rehearse(const std::function<void()> &body);
    void setProgress(const QString &upload, int done, int total);
    void rerun(const Unwritten &unwritten);
    static bool covers(Sequence by, Sequence sequence);
    bool mouseStillThere() const;
    void resendUnwritten();
    void showNotice(const QString &state, const QList<DevicePart> &parts);
    void updateNotice();
    void sendFactoryStageAndGuns();
    void sendStoredGuns();
    void sendKeyMatrix(const QVariantList &codes);
    void sendMacroBinding(int slot, const QString &name);

    void sendActiveProfile();
    QVariantList storedKeyCodes(bool isRecovery = false);
    QString macroOfSlot(const QVariant &slot);
    QList<int> buttonsOfMacro(const QString &name, const QVariantList &codes);
    void uploadBoundMacros(const QVariantList &codes);
    bool uploadMacro(int slot, const QString &name);
    void sendReportRate();
    void sendDpi();
    void sendLighting();
    void applyPointerSettings();
    void resetGuns();
    // The recoil values of the guns of slots 1 to 3 uploaded (a gun mouse).
    void sendGunSlots(const QVariant &slot1, const QVariant &slot2, const QVariant &slot3);
    void storeGun(int row, const QVariant &gun);
    void storeGunSlotRows(const QVariantList &rows);
    void holdView(bool hold);

    myQQuickView &m_view;
    // The gun editor changed a gun or a slot since it last uploaded them.
    bool m_gunsEdited = false;

    WriteResult m_lastWrite;
    // The result being recorded, null outside a sequence.
    WriteResult *m_recording = nullptr;
    DevicePart m_part = DevicePart::Buttons;
    QList<Unwritten> m_unwritten;
    // The mouse the unwritten sequences are meant for (its paths left out).
    DeviceEntry m_unwrittenMouse;
    QVariantMap m_notice;

    // The sequence runs in rehearsal: nothing reaches the mouse or the desktop.
    bool m_rehearsing = false;
    QString m_upload;
    int m_stepsDone = 0;
    int m_stepsTotal = 0;
    QString m_stepPart;
};
