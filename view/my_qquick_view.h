#pragma once

#include "device/profile_images.h"

#include <QElapsedTimer>
#include <QQuickWidget>
#include <QStringList>
#include <QVariant>
#include <memory>

class ConfigStore;
class DeviceEngine;
class FileChooser;
class Hid_Thread;
class MouseProtocol;
class SceneKeyCatalogue;
class SceneMacroPacker;
class SceneTexts;
class NoMouseState;
class ProfileCatalogue;
class UnsavedEditsGuard;
class AutomaticProfiles;

// Hosts the scene and is the back end the scene calls by name (context
// property "ui_View") for every load, save and device operation. Store slots
// delegate to the configuration store; the invokers call functions of the
// scene's root object.
class myQQuickView : public QQuickWidget
{
    Q_OBJECT
    // Whether a mouse is being served: true from its acceptance until it is
    // removed or a device check finds none. The scene never enables the view
    // while this is false.
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)
public:
    explicit myQQuickView(QWidget *parent = nullptr);
    ~myQQuickView() override;

    void setDevice(Hid_Thread *hid) { m_hid = hid; }
    Hid_Thread *device() const { return m_hid; }
    // The protocol of the accepted mouse; null without a device or before a
    // mouse was accepted.
    std::shared_ptr<MouseProtocol> protocol() const;

    ConfigStore &store() { return *m_store; }
    // The five profile images of a mouse that keeps its settings in them.
    ProfileImages &profileImages() { return m_profileImages; }

    // The key catalogue and the macro packer the scene uses (context
    // properties "keyCatalogue" and "macroPacker").
    SceneKeyCatalogue &keyCatalogue() { return *m_keyCatalogue; }
    SceneMacroPacker &macroPacker() { return *m_macroPacker; }
    // The scene's texts by name in the current language (context property
    // "texts").
    SceneTexts &texts() { return *m_texts; }
    // What the window says while no mouse is connected (context property
    // "noMouse").
    NoMouseState &noMouse() { return *m_noMouse; }
    // The sequences of the user's actions that reach the mouse (the scene's
    // "ui_Engine").
    DeviceEngine &deviceEngine() { return *m_deviceEngine; }
    // Asks before a profile switch or a quit throws unsaved edits away (the
    // scene's "unsavedEdits").
    UnsavedEditsGuard &unsavedEdits() { return *m_unsavedEdits; }
    // The profile list and its rules (the scene's "profileCatalogue").
    ProfileCatalogue &profileCatalogue() { return *m_profileCatalogue; }
    // Profiles chosen by the active program (the scene's "autoProfiles").
    AutomaticProfiles &automaticProfiles() { return *m_automaticProfiles; }

    // Replaces the file dialogs (tests choose the answer through this seam).
    void setFileChooser(std::unique_ptr<FileChooser> chooser);

    // Cached device flags, read once when the view is built.
    bool isColorful() const;
    bool isGun() const;
    QString icType() const;
    bool is55328() const;

    bool isConnected() const { return m_connected; }
    void setConnected(bool connected);

    // Queued calls of the scene's detectKeyboard / detectMouse.
    void detectKeyboard(bool isDown, quint8 code);
    void detectMouse(bool isDown, quint8 code, uint x, uint y);

    // Calls a function of the scene's root object. Queued calls run on the GUI
    // thread after the caller returned, in call order. Returns false when the
    // scene has no such function.
    bool invokeScene(const char *function, const QVariantList &args, Qt::ConnectionType type);

public slots:
    void clearHidBusy();
    void initUI();
    void runUI();
    bool loadProfile(int profile);
    void saveProfile(int profile);
    void resetProfile(int profile);
    QVariant updataNameList(const QVariant &type, const QStringList &nameList);
    QVariantList getNameList(const QVariant &type);
    void setCurrentProfile(int profile);
    QVariant mouseReadCurrentProfile();
    // Makes a profile of the device its current one.
    void mouseSelectDeviceProfile(int profile);
    QVariant getData(const QVariant &key, bool isRecovery = false);
    QVariant getGlobalData(const QVariant &key);
    void setData(const QVariant &key, const QVariant &data);
    void setGlobalData(const QVariant &key, const QVariant &tmpdata);
    void setDataList(const QVariant &key, const QVariantList &datalist);
    // Lights stage dpiValue of the mouse in the scene; anything but 1..8 is
    // ignored (0 is a failed read).
    void setCurrentDPI(int dpiValue);

    // DPI, report rate, lighting and pointer settings
    void mouseSetReportRate(uchar rate);
    void mouseSetCurrentDPI(uchar currentDPI);
    QVariant mouseGetCurrentDPI(); // 0 when the read fails or the stage is not 1..8
    void mouseSetDpi(int dpiCount, const QString &sensorType, const QVariantList &dpiValueArray);
    void mouseSetRGBEffect(uchar effect, uchar option1, uchar option2);
    void mouseSetRGBColor(uchar type, const QVariantList &src24);
    void mouseSetCursorSpeed(uint cursorSpeed);
    void mouseSetVerticalScrollLines(uint lines);
    void mouseSetDoubleClickSpeed(uint speed);
    // Stored settings for the pages, brought into the ranges the pages and
    // the encoders hold (a damaged profile never reaches the mouse).
    QVariantMap getDpiSettings(bool isRecovery);
    // The stage value a DPI typed on the DPI page is stored and sent as
    // (DpiSettings::typedValue); null for a text that is not a number.
    QVariant dpiOfTyped(const QString &typed);
    int getReportRateIndex();
    int reportRateOfIndex(int index);
    // The report rate drop-down's labels, by index.
    QStringList reportRateLabels();
    QVariantMap getLightSettings(bool isRecovery);
    QVariantMap getPointerSettings(bool isRecovery);
    int pointerSpeedIndex(const QVariant &position);
    // The wheel scroll the page offers: "maxLines" (a notch scrolls 1 to
    // that many lines) and "oneScreen" (what is stored for a screen a notch).
    QVariantMap wheelScrollRange();
    // The help menu: the program's version, the address its first entry
    // opens (the stored "common/url", else - undefined - the installed user
    // guide), whether an address is that guide, and opening an address with
    // the desktop (false when nothing could open it; view/help_slots.cpp).
    QString programVersion();
    QString helpAddress(const QVariant &stored);
    bool isUserGuide(const QString &address);
    bool openHelp(const QString &address);
    // Where each pointer setting applies and which the desktop did not take
    // (view/pointer_settings_state.h).
    QObject *pointerSettingsState();
    // Whether the utility starts with the desktop session (the system
    // settings page's switch); setSessionAutostart returns the state after
    // the change, so a refused change shows as it is.
    bool isSessionAutostartOn();
    bool setSessionAutostart(bool on);

    // Key matrices, macros and recoil data
    bool loadMacroFile(const QVariant &macroFileName);
    void saveMacroFile(const QVariant &macroFileName);
    QVariant createMacroIni(const QVariant &name, const QVariant &macroIndex);
    QVariant modifyMacroNameUpdateProfile(const QVariant &oldname, const QVariant &newname);
    void deleteMacroUpdateProfile(const QVariant &macroName);
    QVariant deleteMacroIni(const QVariant &name);
    QVariant saveMacroIni(const QVariant &name, const QStringList &macros, const QVariant &repeat);
    // true when sent (or the slot has no macro on the device); false when the
    // macro was not sent because it does not fit the 128-byte block.
    QVariant mouseSendMacroData(const QVariantList &macroData, const QVariant &macroIndex);
    QStringList loadMacroIni(const QVariant &name);
    void mouseSaveGundata(const QVariant &index, const QVariantList &src6);
    void mouseSendGundata(int slot, const QVariantList &data);
    void mouseResetKeyMatrix();
    void mouseSetKeyMatrix(const QVariantList &src64, bool isSendData, const QVariantList &otherParam);
    void mouseSwitchKeyMatrix(int indexNo);
    QVariantList mouseGetKeydefine(const QVariant &index, bool isRecovery);

    // Language strings
    QStringList getLangStrings(const QString &typeStr, const QString &langCode);

    // Start-up timing: the scene calls this when it reveals its pages; the
    // next rendered frame is the first frame of the full scene.
    void sceneRevealed();

signals:
    void connectedChanged(bool connected);
    // Emitted once, when the scene's first frame has been rendered.
    void firstFrameRendered();
    // Emitted once, with the time from runUI() to the first frame of the
    // full scene.
    void fullSceneRendered(double msSinceRun);
    // A write the user asked for (a setting, a profile, a macro, recoil data,
    // a name list, an export) failed or was refused: the file and why, in
    // words ("no space left on the device", ...).
    void writeFailed(const QString &file, const QString &problem);
    // A file the user chose to import (a profile, a macro) could not be
    // taken: the file and why ("not a regular file (a pipe)", ...).
    void importFailed(const QString &file, const QString &problem);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    Hid_Thread *m_hid = nullptr;
    std::unique_ptr<ConfigStore> m_store;
    std::unique_ptr<FileChooser> m_fileChooser;
    ProfileImages m_profileImages;
    QElapsedTimer m_sinceRun;
    bool m_fullSceneReported = false;
    bool m_connected = false;
    SceneKeyCatalogue *m_keyCatalogue = nullptr;
    SceneMacroPacker *m_macroPacker = nullptr;
    SceneTexts *m_texts = nullptr;
    NoMouseState *m_noMouse = nullptr;
    DeviceEngine *m_deviceEngine = nullptr;
    UnsavedEditsGuard *m_unsavedEdits = nullptr;
    ProfileCatalogue *m_profileCatalogue = nullptr;
    AutomaticProfiles *m_automaticProfiles = nullptr;
};
