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

    // Image addresses of the scene's artwork.
    property url sourceBackground: "qrc:/modules/img/background.png"
    property url sourceTitleBar: "qrc:/modules/img/titleBar.png"
    property url sourceTitleLogo: "qrc:/modules/img/titleLogo.png"
    property url sourceMouseFront: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseFront.png"
    property url sourceMouseSide: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide.png"
    property url sourceMouse0: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse0.png"
    property url sourceMouse0S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse0S.png"
    property url sourceMouseSide0: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide0.png"
    property url sourceMouseSide0S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide0S.png"
    property url sourceMouse1: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse1.png"
    property url sourceMouse1S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse1S.png"
    property url sourceMouseSide1: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide1.png"
    property url sourceMouseSide1S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide1S.png"
    property url sourceMouse2: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse2.png"
    property url sourceMouse2S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse2S.png"
    property url sourceMouseSide2: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide2.png"
    property url sourceMouseSide2S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide2S.png"
    property url sourceMouse3: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse3.png"
    property url sourceMouse3S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse3S.png"
    property url sourceMouseSide3: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide3.png"
    property url sourceMouseSide3S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide3S.png"
    property url sourceMouse4: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse4.png"
    property url sourceMouse4S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse4S.png"
    property url sourceMouseSide4: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide4.png"
    property url sourceMouseSide4S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide4S.png"
    property url sourceMouse5: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse5.png"
    property url sourceMouse5S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse5S.png"
    property url sourceMouseSide5: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide5.png"
    property url sourceMouseSide5S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide5S.png"
    property url sourceMouse6: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse6.png"
    property url sourceMouse6S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse6S.png"
    property url sourceMouseSide6: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide6.png"
    property url sourceMouseSide6S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide6S.png"
    property url sourceMouse7: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse7.png"
    property url sourceMouse7S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/Mouse7S.png"
    property url sourceMouseSide7: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide7.png"
    property url sourceMouseSide7S: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSide7S.png"
    property url sourceMouseSidebtnN: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSidebtnN.png"
    property url sourceMouseSidebtnH: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSidebtnH.png"
    property url sourceMouseSidebtnS: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/MouseSidebtnS.png"
    property url sourcelightBtn: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/lightBtn.png"
    property url sourcelightBtnS: "qrc:/mouse/modules/img/skin" + skin_No + "/mouse/lightBtnS.png"
    property url sourceMinBtn: "qrc:/index/modules/img/skin" + skin_No + "/index/minBtn.png"
    property url sourceCloseBtn: "qrc:/index/modules/img/skin" + skin_No + "/index/closeBtn.png"
    property url sourceSureBtn: "qrc:/index/modules/img/skin" + skin_No + "/index/sureBtn.png"
    property url sourceAsk: "qrc:/index/modules/img/skin" + skin_No + "/index/ask.png"
    property url sourceBack: "qrc:/index/modules/img/skin" + skin_No + "/index/back.png"
    property url sourceMinBtnH: "qrc:/index/modules/img/skin" + skin_No + "/index/minBtnH.png"
    property url sourceCloseBtnH: "qrc:/index/modules/img/skin" + skin_No + "/index/closeBtnH.png"
    property url sourceSureBtnH: "qrc:/index/modules/img/skin" + skin_No + "/index/sureBtnH.png"
    property url sourceAskH: "qrc:/index/modules/img/skin" + skin_No + "/index/askH.png"
    property url sourceBackH: "qrc:/index/modules/img/skin" + skin_No + "/index/backH.png"
    property url sourceRestBtn: "qrc:/index/modules/img/skin" + skin_No + "/index/restBtn.png"
    property url sourceSaveBtn: "qrc:/index/modules/img/skin" + skin_No + "/index/saveBtn.png"
    property url sourceRestBtnH: "qrc:/index/modules/img/skin" + skin_No + "/index/restBtnH.png"
    property url sourceSaveBtnH: "qrc:/index/modules/img/skin" + skin_No + "/index/saveBtnH.png"
    property url sourceRestBtnP: "qrc:/index/modules/img/skin" + skin_No + "/index/restBtnP.png"
    property url sourceSaveBtnP: "qrc:/index/modules/img/skin" + skin_No + "/index/saveBtnP.png"
    property url sourceMacroKeyBg: "qrc:/index/modules/img/skin" + skin_No + "/index/macroKeyBg.png"
    property url sourceSingleKeyBg: "qrc:/index/modules/img/skin" + skin_No + "/index/singleKeyBg.png"
    property url sourceMacroTypeCheck: "qrc:/index/modules/img/skin" + skin_No + "/index/macroTypeCheck.png"
    property url sourceMacroTypeCheck0: "qrc:/index/modules/img/skin" + skin_No + "/index/macroTypeCheck0.png"
    property url sourcePowerOn: "qrc:/index/modules/img/skin" + skin_No + "/index/powerOn.png"
    property url sourceDropBtn: "qrc:/index/modules/img/skin" + skin_No + "/index/dropBtn.png"
    property url sourceDropBtnU: "qrc:/index/modules/img/skin" + skin_No + "/index/dropBtnU.png"
    property url sourceConfigBtn: "qrc:/index/modules/img/skin" + skin_No + "/index/configBtn.png"
    property url sourceSlide: "qrc:/index/modules/img/skin" + skin_No + "/index/slide.png"
    property url sourceScale: "qrc:/index/modules/img/skin" + skin_No + "/index/scale.png"
    property url sourceRadioBtn: "qrc:/index/modules/img/skin" + skin_No + "/index/radioBtn.png"
    property url sourceRadioBtnS: "qrc:/index/modules/img/skin" + skin_No + "/index/radioBtnS.png"
    property url sourceCheckBtn: "qrc:/index/modules/img/skin" + skin_No + "/index/checkBtn.png"
    property url sourcePageUp: "qrc:/index/modules/img/skin" + skin_No + "/index/pageUp.png"
    property url sourcePageDown: "qrc:/index/modules/img/skin" + skin_No + "/index/pageDown.png"
    property url sourcexy0: "qrc:/xySetting/modules/img/skin" + skin_No + "/xySetting/xy0.png"
    property url sourcexy1: "qrc:/xySetting/modules/img/skin" + skin_No + "/xySetting/xy1.png"
    property url sourcexy2: "qrc:/xySetting/modules/img/skin" + skin_No + "/xySetting/xy2.png"
    property url sourcexy3: "qrc:/xySetting/modules/img/skin" + skin_No + "/xySetting/xy3.png"
    property url sourcexy4: "qrc:/xySetting/modules/img/skin" + skin_No + "/xySetting/xy4.png"
    property url sourcexy5: "qrc:/xySetting/modules/img/skin" + skin_No + "/xySetting/xy5.png"
    property url sourcexy6: "qrc:/xySetting/modules/img/skin" + skin_No + "/xySetting/xy6.png"
    property url sourcexy7: "qrc:/xySetting/modules/img/skin" + skin_No + "/xySetting/xy7.png"
    property url sourcexy8: "qrc:/xySetting/modules/img/skin" + skin_No + "/xySetting/xy8.png"
    property url sourcexy9: "qrc:/xySetting/modules/img/skin" + skin_No + "/xySetting/xy9.png"
    property url sourcexyBtn: "qrc:/xySetting/modules/img/skin" + skin_No + "/xySetting/xyBtn.png"
    property url sourcexyNumber: "qrc:/xySetting/modules/img/skin" + skin_No + "/xySetting/xyNumber.png"
    property url sourceprofileStartBtn: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileStartBtn.png"
    property url sourceprofileStartBtnS: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileStartBtnS.png"
    property url sourceprofileStartBtnH: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileStartBtnH.png"
    property url sourceProfileBG: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileBG.png"
    property url sourceProfileCopyBtn: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileCopyBtn.png"
    property url sourceProfileDeleteBtn: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileDeleteBtn.png"
    property url sourceProfileEditBtn: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileEditBtn.png"
    property url sourceProfileCopyBtnS: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileCopyBtnS.png"
    property url sourceProfileDeleteBtnS: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileDeleteBtnS.png"
    property url sourceProfileEditBtnS: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileEditBtnS.png"
    property url sourceProfileDeleteBtn0: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileDeleteBtn0.png"
    property url sourceProfileNewBtn: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileNewBtn.png"
    property url sourceProfileSettingBtn: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileSettingBtn.png"
    property url sourceprofileCloseBtn: "qrc:/profile/modules/img/skin" + skin_No + "/profile/profileCloseBtn.png"
    property url sourceLightControl0: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/lightControl0.png"
    property url sourceLightControl1: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/lightControl1.png"
    property url sourceLightControl2: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/lightControl2.png"
    property url sourceLightControl3: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/lightControl3.png"
    property url sourceLightControl4: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/lightControl4.png"
    property url sourceLightControlBtn: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/lightControlBtn.png"
    property url sourceLightControlBtn0: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/lightControlBtn0.png"
    property url sourceLightControlBtn1: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/lightControlBtn1.png"
    property url sourceLightControlTxt0: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/lightControlTxt0.png"
    property url sourceLightControlTxt1: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/lightControlTxt1.png"
    property url sourceLightControlTxt2: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/lightControlTxt2.png"
    property url sourceColorBar: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/colorBar.png"
    property url sourceSpeedScale: "qrc:/lightControl/modules/img/skin" + skin_No + "/lightControl/speedScale.png"
    property url sourcedpiSettingBG: "qrc:/dpiSetting/modules/img/skin" + skin_No + "/dpiSetting/dpiSettingBG.png"
    property url sourcedpiSetting0: "qrc:/dpiSetting/modules/img/skin" + skin_No + "/dpiSetting/dpiSetting0.png"
    property url sourcedpiSetting1: "qrc:/dpiSetting/modules/img/skin" + skin_No + "/dpiSetting/dpiSetting1.png"
    property url sourceMacroStartBtn: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroStartBtn.png"
    property url sourcemacroNewBtn: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroNewBtn.png"
    property url sourcemacroRecordBtn: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroRecordBtn.png"
    property url sourcemacroSaveBtn: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroSaveBtn.png"
    property url sourceMacroStartBtnH: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroStartBtnH.png"
    property url sourcemacroNewBtnH: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroNewBtnH.png"
    property url sourcemacroRecordBtnH: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroRecordBtnH.png"
    property url sourcemacroSaveBtnH: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroSaveBtnH.png"
    property url sourceMacroStartBtnP: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroStartBtnP.png"
    property url sourcemacroNewBtnP: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroNewBtnP.png"
    property url sourcemacroRecordBtnP: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroRecordBtnP.png"
    property url sourcemacroSaveBtnP: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroSaveBtnP.png"
    property url sourcemacroBg: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroBg.png"
    property url sourcemacroCheck0: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroCheck0.png"
    property url sourcemacroCheck1: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroCheck1.png"
    property url sourcemacroKeyDelay: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroKeyDelay.png"
    property url sourcemacroKeyPress: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroKeyPress.png"
    property url sourcemacroKeyRelease: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroKeyRelease.png"
    property url sourcemacroMousePress: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroMousePress.png"
    property url sourcemacroMouseRelease: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroMouseRelease.png"
    property url sourcemacroMenuBG: "qrc:/macros/modules/img/skin" + skin_No + "/macros/macroMenuBG.png"
    property url sourcereportRate0: "qrc:/reportRate/modules/img/skin" + skin_No + "/reportRate/reportRate0.png"
    property url sourcereportRate1: "qrc:/reportRate/modules/img/skin" + skin_No + "/reportRate/reportRate1.png"
    property url sourcereportRate2: "qrc:/reportRate/modules/img/skin" + skin_No + "/reportRate/reportRate2.png"
    property url sourcereportRate3: "qrc:/reportRate/modules/img/skin" + skin_No + "/reportRate/reportRate3.png"
    property url sourcemouseRate0: "qrc:/mouseRate/modules/img/skin" + skin_No + "/mouseRate/mouseRate0.png"
    property url sourcemouseRate1: "qrc:/mouseRate/modules/img/skin" + skin_No + "/mouseRate/mouseRate1.png"
    property url sourcemouseRate2: "qrc:/mouseRate/modules/img/skin" + skin_No + "/mouseRate/mouseRate2.png"
    property url sourcemouseRate3: "qrc:/mouseRate/modules/img/skin" + skin_No + "/mouseRate/mouseRate3.png"
    property url sourcemouseRate4: "qrc:/mouseRate/modules/img/skin" + skin_No + "/mouseRate/mouseRate4.png"
    property url sourcemouseRate5: "qrc:/mouseRate/modules/img/skin" + skin_No + "/mouseRate/mouseRate5.png"
    property url sourcemouseRate6: "qrc:/mouseRate/modules/img/skin" + skin_No + "/mouseRate/mouseRate6.png"
    property url sourcemouseRate7: "qrc:/mouseRate/modules/img/skin" + skin_No + "/mouseRate/mouseRate7.png"
    property url sourcemouseRate8: "qrc:/mouseRate/modules/img/skin" + skin_No + "/mouseRate/mouseRate8.png"
    property url sourcemouseRate9: "qrc:/mouseRate/modules/img/skin" + skin_No + "/mouseRate/mouseRate9.png"
    property url sourcemouseRate10: "qrc:/mouseRate/modules/img/skin" + skin_No + "/mouseRate/mouseRate10.png"
    property url sourcescrollRate0: "qrc:/scrollRate/modules/img/skin" + skin_No + "/scrollRate/scrollRate0.png"
    property url sourcescrollRate1: "qrc:/scrollRate/modules/img/skin" + skin_No + "/scrollRate/scrollRate1.png"
    property url sourcescrollRate2: "qrc:/scrollRate/modules/img/skin" + skin_No + "/scrollRate/scrollRate2.png"
    property url sourcescrollRate3: "qrc:/scrollRate/modules/img/skin" + skin_No + "/scrollRate/scrollRate3.png"
    property url sourcescrollRate4: "qrc:/scrollRate/modules/img/skin" + skin_No + "/scrollRate/scrollRate4.png"
    property url sourcescrollRate5: "qrc:/scrollRate/modules/img/skin" + skin_No + "/scrollRate/scrollRate5.png"
    property url sourcescrollRate6: "qrc:/scrollRate/modules/img/skin" + skin_No + "/scrollRate/scrollRate6.png"
    property url sourceM416: "qrc:/gun/modules/img/skin1/gun/M416.png"
    property url sourceAKM: "qrc:/gun/modules/img/skin1/gun/AKM.png"
    property url sourceM16A4: "qrc:/gun/modules/img/skin1/gun/M16A4.png"
    property url sourceSCARL: "qrc:/gun/modules/img/skin1/gun/SCAR-L.png"
    property url sourceThomson: "qrc:/gun/modules/img/skin1/gun/Thomson.png"
    property url sourceUNP9: "qrc:/gun/modules/img/skin1/gun/UNP9.png"
    property url sourceTarget: "qrc:/gun/modules/img/skin1/gun/target.png"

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

    Image {
        id: powerOnLogo
        anchors.centerIn: parent
        source: sourcePowerOn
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
