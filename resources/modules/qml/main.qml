import QtQuick
import MouseConfig 1.0
import "./basic"
import "./Z4"

// Root of the user interface: its state, texts and image addresses, the
// functions the back end and the pages call, the start-up logo and busy
// overlay, and the window's frame (background and title bar, the panels of
// the pages, the mouse picture, the bottom bar and the modal pages over a
// dimming mask), which SceneFrame.qml makes behind the first frame. The back
// end calls initUI, run, makeFrame, setProtectUI, setCurrentDPI,
// detectKeyboard, detectMouse and showWaiting by name, and its device engine
// ("ui_Engine") controlUIEnable, showActiveProfile, showStoredGuns;
// pages use the root properties and the ids of this document by
// name.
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
    // The mouse's family, for what is shown; what is sent is the engine's.
    property string icType: "553"
    property bool is55328: false
    property bool isPownOn: false
    property int skin_No: 1

    // Whether a mouse is being served, as the back end knows it. The view is
    // never enabled again while this is false.
    readonly property bool isDeviceConnected: ui_View.connected
    // Pages with unsaved edits turn the Save button red.
    readonly property bool hasUnsavedEdits: (keyMatrixMain !== null && keyMatrixMain.isSave)
                                            || (dpiSettingMain !== null && dpiSettingMain.isSave)
                                            || (lightControlMain !== null && lightControlMain.isSave)

    // The panels of a served mouse: made by makeDevicePanels with the first
    // initUI, null until then. A start without a mouse shows only the
    // waiting window and does not build them (most of the scene's items).
    property Item mouseMain: null
    property Item keyMatrixMain: null
    property Item dpiSettingMain: null
    property Item lightControlMain: null
    // The window's artwork (background, title bar, start-up logo) is decoded
    // from the first served mouse on, with its panels: a start without a
    // mouse shows only the waiting window, and decoding the full-window
    // background would take the CPU the first frame needs.
    readonly property bool artworkWanted: keyMatrixMain !== null
    // The notice of a start without a mouse (desktops without a tray): made
    // when first shown, so a start with a mouse never builds it.
    property Item waitingItem: null

    // Parts of the frame (SceneFrame.qml) by the names of their ids there,
    // set when the frame is complete; null before.
    property Item envItem: null
    property Item panelleft: null
    property Item keyMatrixSlot: null
    property Item reportRateRect: null
    property Item reportRateList: null
    property Item bottomBar: null
    property Item panelRight: null
    property Item dpiSettingSlot: null
    property Item lightControlSlot: null
    property Item upItem: null
    property Item mouseSlot: null
    property Item mainMask: null
    property Item devicePages: null
    property Item profileMain: null
    property Item factorysure: null
    property Item askMenu: null
    property var askModel: null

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

    // Pages made by devicePage when they are first opened; null until then.
    property Item macroEditorMain: null
    property Item gunControlMain: null
    property Item systemSettingMain: null
    property Item keyAssigmentMain: null

    signal msg_KB(bool isDown, int usbCode)
    signal msg_MS(bool isDown, int code, int x, int y)

    // ---- Back-end helpers --------------------------------------------------

    // Calls a slot of the view that a later part of the back end provides;
    // while it is missing the call is skipped with a debug line.
    function callView(name, args, fallback) {
        var slot = ui_View[name]
        if (typeof slot !== "function") {
            console.warn("scene: the back end has no slot " + name + " yet")
            return fallback
        }
        return slot.apply(ui_View, args === undefined ? [] : args)
    }

    function globalText(key, fallback) {
        var value = ui_View.getGlobalData(key)
        return value === undefined || value === null ? fallback : String(value)
    }

    function globalBool(key, fallback) {
        var value = ui_View.getGlobalData(key)
        if (value === undefined || value === null)
            return fallback
        return value === true || String(value) === "true"
    }

    // The texts of a language file's section; the positions of each section
    // are named in the scene's text table (view/scene_texts.cpp), whose
    // named texts the pages read ("texts").
    function loadTexts(section) {
        return ui_View.getLangStrings(section, language)
    }

    // Gives every section of the text table the language's texts: positions
    // the file does not supply, or supplies empty, keep the built-in text,
    // so a missing file or section never blanks a page. Pages made later
    // read the same texts.
    function loadLanguage() {
        var sections = texts.sections()
        for (var i = 0; i < sections.length; ++i)
            texts.merge(sections[i], loadTexts(sections[i]))
        keyCatalogue.setNames(loadTexts("keyCode"))
        // Loads the DPI notice texts of the tray; the scene keeps nothing.
        loadTexts("other")
    }

    // ---- Entry points of the back end ---------------------------------------

    // The pages a served mouse opens: made by devicePage on first use (a
    // mouse that is never edited costs neither their start-up time nor their
    // memory). Their documents are loaded then too, not with this one.
    readonly property var devicePageKinds: [
        { name: "macroEditorMain", file: "Z4/MacroEditor.qml" },
        { name: "gunControlMain", file: "Z4/GunControl.qml" },
        { name: "systemSettingMain", file: "Z4/SystemSetting.qml" },
        { name: "keyAssigmentMain", file: "Z4/KeyAssigment.qml" }]

    // The page of that name, made, with its texts and the stored state, on
    // the first call; null for a name that is no such page.
    function devicePage(name) {
        if (mainIten[name])
            return mainIten[name]
        if (!ensureFrame())
            return null
        var kind = null
        for (var i = 0; i < devicePageKinds.length; ++i)
            if (devicePageKinds[i].name === name)
                kind = devicePageKinds[i]
        if (!kind)
            return null
        var page = makePanel(kind.file, devicePages, { objectName: name, visible: false })
        if (!page)
            return null
        mainIten[name] = page
        if (name === "macroEditorMain") {
            page.deleteMacro.connect(macroDeleted)
            page.modifyMacroName.connect(macroRenamed)
            page.modifyMacroData.connect(macroChanged)
        } else if (name === "keyAssigmentMain") {
            page.closed.connect(function() {
                mainMask.visible = false
                mouseMain.selectKey = -1
            })
        }
        if (name === "systemSettingMain")
            page.init(false, false)
        else
            page.init()
        return page
    }

    // Makes the panels in their places, loading their documents then: the
    // mouse picture first, as the button list follows its button count, then
    // the DPI page, whose stage count the lighting page follows.
    function makeDevicePanels() {
        if (keyMatrixMain)
            return
        mouseMain = makePanel("Z4/Mouse.qml", mouseSlot,
                              { objectName: "mouseMain", visible: false, width: mouseSlot.width, height: mouseSlot.height })
        keyMatrixMain = makePanel("Z4/KeyMatrix.qml", keyMatrixSlot, { objectName: "keyMatrixMain" })
        dpiSettingMain = makePanel("Z4/DpiSetting.qml", dpiSettingSlot, { objectName: "dpiSettingMain" })
        lightControlMain = makePanel("Z4/LightControl.qml", lightControlSlot, { objectName: "lightControlMain" })
        mouseMain.clickKey.connect(openKeyAssigment)
        keyMatrixMain.enterBtn.connect(function(index) { mouseMain.selectKey = index })
        keyMatrixMain.leaveBtn.connect(function(index) {
            if (!keyAssigmentMain || !keyAssigmentMain.visible)
                mouseMain.selectKey = -1
        })
        keyMatrixMain.clickBtn.connect(openKeyAssigment)
    }

    // Makes an object of that document in the slot; null, with a warning,
    // when the document does not load.
    function makePanel(file, slot, properties) {
        var component = Qt.createComponent(file)
        var panel = component.status === Component.Ready ? component.createObject(slot, properties) : null
        if (!panel)
            console.warn("scene: could not make " + file + ": " + component.errorString())
        return panel
    }

    // Called by the view once the window's first frame is drawn: the frame
    // is made in the event loop's idle time from then on.
    function makeFrame() {
        frameLoader.active = true
    }

    // Makes the frame now if it is not complete yet; false if it cannot be
    // made.
    function ensureFrame() {
        if (frameLoader.status !== Loader.Ready) {
            frameLoader.asynchronous = false
            frameLoader.active = true
        }
        return profileMain !== null
    }

    function initUI() {
        if (!ensureFrame())
            return
        makeDevicePanels()
        setProtectUI(1000)
        if (waitingItem)
            waitingItem.visible = false
        mainIten.visible = true
        if (!isPownOn) {
            isColorful = globalBool("mouse/isColorful", isColorful)
            icType = globalText("mouse/icType", icType)
            is55328 = globalBool("mouse/is55328", is55328)
            isGun = globalBool("mouse/isGun", isGun)
            var keyCount = parseInt(globalText("mouse/keyCount", "8"))
            mouseMain.keyCount = isNaN(keyCount) ? 8 : Math.max(0, Math.min(8, keyCount))
            var lang = globalText("common/language", language)
            if (lang !== "")
                language = lang
            url = globalText("common/url", url)
            askModel.setProperty(0, "textValue", url)

            ui_Engine.useFirstDeviceProfile()

            loadLanguage()

            var profileNo = profileMain.validProfileNo(parseInt(globalText("mouse/profileNo", "0")))
            profileMain.profileNo = profileNo
            profileMain.init()
            upItem.profileBtn.currentSelect = profileMain.rowOfProfile(profileNo)
            upItem.profileBtn.closeMenu()
            console.log("profileNo", profileNo)
            ui_View.setCurrentProfile(profileNo)
            // After the active profile is chosen, so the box shows its rate.
            reportRateRect.init()

            keyMatrixMain.init(false)
            dpiSettingMain.init(false)
            lightControlMain.init(false)
            isPownOn = true
        }
        // A failed read gives 0, which the view does not pass on: the shown
        // stage then stays as it is.
        ui_View.setCurrentDPI(callView("mouseGetCurrentDPI", [], 0))
    }

    function run() {
    }

    function setProtectUI(interval) {
        protectUIItem.setBusy(true)
        ui_View.setEnabled(false)
        var ms = parseInt(interval)
        tmrProtectUI.interval = isNaN(ms) || ms < 0 ? 0 : ms
        tmrProtectUI.restart()
    }

    function controlUIEnable(isEnable) {
        if (isEnable) {
            protectUIItem.setBusy(false)
            enableViewIfConnected()
        } else {
            protectUIItem.setBusy(true)
            ui_View.setEnabled(false)
        }
    }

    function enableViewIfConnected() {
        if (isDeviceConnected)
            ui_View.setEnabled(true)
    }

    // The view passes on stages 1 to 8 only.
    function setCurrentDPI(dpiValue) {
        if (dpiSettingMain)
            dpiSettingMain.currentDPI = Number(dpiValue) - 1
    }

    function detectKeyboard(isDown, usbCode) {
        msg_KB(isDown, usbCode)
    }

    function detectMouse(isDown, code, x, y) {
        msg_MS(isDown, code, x, y)
    }

    // Shown instead of the hidden window on desktops without a system tray
    // while no mouse is connected. The panel covers the scene and takes every
    // click, so the view may take input for its Quit button.
    function showWaiting(isWaiting) {
        if (isWaiting && !waitingItem)
            waitingItem = makePanel("basic/WaitingPanel.qml", mainIten,
                                    { objectName: "waitingItem", z: 98, width: mainIten.width, height: mainIten.height })
        if (waitingItem)
            waitingItem.visible = isWaiting
        if (isWaiting) {
            tmrProtectUI.stop()
            protectUIItem.setBusy(false)
            closeModalPages()
            mainIten.visible = true
            ui_View.setEnabled(true)
        }
    }

    // ---- Scene functions ---------------------------------------------------

    function mainFocus() {
        if (!profileMain)
            return
        reportRateList.closeMenu()
        upItem.profileBtn.closeMenu()
        askMenu.visible = false
        if (!dpiSettingMain)
            return
        if (dpiSettingMain.dpiSegment)
            dpiSettingMain.dpiSegment.closeMenu()
        if (lightControlMain.lightModel)
            lightControlMain.lightModel.closeMenu()
        // Also ends an input on the lighting page, so Save takes it.
        lightControlMain.lightControlFocus()
    }

    function askMenuCmd(cmd) {
        if (cmd !== 0)
            return
        // Only web addresses go to the desktop's handler, never files or
        // programs named by a damaged configuration.
        var address = String(url).trim()
        if (/^https?:\/\/[^\s]+$/i.test(address))
            Qt.openUrlExternally(address)
        else
            console.warn("scene: help address is not an http or https address: " + address)
    }

    function showModal(page) {
        if (!page)
            return
        mainFocus()
        mainMask.visible = true
        page.x = Math.round((mainIten.width - page.width) / 2)
        page.y = Math.round((mainIten.height - page.height) / 2)
        page.visible = true
    }

    // Before the frame is made no page can be open.
    function closeModalPages() {
        if (!profileMain)
            return
        var pages = [macroEditorMain, gunControlMain, systemSettingMain, keyAssigmentMain, profileMain, factorysure]
        for (var i = 0; i < pages.length; ++i)
            if (pages[i])
                pages[i].visible = false
        mainMask.visible = false
        askMenu.visible = false
    }

    function openKeyAssigment(index) {
        if (index < 0 || index >= keyMatrixMain.modKeys.count)
            return
        mouseMain.selectKey = index
        // The only button left with the left click keeps it.
        if (keyMatrixMain.modKeys.checkOneLeftKey()) {
            mouseMain.selectKey = -1
            return
        }
        var page = devicePage("keyAssigmentMain")
        if (!page)
            return
        page.show(index)
        mainMask.visible = true
    }

    function clearSaveMarks() {
        keyMatrixMain.isSave = false
        dpiSettingMain.isSave = false
        lightControlMain.isSave = false
    }

    function saveAll() {
        mainFocus()
        if (!hasUnsavedEdits)
            return
        controlUIEnable(false)
        if (keyMatrixMain.isSave) {
            keyMatrixMain.isSave = false
            keyMatrixMain.modKeys.saveData()
        }
        if (dpiSettingMain.isSave) {
            dpiSettingMain.isSave = false
            dpiSettingMain.saveData()
        }
        if (lightControlMain.isSave) {
            lightControlMain.isSave = false
            lightControlMain.saveData()
        }
        controlUIEnable(true)
    }

    // Called by the engine once it has stored and uploaded profile number n
    // as the active one: the pages show it, and their unsaved edits, which
    // belonged to the old state, are dropped. An open (made) settings page
    // shows the profile's pointer settings.
    function showActiveProfile(n) {
        profileMain.profileNo = n
        upItem.profileBtn.currentSelect = profileMain.rowOfProfile(n)
        clearSaveMarks()
        keyMatrixMain.init(false)
        reportRateRect.init()
        dpiSettingMain.init(false)
        lightControlMain.init(false)
        if (systemSettingMain)
            systemSettingMain.init(false, false)
    }

    // Called by the engine after it restored the guns: a made gun editor
    // shows them.
    function showStoredGuns() {
        if (gunControlMain)
            gunControlMain.init()
    }

    // Makes profile number n the active one and uploads it whole (nothing
    // for the active one).
    function switchProfile(n) {
        ui_Engine.switchProfile(n)
    }

    // The active profile's file was replaced (an import into it): the pages
    // show and the mouse gets the new content.
    function reloadActiveProfile() {
        ui_Engine.reloadActiveProfile()
    }

    function factoryReset() {
        factorysure.visible = false
        mainMask.visible = false
        ui_Engine.factoryReset()
    }

    // The macro editor's changes reach the buttons of the shown list bound
    // to the macro through the engine, which stores and uploads what they
    // need; the list then shows the result.

    // A deleted macro's buttons show their factory definitions.
    function macroDeleted(macroName) {
        var rows = ui_Engine.macroDeleted(macroName, keyMatrixMain.modKeys.codes())
        for (var i = 0; i < rows.length; ++i) {
            var factory = keyMatrixMain.modKeys_tmp.get(rows[i])
            keyMatrixMain.modKeys.set(rows[i], { keyCode0: factory.keyCode0, keyCode1: factory.keyCode1,
                                                 keyCode2: factory.keyCode2, keyCode3: factory.keyCode3,
                                                 keyText: factory.keyText })
        }
    }

    // Raised by the editor once the store has renamed the macro file and
    // rewritten the profiles' bindings: the rows show the new name.
    function macroRenamed(oldMacroName, newMacroName) {
        var rows = ui_Engine.macroRenamed(oldMacroName, newMacroName, keyMatrixMain.modKeys.codes())
        for (var i = 0; i < rows.length; ++i)
            keyMatrixMain.modKeys.setProperty(rows[i], "keyText", String(newMacroName))
    }

    function macroChanged(macroName) {
        if (!ui_Engine.macroEdited(macroName, keyMatrixMain.modKeys.codes()))
            devicePage("macroEditorMain").noticeRefused(macroName)
    }

    // Key events of the keyboard hook reach the macro editor while it records
    // or waits for a key, and only while one of its macros is selected.
    onMsg_KB: function(isDown, usbCode) {
        if (!macroEditorMain)
            return
        var list = macroEditorMain.macroNumber_lv
        if (!list || list.currentIndex < 0)
            return
        if (macroEditorMain.isInputting)
            macroEditorMain.detectKeyboard(isDown, usbCode)
        else if (macroEditorMain.isInsertting)
            macroEditorMain.detectInput(isDown, usbCode)
    }

    // ---- Children, bottom to top --------------------------------------------

    MouseArea {
        id: dragRegion
        anchors.fill: parent
        hoverEnabled: true
        property point pressPos
        onPressed: function(mouse) {
            pressPos = Qt.point(mouse.x, mouse.y)
            mainIten.mainFocus()
        }
        onPositionChanged: function(mouse) {
            if (!pressed)
                return
            ui_Ctl.onXChanged(mouse.x - pressPos.x)
            ui_Ctl.onYChanged(mouse.y - pressPos.y)
        }
    }

    Image {
        id: powerOnLogo
        objectName: "powerOnLogo"
        anchors.centerIn: parent
        source: artworkWanted ? sourcePowerOn : ""
        // Shown from initUI on, after the window's first frame; shown once,
        // so the picture is not kept once the scene is revealed.
        asynchronous: true
        cache: false
    }

    BusyIndicator {
        id: protectUIItem
        objectName: "protectUIItem"
        anchors.centerIn: parent
        z: 99
    }

    Timer {
        id: tmrProtectUI
        interval: 1000
        repeat: false
        onTriggered: {
            mainIten.enableViewIfConnected()
            protectUIItem.setBusy(false)
            if (powerOnLogo.visible && mainIten.isDeviceConnected) {
                powerOnLogo.visible = false
                powerOnLogo.source = ""
                envItem.visible = true
                panelleft.visible = true
                bottomBar.visible = true
                panelRight.visible = true
                upItem.visible = true
                mouseMain.visible = true
                ui_View.sceneRevealed()
            }
        }
    }

    // Everything else of the window (see SceneFrame.qml): the view starts it
    // with makeFrame once the window's first frame is drawn, and it is made
    // in the event loop's idle time; ensureFrame makes it at once when it is
    // needed sooner. A window that starts hidden makes it when first needed.
    Loader {
        id: frameLoader
        anchors.fill: parent
        active: false
        asynchronous: true
        source: "SceneFrame.qml"
        onStatusChanged: {
            if (status === Loader.Error)
                console.warn("scene: could not make SceneFrame.qml")
        }
    }

    GunData {
        id: gunData
        objectName: "gunData"
    }
    PointerSettings {
        id: pointerSettings
        objectName: "pointerSettings"
    }
}
