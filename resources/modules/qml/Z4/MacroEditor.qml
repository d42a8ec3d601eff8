import QtQuick
import "../basic"

// Macro editor page: the stored macros by name on the left, the actions of
// the selected one on the right. Records keys and mouse buttons from the
// global input (not the clicks on the record button itself) until the
// macro memory is full, never keeping a press without its release; inserts,
// moves, duplicates, edits and deletes actions (moves and duplicates as the
// back end's macro edit rules decide), duplicates macros, and saves every
// change at once; the main scene then re-uploads the macro to the buttons
// bound to it. The main scene makes the page when it is first opened.
PageFrame {
    id: macroEditor
    width: 640
    height: 448
    title: texts.macroEditor.title

    property bool isInputting: false
    property bool isInsertting: false
    // The macro list view; key events reach the page only while one of its
    // macros is selected.
    property alias macroNumber_lv: macroList
    property alias macroModel: macroModel
    property alias actionModel: actionModel
    property int recordCounter: 0
    // Packed size of the shown actions, bytes.
    property int packedLength: 0
    // Key chosen in the "Insert Key" box, "" for none yet.
    property string insertKeyName: ""

    readonly property int maxMacros: 100
    readonly property int maxDelay: 65535
    // Set while an import runs when the chosen file was refused (damaged or
    // not a macro): the refusal box says so and no empty macro is made.
    property bool importRefused: false
    readonly property int blockSize: macroPacker.blockSize
    readonly property int maxActions: macroPacker.maxActions

    signal deleteMacro(string macroName)
    signal modifyMacroName(string oldMacroName, string newMacroName)
    signal modifyMacroData(string macroName)

    // ---- Packing --------------------------------------------------------

    // Uploads the stored macro to macro slot `index`; a refusal shows why.
    function sendMacro(index, macroName) {
        if (macroPacker.sendMacro(index, macroName))
            return true
        noticeRefused(macroName)
        return false
    }

    // The mouse refused the stored macro: it does not fit the macro block
    // (nothing is shown for a macro without a file).
    function noticeRefused(macroName) {
        if (ui_View.loadMacroIni(String(macroName)).length > 0)
            notice.show(texts.macroEditor.macroTooLong)
    }

    // ---- Action list ------------------------------------------------------

    function actionsOf(model) {
        var list = []
        for (var i = 0; i < model.count; ++i) {
            var entry = model.get(i)
            list.push({ type: Number(entry.type), info: String(entry.info) })
        }
        return list
    }

    // True when the actions, packed, fit the mouse's macro block; shows why not.
    function fits(actions) {
        if (actions.length <= maxActions && macroPacker.pack(actions, 1).length <= blockSize)
            return true
        notice.show(texts.macroEditor.macroTooLong)
        return false
    }

    // Replaces the action list by `actions` when they fit; saves.
    function applyActions(actions, selectRow) {
        if (!fits(actions))
            return false
        actionModel.clear()
        for (var i = 0; i < actions.length; ++i)
            actionModel.append({ type: Number(actions[i].type), info: String(actions[i].info) })
        actionList.currentIndex = Math.min(selectRow, actionModel.count - 1)
        autoSave()
        return true
    }

    function selectedName() {
        return macroList.currentIndex >= 0 && macroList.currentIndex < macroModel.count
               ? String(macroModel.get(macroList.currentIndex).textValue) : ""
    }

    function refreshLength() {
        packedLength = macroPacker.pack(actionsOf(actionModel), 1).length
    }

    function autoSave() {
        refreshLength()
        var name = selectedName()
        if (name === "")
            return
        var lines = []
        for (var i = 0; i < actionModel.count; ++i)
            lines.push(String(actionModel.get(i).type) + "," + String(actionModel.get(i).info))
        var repeat = parseInt(repeatInput.textValue, 10)
        if (ui_View.saveMacroIni(name, lines, isNaN(repeat) ? 0 : repeat) === false) {
            notice.show(texts.keyAssignment.macroNotWritten)
            return
        }
        modifyMacroData(name)
    }

    function loadSelected() {
        actionModel.clear()
        var name = selectedName()
        var macro = name === "" ? null : macroPacker.storedMacro(name)
        if (macro) {
            for (var i = 0; i < macro.actions.length; ++i)
                actionModel.append({ type: Number(macro.actions[i].type), info: String(macro.actions[i].info) })
            repeatInput.textValue = String(macro.repeat)
        } else {
            repeatInput.textValue = "1"
        }
        actionList.currentIndex = -1
        refreshLength()
    }

    function selectMacro(row) {
        if (isInputting)
            stopRecord()
        macroList.currentIndex = row
        loadSelected()
    }

    function insertDelay() {
        var actions = actionsOf(actionModel)
        var at = actionList.currentIndex >= 0 ? actionList.currentIndex : actions.length
        actions.splice(at, 0, { type: 0, info: "50" })
        applyActions(actions, at)
    }

    function insertPair(name, pressType, afterSelected) {
        var actions = actionsOf(actionModel)
        var selected = actionList.currentIndex
        var at
        if (selected < 0 || selected >= actions.length)
            at = actions.length
        else if (afterSelected || selected === actions.length - 1)
            at = selected + 1
        else
            at = selected
        actions.splice(at, 0, { type: pressType, info: name }, { type: pressType + 1, info: name })
        applyActions(actions, at)
    }

    function deleteAction() {
        var row = actionList.currentIndex
        if (row < 0 || row >= actionModel.count)
            return
        actionModel.remove(row)
        actionList.currentIndex = Math.min(row, actionModel.count - 1)
        autoSave()
    }

    // Move up (step -1), move down (+1) and duplicate of the selected
    // action, as the back end's rules decide them: a release never goes
    // above its press and the macro still fits the mouse's block; a refusal
    // says why and changes nothing.
    function applyEdit(result) {
        if (!result.ok) {
            if (result.refusal === "tooLong")
                notice.show(texts.macroEditor.macroTooLong)
            else if (result.refusal === "releaseBeforePress")
                notice.show(texts.macroEditor.releaseBeforePress)
            return false
        }
        return applyActions(result.actions, result.selected)
    }

    function moveAction(step) {
        var row = actionList.currentIndex
        if (row < 0 || row >= actionModel.count)
            return false
        return applyEdit(macroPacker.moveAction(actionsOf(actionModel), row, step))
    }

    function duplicateAction() {
        var row = actionList.currentIndex
        if (row < 0 || row >= actionModel.count)
            return false
        return applyEdit(macroPacker.duplicateAction(actionsOf(actionModel), row))
    }

    // The action menu's rows that do nothing for the selected row (-1: the
    // space below the rows).
    function disabledActionRows(row) {
        if (row < 0 || row >= actionModel.count)
            return [0, 6, 7, 8]
        var rows = []
        if (row === 0)
            rows.push(6)
        if (row === actionModel.count - 1)
            rows.push(7)
        return rows
    }

    function editDelay(row, text) {
        if (row < 0 || row >= actionModel.count || Number(actionModel.get(row).type) !== 0)
            return
        var value = String(text).trim()
        if (!/^\d+$/.test(value))
            return
        // A delay of the macro file is 0 to 65535 ms.
        var actions = actionsOf(actionModel)
        actions[row].info = String(Math.min(maxDelay, parseInt(value, 10)))
        applyActions(actions, row)
    }

    // ---- Recording and the "Insert Key" box ---------------------------------

    function startRecord() {
        if (selectedName() === "")
            return
        macroEditorFocus()
        actionModel.clear()
        refreshLength()
        recordCounter = 0
        recordTimer.restart()
        isInputting = true
    }

    // Ends the recording. A key or button still held gets its release at
    // the end, so the mouse never holds it down after playing the macro.
    function stopRecord() {
        recordTimer.stop()
        isInputting = false
        if (heldPresses(actionsOf(actionModel)).length > 0)
            replaceActions(withReleases(actionsOf(actionModel)))
        autoSave()
    }

    function packs(actions) {
        return actions.length <= maxActions && macroPacker.pack(actions, 1).length <= blockSize
    }

    // The presses of `actions` whose release does not follow, in the order
    // pressed ({ type, info } of each press).
    function heldPresses(actions) {
        var held = []
        for (var i = 0; i < actions.length; ++i) {
            var type = Number(actions[i].type), info = String(actions[i].info)
            // The held press of this key or button: a press's own kind, a
            // release's press.
            var at = -1
            for (var h = 0; h < held.length; ++h)
                if (held[h].info === info && (held[h].type === type || held[h].type === type - 1))
                    at = h
            if ((type === 1 || type === 3) && at < 0)
                held.push({ type: type, info: info })
            else if ((type === 2 || type === 4) && at >= 0)
                held.splice(at, 1)
        }
        return held
    }

    // `actions` with a release of every held press appended, last pressed
    // first released; when the releases do not fit, the latest actions make
    // room for them.
    function withReleases(actions) {
        var kept = actions.slice()
        for (;;) {
            var held = heldPresses(kept)
            var completed = kept.slice()
            for (var h = held.length - 1; h >= 0; --h)
                completed.push({ type: held[h].type + 1, info: held[h].info })
            if (held.length === 0 || packs(completed))
                return completed
            kept.pop()
        }
    }

    function replaceActions(actions) {
        actionModel.clear()
        for (var i = 0; i < actions.length; ++i)
            actionModel.append({ type: Number(actions[i].type), info: String(actions[i].info) })
        actionList.currentIndex = -1
        actionList.positionViewAtEnd()
        refreshLength()
    }

    function record(isDown, code) {
        var name = keyCatalogue.nameOf(code)
        if (name === "")
            return
        var added = []
        if (actionModel.count > 0 && delayBox.isSelect)
            added.push({ type: 0, info: String(recordCounter * 10) })
        var type = code < 0xF0 ? (isDown ? 1 : 2) : (isDown ? 3 : 4)
        added.push({ type: type, info: name })
        if (!packs(actionsOf(actionModel).concat(added))) {
            // The macro memory is full: what is recorded stays, whole.
            stopRecord()
            notice.show(texts.macroEditor.recordingFull)
            return
        }
        recordCounter = 0
        for (var i = 0; i < added.length; ++i)
            actionModel.append({ type: Number(added[i].type), info: String(added[i].info) })
        actionList.positionViewAtEnd()
        refreshLength()
    }

    // A left button event at screen point (x, y) that works the record
    // button: the click that starts or stops the recording is no part of it.
    function isOnRecordButton(x, y) {
        var p = recordButton.mapFromGlobal(x, y)
        return p.x >= 0 && p.y >= 0 && p.x < recordButton.width && p.y < recordButton.height
    }

    function detectKeyboard(isDown, usbCode) {
        if (isInputting)
            record(isDown, Number(usbCode) & 0xFF)
    }

    function detectInput(isDown, usbCode) {
        var code = Number(usbCode) & 0xFF
        if (!isInsertting || code >= 0xF0)
            return
        var name = keyCatalogue.nameOf(code)
        if (name !== "")
            insertKeyName = name
    }

    function openInsertKey() {
        insertKeyName = ""
        isInsertting = true
    }

    function closeInsertKey(isOk) {
        isInsertting = false
        if (isOk && insertKeyName !== "")
            insertPair(insertKeyName, 1, false)
        insertKeyName = ""
    }

    // ---- Macro list -----------------------------------------------------

    function macroNames() {
        var names = []
        for (var i = 0; i < macroModel.count; ++i)
            names.push(String(macroModel.get(i).textValue))
        return names
    }

    function storeNames() {
        var names = macroNames()
        ui_View.updataNameList(0, names)
        if (keyAssigmentMain)
            keyAssigmentMain.setMacroNames(names)
    }

    function freeName() {
        var names = macroNames()
        for (var n = 0; ; ++n) {
            if (names.indexOf("Macro_" + n) < 0)
                return "Macro_" + n
        }
    }

    // The names the macro store refuses.
    function isNameAllowed(name) {
        var text = String(name)
        if (text === "" || text === "." || text.indexOf("..") >= 0 || text.indexOf("/") >= 0
                || text.indexOf("\\") >= 0 || text.length > 64)
            return false
        return !/[\u0000-\u001f\u007f-\u009f\u2028\u2029]/.test(text)
    }

    function newMacro() {
        if (macroModel.count >= maxMacros)
            return
        var name = freeName()
        if (ui_View.createMacroIni(name, 0) === false) {
            notice.show(texts.keyAssignment.macroNotWritten)
            return
        }
        macroModel.append({ textValue: name })
        selectMacro(macroModel.count - 1)
        storeNames()
    }

    // Delete (button or name menu): asks first, naming the macro and, when
    // buttons use it, saying that they go back to their default; confirmed,
    // the macro goes (deleteSelected).
    function askDeleteSelected() {
        var name = selectedName()
        if (name === "")
            return
        if (isInputting)
            stopRecord()
        var bound = macroLinks.boundButtons(name)
        mainIten.confirmDelete(texts.confirm.deleteMacro.arg(name),
                               bound > 0 ? texts.confirm.boundButtonsReset.arg(bound) : "",
                               function() {
                                   if (selectedName() === name)
                                       deleteSelected()
                               })
    }

    function deleteSelected() {
        var name = selectedName()
        if (name === "")
            return
        if (isInputting)
            stopRecord()
        if (ui_View.deleteMacroIni(name) === false && ui_View.loadMacroIni(name).length > 0) {
            notice.show(texts.keyAssignment.macroNotWritten)
            return
        }
        var row = macroList.currentIndex
        actionModel.clear()
        deleteMacro(name)
        macroModel.remove(row)
        macroList.currentIndex = Math.min(row, macroModel.count - 1)
        loadSelected()
        storeNames()
    }

    Connections {
        target: ui_View
        function onImportFailed() { macroEditor.importRefused = true }
    }

    function importMacro() {
        if (macroModel.count >= maxMacros)
            return
        var name = freeName()
        var row = macroList.currentIndex >= 0 ? macroList.currentIndex : macroModel.count
        importRefused = false
        var imported = ui_View.loadMacroFile(name)
        if (!imported && importRefused)
            return
        if (!imported && ui_View.createMacroIni(name, 0) === false) {
            notice.show(texts.keyAssignment.macroNotWritten)
            return
        }
        macroModel.insert(row, { textValue: name })
        selectMacro(row)
        storeNames()
    }

    // A copy of the selected macro under a free name ("<name> copy"), right
    // below it and selected; buttons stay bound to the original.
    function duplicateMacro() {
        var name = selectedName()
        if (name === "" || macroModel.count >= maxMacros)
            return false
        if (isInputting)
            stopRecord()
        var stored = macroPacker.storedMacro(name)
        if (!stored)
            return false
        var copy = macroPacker.copyName(name, macroNames(), texts.macroEditor.copyName)
        var lines = []
        for (var i = 0; i < stored.actions.length; ++i)
            lines.push(String(stored.actions[i].type) + "," + String(stored.actions[i].info))
        if (!isNameAllowed(copy) || ui_View.createMacroIni(copy, 0) === false
                || ui_View.saveMacroIni(copy, lines, stored.repeat) === false) {
            notice.show(texts.keyAssignment.macroNotWritten)
            return false
        }
        var row = macroList.currentIndex + 1
        macroModel.insert(row, { textValue: copy })
        selectMacro(row)
        storeNames()
        return true
    }

    function exportMacro() {
        var name = selectedName()
        if (name !== "")
            ui_View.saveMacroFile(name)
    }

    // Renames a macro; the list and the bindings change only once the store
    // has renamed the file.
    function renameMacro(row, newName) {
        if (row < 0 || row >= macroModel.count)
            return false
        var oldName = String(macroModel.get(row).textValue)
        var name = String(newName)
        if (name === oldName || macroNames().indexOf(name) >= 0)
            return false
        if (!isNameAllowed(name) || ui_View.modifyMacroNameUpdateProfile(oldName, name) !== true) {
            notice.show(texts.macroEditor.nameRefused)
            return false
        }
        macroModel.setProperty(row, "textValue", name)
        storeNames()
        modifyMacroName(oldName, name)
        return true
    }

    function init() {
        var list = macroPacker.storedNames()
        macroModel.clear()
        for (var i = 0; i < list.length; ++i)
            macroModel.append({ textValue: list[i] })
        macroList.currentIndex = list.length > 0 ? 0 : -1
        loadSelected()
    }

    // Commits open in-place edits and closes the menus.
    function macroEditorFocus() {
        nameMenu.visible = false
        actionMenu.visible = false
        repeatInput.closeFocus()
        forceActiveFocus()
        macroList.editRow = -1
        actionList.editRow = -1
    }

    function close() {
        if (isInputting)
            stopRecord()
        closeInsertKey(false)
        macroEditorFocus()
        visible = false
        z = 0
        if (keyAssigmentMain)
            keyAssigmentMain.keyAssigmentFocus()
        sceneFrame.mainMask.visible = keyAssigmentMain !== null && keyAssigmentMain.visible
    }

    onCloseClicked: close()

    // Escape: closes the page's topmost box (the key to insert, a menu, the
    // notice); false when none is open.
    function closeTopBox() {
        if (isInsertting) {
            closeInsertKey(false)
            return true
        }
        if (nameMenu.visible || actionMenu.visible) {
            nameMenu.visible = false
            actionMenu.visible = false
            return true
        }
        if (notice.visible) {
            notice.visible = false
            return true
        }
        return false
    }

    // Mouse buttons while recording, the left one too, except on the record
    // button.
    Connections {
        target: mainIten
        function onMsg_MS(isDown, code, x, y) {
            if (!macroEditor.isInputting || macroList.currentIndex < 0 || code < 0xF0 || code > 0xF4)
                return
            if (code === 0xF0 && macroEditor.isOnRecordButton(x, y))
                return
            macroEditor.record(isDown, code)
        }
    }

    Timer {
        id: recordTimer
        interval: 10
        repeat: true
        onTriggered: macroEditor.recordCounter += 1
    }

    ListModel { id: macroModel }
    ListModel { id: actionModel }

    MacroEditorNotice {
        id: notice
        objectName: "macroNotice"
        parent: mainIten
        anchors.horizontalCenter: parent.horizontalCenter
        y: mainIten.height - 84
    }

    // Clicks on the empty page close menus and edits.
    MouseArea {
        anchors.fill: parent
        onPressed: function(mouse) { macroEditor.macroEditorFocus(); mouse.accepted = false }
    }

    // ---- Left: macro names ----------------------------------------------

    Text {
        x: 16; y: 12
        text: texts.macroEditor.macroName
        font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
        color: fontColor
    }

    Rectangle {
        id: macroBox
        x: 16; y: 36
        width: 180; height: 310
        color: colorBlack
        border.width: 1; border.color: colorGray1

        MacroEditorNameList {
            id: macroList
            objectName: "macroList"
            anchors.fill: parent
            anchors.margins: 1
            model: macroModel
            editor: macroEditor
            menu: nameMenu
        }
    }

    Row {
        x: 16; y: 356
        spacing: 12
        TextButton {
            objectName: "newMacro"
            width: 84
            text: texts.macroEditor.newMacro
            onClicked: macroEditor.newMacro()
        }
        TextButton {
            objectName: "deleteMacro"
            width: 84
            text: texts.macroEditor.deleteMacro
            onClicked: macroEditor.askDeleteSelected()
        }
    }

    // ---- Right: actions of the selected macro -----------------------------

    Text {
        x: 212; y: 12
        text: texts.macroEditor.action
        font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
        color: fontColor
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 12
        objectName: "packedLength"
        text: packedLength + " / " + blockSize + " B"
        font.family: fontFamily; font.pixelSize: fontMinSize
        color: colorGray2
    }

    Rectangle {
        x: 212; y: 36
        width: 410; height: 310
        color: colorBlack
        border.width: 1; border.color: isInputting ? colorOrange : colorGray1

        // A right click below the rows (an empty macro has none) opens the
        // action menu for inserting at the end.
        MouseArea {
            objectName: "actionListSpace"
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            onPressed: function(mouse) {
                macroEditor.macroEditorFocus()
                if (macroEditor.isInputting || macroList.currentIndex < 0)
                    return
                actionList.currentIndex = -1
                var p = mapToItem(macroEditor.body, mouse.x, mouse.y)
                actionMenu.openAt(p.x, p.y, macroEditor.body, macroEditor.disabledActionRows(-1))
            }
        }

        MacroEditorActionList {
            id: actionList
            objectName: "actionList"
            anchors.fill: parent
            anchors.margins: 1
            model: actionModel
            editor: macroEditor
            menu: actionMenu
        }
    }

    Row {
        x: 212; y: 356
        spacing: 16
        TextButton {
            id: recordButton
            objectName: "recordButton"
            width: 120
            restColor: isInputting ? colorOrange : colorBlue
            text: isInputting ? texts.macroEditor.stopRecord : texts.macroEditor.startRecord
            onClicked: isInputting ? macroEditor.stopRecord() : macroEditor.startRecord()
        }
        CheckBox {
            id: delayBox
            objectName: "delayBox"
            anchors.verticalCenter: parent.verticalCenter
            textValue: texts.macroEditor.delay
        }
        Item { width: 8; height: 1 }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: texts.macroEditor.times
            font.family: fontFamily; font.pixelSize: fontNormalSize
            color: fontColor
        }
        Rectangle {
            width: 60; height: 22
            anchors.verticalCenter: parent.verticalCenter
            color: colorBlack
            border.width: 1; border.color: colorGray1
            RectInput {
                id: repeatInput
                objectName: "repeatInput"
                anchors.centerIn: parent
                minValue: 1
                maxValue: 9999
                textValue: "1"
                onEndInputSignal: macroEditor.autoSave()
            }
        }
    }

    MacroEditorMenu {
        id: nameMenu
        objectName: "nameMenu"
        entries: [texts.macroEditor.deleteMacro, texts.macroEditor.importMacro, texts.macroEditor.exportMacro,
                  texts.macroEditor.duplicateMacro]
        onChosen: function(row) {
            if (row === 0) macroEditor.askDeleteSelected()
            else if (row === 1) macroEditor.importMacro()
            else if (row === 2) macroEditor.exportMacro()
            else macroEditor.duplicateMacro()
        }
    }

    MacroEditorMenu {
        id: actionMenu
        objectName: "actionMenu"
        entries: [texts.macroEditor.deleteAction, texts.macroEditor.insertDelay, texts.macroEditor.insertKey,
                  texts.macroEditor.insertLeftKey, texts.macroEditor.insertMiddleKey, texts.macroEditor.insertRightKey,
                  texts.macroEditor.moveUp, texts.macroEditor.moveDown, texts.macroEditor.duplicateAction]
        onChosen: function(row) {
            switch (row) {
            case 0: macroEditor.deleteAction(); break
            case 1: macroEditor.insertDelay(); break
            case 2: macroEditor.openInsertKey(); break
            case 3: macroEditor.insertPair("MS-L", 3, true); break
            case 4: macroEditor.insertPair("MS-M", 3, true); break
            case 5: macroEditor.insertPair("MS-R", 3, true); break
            case 6: macroEditor.moveAction(-1); break
            case 7: macroEditor.moveAction(1); break
            default: macroEditor.duplicateAction(); break
            }
        }
    }

    MacroEditorInsertKey {
        objectName: "insertKeyMask"
        anchors.fill: parent
        visible: isInsertting
        keyName: insertKeyName
        onClosed: function(isOk) { macroEditor.closeInsertKey(isOk) }
    }
}
