#pragma once

#include "command_sets.h"
#include "device_entry.h"
#include "hid_transport.h"
#include "link_worker.h"
#include "report_cipher.h"
#include "shared_device_table.h"

#include <QFuture>
#include <QList>
#include <QThread>
#include <QVariantList>

#include <array>
#include <atomic>

class HidBackend;
class HidOwner;
class ProfileImages;
class QSettings;
class Sleeper;

// The device object: holds the device table, runs the commands of both
// command sets over the command interface of the current device, and runs
// the listener for the mouse's own events on its event interface.
//
// Commands are carried out one after another on a private worker thread, in
// the order they were issued; the calling slot waits for its own command with
// the event loop running, then returns. The object is a QThread for the sake
// of its callers but is never started.
class Hid_Thread : public QThread
{
    Q_OBJECT

public:
    explicit Hid_Thread(HidBackend *backend = nullptr, QObject *parent = nullptr);
    ~Hid_Thread() override;

    void setOwner(HidOwner *owner);
    HidOwner *owner() const { return m_owner; }
    HidBackend &backend() const { return m_backend; }
    // Pauses of the protocol (tests pass a counting sleeper); null = real sleeps.
    void setSleeper(Sleeper *sleeper);

    // Device table, replaced whole by the connection watch.
    void setDeviceTable(const QList<DeviceEntry> &table);
    QList<DeviceEntry> deviceTable() const;
    // Index all commands address; 1 until a handshake sets it.
    int currentDevice() const { return m_currentDevice.load(); }

    // Ready flag: true while the link is idle.
    void setReady(bool ready) { m_ready.store(ready); }
    bool isReady() const { return m_ready.load(); }

    // Running flag of the event listener.
    bool listenerRunning() const { return m_running.load(); }
    // Sets the event-report bit on the device, then starts the listener task
    // for table entry index (after any previous task has ended).
    void startListener(int index);
    // Tells the listener to end after its current pass.
    void stopListener();
    // Blocks until the listener task has ended.
    void waitForListener();

    // Connection watch step: runs the handshake on every entry with a command
    // path, in table order; returns the first accepted index or -1.
    int acceptFirstDevice();
    // The device side of one connection check: reads the device table from
    // settings, looks up its interfaces, replaces the table and accepts the
    // first entry that passes the handshake. On acceptance: "Device Connect",
    // link marked idle, "Detect Device" notice, listener started and, for a
    // "560" mouse, profile images 0 and 1 (2 to 4 too for gun mice) read into
    // images. Otherwise "Device DisConnect". Returns the accepted index or -1;
    // the caller then sets its connected flag, enables the view and starts
    // the scene, or hides the window.
    int checkDevice(QSettings &settings, ProfileImages *images);

    // "560" profile images. Numbers outside 0..4 are ignored; an image that
    // has never been read whole from the device is not sent.
    void readProfileImage(ProfileImages &images, uint profileNo);
    void sendProfileImage(ProfileImages &images, uint profileNo);
    // Helpers for the view's reading invokables; all start their bytes at 0.
    int readCurrentDpi();           // 8BH ("553") or 84H with sub-index 1 ("560")
    int readCurrentProfile();       // 82H
    QVariantList readKeyboardOption(); // 83H: four ints

public slots:
    uchar hidCS(uchar *cmd);
    bool chkDeviceIsEnCode(int index);
    void USBDataEncryption(uchar *FIFOBuf, uchar *SecrecyCode);
    void USBDataDecipher(uchar *FIFOBuf, uchar *SecrecyCode);

    void hid553_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    void hid553_01H_SetReportRate(uchar rate);
    void hid553_02H_SetCurrentKeyMatrix(uchar currentKeyMatrix);
    void hid553_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    void hid553_04H_SetGunData(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    void hid553_0BH_SetCurrentDPI(uchar stage);
    void hid553_0CH_SetFixLEDColor(uchar *src3);
    void hid553_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2);
    void hid553_10H_SetLED8StageColor(uchar type, uchar *src24);
    void hid553_11H_SetDPISet(uchar dpiStage, uchar *src8);
    void hid553_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne);
    void hid553_13H_SetMacroKey(uchar macroId, uchar *src128);
    void hid553_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    void hid553_8BH_GetCurrentDPI(uchar &byte1);

    void hid560_01H_SetKeyboardoption(uchar byte1, uchar byte2);
    void hid560_02H_SetCurrentProfile(uchar profile);
    void hid560_03H_SetReportRate(uchar rate);
    void hid560_04H_SetCurrentDPI(uchar stage);
    void hid560_0CH_setProfile(uchar *src128, uchar profileData);
    void hid560_0DH_SetKeyMatrix(uchar *src64, uchar indexAddOne);
    void hid560_0FH_SetMacroKey(uchar macroId, uchar *src128);
    void hid560_81H_GetKeyboardoption(uchar &byte1, uchar &byte2);
    void hid560_82H_GetCurrentProfile(uchar &byte1);
    void hid560_84H_GetCurrentDPI(uchar &byte1, uchar &byte2);
    void hid560_8CH_readProfile(uchar *src128, uchar profileNo);

private:
    enum class Outcome { Done, Busy, Failed, TimedOut };
    using Params = std::array<uchar, 6>;

    Outcome runWrite(const CommandSpec &command, const Params &params, const QByteArray &data = {});
    Outcome runSubIndexLoop(const CommandSpec &command, uchar value);
    // reply holds the preloaded result bytes on entry and the reply on return.
    Outcome runRead(const CommandSpec &command, const Params &params, Report &reply,
                    QByteArray *block = nullptr);
    // The command's failure text when it could not take the link or its
    // device went silent.
    static void logFailure(const CommandSpec &command, Outcome outcome);
    bool isGun() const;

    void listen(int index, QString eventPath, quint64 generation);
    void handleDpiEvent(int stage);
    void handleRemoval(int index, const QString &eventPath, quint64 generation);

    HidBackend &m_backend;
    HidOwner *m_owner = nullptr;
    SharedDeviceTable m_table;
    std::atomic<int> m_currentDevice{1};
    std::atomic<bool> m_ready{true};
    std::atomic<bool> m_running{false};
    std::atomic<quint64> m_listenerGeneration{0};
    QFuture<void> m_listener;
    HidTransport m_transport;
    LinkWorker m_worker; // last: stopped first on destruction
};
