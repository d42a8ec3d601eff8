#pragma once

#include "device/hid_owner.h"
#include "device/hid_thread.h"
#include "device_check_timer.h"
#include "input_hook.h"

#include <QSystemTrayIcon>
#include <QWidget>
#include <memory>

class Ui_Controler;
class myQQuickView;
class ExternalNotice;
class NoticeBox;
class DeviceChangeMonitor;
class TrayProfileMenu;

// The top-level window and owner of everything that lives for the whole
// run: the device-check timer, the device object, the window controller with
// the view, and the tray icon.
class Widget : public QWidget, public HidOwner
{
    Q_OBJECT
public:
    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;

    Hid_Thread &hid() { return m_hid; }
    myQQuickView *view() const;
    Ui_Controler *controller() const { return m_controller; }
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    // The profiles in the tray menu.
    TrayProfileMenu *trayProfileMenu() const { return m_profileMenu; }
    ExternalNotice *externalNotice() const { return m_externalNotice; }
    DeviceCheckTimer &deviceCheckTimer() { return *m_checkTimer; }

    static bool isConnected();
    // Whether a system tray exists: without one the window never hides for
    // lack of a device and the close button quits.
    bool hasTray() const { return m_hasTray; }
    // Whether exitSYS ran: a quit asked for before the main event loop runs
    // (while the start-up device check waits for the mouse) ends only that
    // wait, so the caller checks this before entering the main loop.
    bool isExiting() const { return m_exiting; }
    // Started in the tray (--tray, the session's autostart): with a system
    // tray, the window stays hidden while no mouse is found. Started by the
    // user, it shows the no-mouse state instead.
    void setStartInTray(bool inTray) { m_startInTray = inTray; }
    bool startsInTray() const { return m_startInTray; }

    // Replaces the seams (tests).
    void setDeviceCheckTimer(std::unique_ptr<DeviceCheckTimer> timer);
    void setNoticeBox(std::unique_ptr<NoticeBox> box);

    // A device was plugged or removed somewhere: check again 2048 ms after the
    // last such notice, but only while no event listener runs.
    void deviceChangeNotice();

    // The scene start step: initUI now, run after a posted event.
    void startScene();

    // Callbacks of the input hook module; the context is the widget.
    static void keyboardCallback(quint8 usage, bool isDown, void *context);
    static void mouseCallback(quint8 code, bool isDown, int x, int y, void *context);

    // HidOwner
    QString icType() const override;
    bool isGun() const override;
    void showTrayNotice(const QString &title, const QString &text) override;
    void dpiStageReported(int stage) override;
    void deviceRemoved() override;

public slots:
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void checkDevice();
    void exitSYS();
    // A quit asked for by the user (the tray's "Quit (&Q)", the close button
    // where it quits): asks first while edits are unsaved, then exitSYS.
    void quitByUser();
    // A second start of the program: the window comes back while a mouse
    // is connected.
    void receiveMessage();
    // A tray notice that a write the user asked for failed.
    void writeFailed(const QString &file, const QString &problem);
    // A tray notice that a file the user chose to import was not taken.
    void importFailed(const QString &file, const QString &problem);

signals:
    void deviceChecked(bool accepted);

protected:
    void customEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void setupTray();
    // The tray's texts in the scene's language; the menu follows a language
    // switch.
    QString trayText(const char *name) const;
    void retranslateTray();
    void postRestore();
    // The tray notice that the mouse being served is gone.
    void announceRemoval();

    std::unique_ptr<DeviceCheckTimer> m_checkTimer;
    Ui_Controler *m_controller = nullptr;
    Hid_Thread m_hid;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QAction *m_quitAction = nullptr;
    TrayProfileMenu *m_profileMenu = nullptr;
    bool m_hasTray = false;
    bool m_exiting = false;
    bool m_startInTray = false;
    bool m_mouseServed = false; // a mouse was accepted during this run
    std::unique_ptr<NoticeBox> m_noticeBox;
    ExternalNotice *m_externalNotice = nullptr;
    DeviceChangeMonitor *m_deviceMonitor = nullptr;
};
