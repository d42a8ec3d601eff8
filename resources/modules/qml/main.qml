import QtQuick
import MouseConfig 1.0
import "./basic"
import "./Z4"

// Root of the user interface: its state, texts and image addresses (art), the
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
    // The help menu's first entry: the installed user guide unless the
    // configuration names another address ("common/url").
    property string url: ui_View.helpAddress(undefined)
    readonly property string versionText: texts.help.version.arg(ui_View.programVersion())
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
    // Pages with unsaved edits, or settings the mouse did not take, turn the
    // Save button red.
    readonly property bool hasPageEdits: (keyMatrixMain !== null && keyMatrixMain.isSave)
                                         || (dpiSettingMain !== null && dpiSettingMain.isSave)
                                         || (lightControlMain !== null && lightControlMain.isSave)
    readonly property bool hasUnsavedEdits: ui_Engine.unwritten || hasPageEdits
    // A delete waiting for the user's confirmation (confirmDelete), null
    // while none does.
    property var deleteQuestion: null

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

    // The window's frame (SceneFrame.qml) once it is complete, null before:
    // the one reference through which the root's functions and the pages it
    // makes reach the frame's parts (sceneFrame.mainMask, ...).
    readonly property Item sceneFrame: frameLoader.status === Loader.Ready ? frameLoader.item : null

    // The addresses of the scene's images: art.image(group, name), in the
    // folder of the skin (SceneArt.qml).
    readonly property SceneArt art: SceneArt { skin: skin_No }

    // Pages made by devicePage when they are first opened; null until then.
    property Item macroEditorMain: null
    property Item gunControlMain: null
    property Item systemSettingMain: null
    property Item keyAssigmentMain: null

    // The keys of the scene: the root holds the focus when no control does,
    // and Escape, unless a control takes it, closes the topmost box or page.
    focus: true
    Keys.onEscapePressed: function(event) { event.accepted = escapeCloser.closeTopmost() }

    signal msg_KB(bool isDown, int usbCode)
    signal msg_MS(bool isDown, int code, int x, int y)

    // ---- Back-end helpers --------------------------------------------------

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
        var page = makePanel(kind.file, sceneFrame.devicePages, { objectName: name, visible: false })
        if (!page)
            return null
        mainIten[name] = page
        if (name === "macroEditorMain") {
            page.deleteMacro.connect(macroLinks.macroDeleted)
            page.modifyMacroName.connect(macroLinks.macroRenamed)
            page.modifyMacroData.connect(macroLinks.macroChanged)
        } else if (name === "keyAssigmentMain") {
            page.closed.connect(function() {
                sceneFrame.mainMask.visible = false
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
        mouseMain = makePanel("Z4/Mouse.qml", sceneFrame.mouseSlot,
                              { objectName: "mouseMain", visible: false, width: sceneFrame.mouseSlot.width, height: sceneFrame.mouseSlot.height })
        keyMatrixMain = makePanel("Z4/KeyMatrix.qml", sceneFrame.keyMatrixSlot, { objectName: "keyMatrixMain" })
        dpiSettingMain = makePanel("Z4/DpiSetting.qml", sceneFrame.dpiSettingSlot, { objectName: "dpiSettingMain" })
        lightControlMain = makePanel("Z4/LightControl.qml", sceneFrame.lightControlSlot, { objectName: "lightControlMain" })
        mouseMain.clickKey.connect(openKeyAssigment)
        keyMatrixMain.enterBtn.connect(function(index) { mouseMain.selectKey = index })
        // The scene delivers the entry into the next row before the exit
        // from the last one: only the row still marked clears the mark.
        keyMatrixMain.leaveBtn.connect(function(index) {
            if (mouseMain.selectKey === index && (!keyAssigmentMain || !keyAssigmentMain.visible))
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
        return sceneFrame !== null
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
            url = ui_View.helpAddress(ui_View.getGlobalData("common/url"))
            sceneFrame.askModel.setProperty(0, "textValue", url)

            ui_Engine.useFirstDeviceProfile()

            loadLanguage()

            var profileNo = sceneFrame.profileMain.validProfileNo(parseInt(globalText("mouse/profileNo", "0")))
            sceneFrame.profileMain.profileNo = profileNo
            sceneFrame.profileMain.init()
            sceneFrame.upItem.profileBtn.currentSelect = sceneFrame.profileMain.rowOfProfile(profileNo)
            sceneFrame.upItem.profileBtn.closeMenu()
            console.log("profileNo", profileNo)
            ui_View.setCurrentProfile(profileNo)
            // After the active profile is chosen, so the box shows its rate.
            sceneFrame.reportRateRect.init()

            keyMatrixMain.init(false)
            dpiSettingMain.init(false)
            lightControlMain.init(false)
            isPownOn = true
        }
        // A failed read gives 0, which the view does not pass on: the shown
        // stage then stays as it is.
        ui_View.setCurrentDPI(ui_View.mouseGetCurrentDPI())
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

    // The window while no mouse is connected (basic/WaitingPanel.qml). The
    // panel covers the scene and takes every click, so the view may take
    // input for its buttons. Its texts come in the configured language before
    // the scene's start step has loaded the others.
    function showWaiting(isWaiting) {
        if (isWaiting) {
            var lang = globalText("common/language", language)
            texts.merge("noMouse", ui_View.getLangStrings("noMouse", lang === "" ? language : lang))
        }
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
        if (!sceneFrame)
            return
        sceneFrame.reportRateList.closeMenu()
        sceneFrame.upItem.profileBtn.closeMenu()
        sceneFrame.askMenu.visible = false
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
        // The installed user guide is the one file they may open.
        var address = String(url).trim()
        if (/^https?:\/\/[^\s]+$/i.test(address) || ui_View.isUserGuide(address)) {
            if (!ui_View.openHelp(address))
                helpNotOpenedNotice.show(address)
        } else {
            console.warn("scene: help address is not an http or https address: " + address)
        }
    }

    function showModal(page) {
        if (!page)
            return
        mainFocus()
        sceneFrame.mainMask.visible = true
        page.x = Math.round((mainIten.width - page.width) / 2)
        page.y = Math.round((mainIten.height - page.height) / 2)
        page.visible = true
    }

    // Before the frame is made no page can be open.
    function closeModalPages() {
        if (!sceneFrame)
            return
        var pages = [macroEditorMain, gunControlMain, systemSettingMain, keyAssigmentMain, sceneFrame.profileMain, sceneFrame.factorysure]
        for (var i = 0; i < pages.length; ++i)
            if (pages[i])
                pages[i].visible = false
        sceneFrame.mainMask.visible = false
        sceneFrame.askMenu.visible = false
        deleteQuestion = null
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
        sceneFrame.mainMask.visible = true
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
        ui_Engine.retryUnwritten()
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
        sceneFrame.profileMain.profileNo = n
        sceneFrame.upItem.profileBtn.currentSelect = sceneFrame.profileMain.rowOfProfile(n)
        clearSaveMarks()
        keyMatrixMain.init(false)
        sceneFrame.reportRateRect.init()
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

    // The profile list changed outside the scene (an import from the shell).
    function showProfileList() {
        if (sceneFrame)
            sceneFrame.profileMain.init()
    }

    // Makes profile number n the active one and uploads it whole (nothing
    // for the active one).
    function switchProfile(n) {
        ui_Engine.switchProfile(n)
    }

    // The user chose profile number n: with unsaved edits "unsavedEdits"
    // asks first. Until the switch is made the drop-down shows the profile
    // that is active.
    function chooseProfile(n) {
        unsavedEdits.requestSwitch(n)
        sceneFrame.upItem.profileBtn.currentSelect = sceneFrame.profileMain.rowOfProfile(sceneFrame.profileMain.profileNo)
    }

    // Asks before a delete: `question` names what goes, `detail` (may be "")
    // says what else changes; `action` runs only when the user confirms.
    function confirmDelete(question, detail, action) {
        deleteQuestion = { text: String(question), detail: String(detail), action: action }
    }

    // The active profile's file was replaced (an import into it): the pages
    // show and the mouse gets the new content.
    function reloadActiveProfile() {
        ui_Engine.reloadActiveProfile()
    }

    function factoryReset() {
        sceneFrame.factorysure.visible = false
        sceneFrame.mainMask.visible = false
        ui_Engine.factoryReset()
    }

    // Key events of the keyboard hook, for the macro editor.
    onMsg_KB: function(isDown, usbCode) { macroLinks.passKey(isDown, usbCode) }

    // ---- Children, bottom to top --------------------------------------------

    WindowDragArea {
        id: dragRegion
        onPressed: mainIten.mainFocus()
    }

    Image {
        id: powerOnLogo
        objectName: "powerOnLogo"
        anchors.centerIn: parent
        source: artworkWanted ? art.image("index", "powerOn") : ""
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
                sceneFrame.envItem.visible = true
                sceneFrame.panelleft.visible = true
                sceneFrame.bottomBar.visible = true
                sceneFrame.panelRight.visible = true
                sceneFrame.upItem.visible = true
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
        // While a question is asked only its buttons take keys and Tab.
        enabled: !unsavedEdits.asking && mainIten.deleteQuestion === null
        onEnabledChanged: mainIten.forceActiveFocus()
        source: "SceneFrame.qml"
        onStatusChanged: {
            if (status === Loader.Error)
                console.warn("scene: could not make SceneFrame.qml")
        }
    }

    DisconnectedOverlay {
        objectName: "disconnectedOverlay"
        served: isPownOn
        z: 96
    }
    WriteFailureNotice {
        objectName: "writeFailureNotice"
        z: 97
    }
    ImportRefusedNotice {
        id: importRefusedNotice
        objectName: "importRefusedNotice"
        z: 97
    }
    HelpNotOpenedNotice {
        id: helpNotOpenedNotice
        objectName: "helpNotOpenedNotice"
        z: 97
    }
    UploadProgress {
        objectName: "uploadProgress"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.round(parent.height / 2) + 24
        z: 99
    }
    // The question before unsaved edits are left, and the delete
    // confirmation: made while they are asked.
    Loader {
        objectName: "unsavedEditsPrompt"
        anchors.fill: parent
        z: 98
        active: unsavedEdits.asking
        source: "basic/UnsavedEditsPrompt.qml"
    }
    Loader {
        objectName: "deleteConfirmation"
        anchors.fill: parent
        z: 98
        active: mainIten.deleteQuestion !== null
        source: "basic/DeleteConfirmation.qml"
    }
    Binding {
        target: unsavedEdits
        property: "pageEdits"
        value: mainIten.hasPageEdits
    }
    MacroLinks {
        id: macroLinks
        editor: macroEditorMain
        buttons: keyMatrixMain
    }
    GunData {
        id: gunData
        objectName: "gunData"
    }
    PointerSettings {
        id: pointerSettings
        objectName: "pointerSettings"
    }
    EscapeCloser {
        id: escapeCloser
        importNotice: importRefusedNotice
    }
}
