import QtQuick
import "./basic"

// Frame of the user interface. The back end calls initUI, run,
// setProtectUI, setCurrentDPI, detectKeyboard and detectMouse by name.
Item {
    id: mainIten
    width: 1024
    height: 640
    visible: false

    property string fontFamily: "微软雅黑"
    property int fontNormalSize: 12
    property int fontMiddleSize: 14
    property int fontMinSize: 10
    property color fontColor: "#ffffff"
    property color colorGray0: "#1a1a1a"
    property color colorGray1: "#3c3c3c"
    property color colorGray2: "#969696"
    property color colorGray3: "#d1d1d1"
    property color colorBlue: "#09347f"
    property color colorOrange: "#cf3e00"
    property color colorBlack: Qt.rgba(0, 0, 0, 1)
    property string language: "ChineseSimplified"
    property string url: "https://example.com/quilla"
    property bool isColorful: false
    property bool isGun: true
    property string icType: "553"
    property bool is55328: false
    property bool isPownOn: false
    property int skin_No: 1
    property int currentDPI: 0

    signal msg_KB(bool isDown, int usbCode)
    signal msg_MS(bool isDown, int code, int x, int y)

    function initUI() {
        setProtectUI(1000)
        waitingItem.visible = false
        mainIten.visible = true
        if (!isPownOn) {
            isColorful = ui_View.getGlobalData("mouse/isColorful") === "true"
            icType = String(ui_View.getGlobalData("mouse/icType"))
            is55328 = ui_View.getGlobalData("mouse/is55328") === "true"
            isGun = ui_View.getGlobalData("mouse/isGun") === "true"
            var lang = ui_View.getGlobalData("common/language")
            if (lang !== undefined)
                language = String(lang)
            var link = ui_View.getGlobalData("common/url")
            if (link !== undefined)
                url = String(link)
            var profileNo = parseInt(ui_View.getGlobalData("mouse/profileNo"))
            if (isNaN(profileNo))
                profileNo = 0
            console.log("profileNo", profileNo)
            ui_View.setCurrentProfile(profileNo)
            isPownOn = true
        }
    }

    function run() {
    }

    function setProtectUI(interval) {
        protectUIItem.setBusy(true)
        ui_View.setEnabled(false)
        tmrProtectUI.interval = interval
        tmrProtectUI.restart()
    }

    function controlUIEnable(isEnable) {
        protectUIItem.setBusy(!isEnable)
        ui_View.setEnabled(isEnable)
    }

    function setCurrentDPI(dpiValue) {
        if (dpiValue == 0)
            return
        currentDPI = parseInt(dpiValue) - 1
    }

    function detectKeyboard(isDown, usbCode) {
        msg_KB(isDown, usbCode)
    }

    function detectMouse(isDown, code, x, y) {
        msg_MS(isDown, code, x, y)
    }

    // Shown instead of the hidden window on desktops without a system tray
    // while no mouse is connected.
    function showWaiting(isWaiting) {
        waitingItem.visible = isWaiting
        if (isWaiting)
            mainIten.visible = true
    }

    MouseArea {
        id: dragRegion
        anchors.fill: parent
        hoverEnabled: true
        property point pressPos
        onPressed: function(mouse) { pressPos = Qt.point(mouse.x, mouse.y) }
        onPositionChanged: function(mouse) {
            if (!pressed)
                return
            ui_Ctl.onXChanged(mouse.x - pressPos.x)
            ui_Ctl.onYChanged(mouse.y - pressPos.y)
        }
    }

    Environment {
        id: envItem
        visible: false
    }

    Text {
        id: powerOnLogo
        anchors.centerIn: parent
        text: "QUILLA"
        font.family: fontFamily
        font.pixelSize: 48
        font.bold: true
        font.letterSpacing: 12
        color: fontColor
    }

    Menu_Up {
        id: upItem
        x: 920
        y: 16
        visible: false
        onBtnClicked: function(btnIndex) {
            if (btnIndex === 0)
                ui_Ctl.onMinimize()
            else if (btnIndex === 1)
                ui_Ctl.onClose()
        }
    }

    WaitingPanel {
        id: waitingItem
        anchors.fill: parent
        visible: false
    }

    BusyIndicator {
        id: protectUIItem
        anchors.centerIn: parent
        z: 99
    }

    Timer {
        id: tmrProtectUI
        interval: 1000
        repeat: false
        onTriggered: {
            ui_View.setEnabled(true)
            protectUIItem.setBusy(false)
            if (powerOnLogo.visible) {
                powerOnLogo.visible = false
                envItem.visible = true
                upItem.visible = true
            }
        }
    }
}
