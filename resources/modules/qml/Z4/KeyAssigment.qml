import QtQuick
import MouseConfig 1.0
import "../basic"

// Button assignment page: edits the definition of one button of the list
// (four codes and their display text). Every choice replaces the whole
// definition; closing the page hands a changed definition back to the list,
// which marks itself unsaved, and uploads a chosen macro at once.
PageFrame {
    id: keyAssigment
    width: 560
    height: 440
    title: texts.keyAssignment.key + (mouseMain.selectKey + 1) + " : " + keyString

    property int keyCode0: 0
    property int keyCode1: 0
    property int keyCode2: 0
    property int keyCode3: 0
    property string keyString: ""
    property string keyCode: "00000000"
    property bool isFireInput: false
    property bool isComboInput: false

    // Fire settings kept between openings.
    property string rateText: "10 ms"
    // Key combination being captured.
    property int comboModifiers: 0
    property var comboKeys: []
    property string comboText: ""

    // Definitions written by the radio buttons and choosers: { code: eight
    // hexadecimal digits, label: the name of its text in texts.keyAssignment }.
    readonly property var mouseChoices: keyCatalogue.offeredChoices(KeyFunction.MouseButton)
    readonly property var mediaChoices: keyCatalogue.offeredChoices(KeyFunction.Media)
    readonly property var dpiChoices: keyCatalogue.offeredChoices(KeyFunction.Dpi)
    readonly property var windowsChoices: keyCatalogue.offeredChoices(KeyFunction.Windows)
    readonly property var shortcutChoices: keyCatalogue.offeredChoices(KeyFunction.Shortcut)
    readonly property var gunChoices: keyCatalogue.offeredChoices(KeyFunction.Gun)
    property alias macroNames: macroModel
    // The drop-down lists of the media, Windows and shortcut definitions.
    readonly property DropDownList mediaList: mediaSection.list
    readonly property DropDownList windowsList: windowsSection.list
    readonly property DropDownList shortcutList: shortcutSection.list
    // The fire box's rate slider, times box and "endless" box.
    readonly property DropDownSlider rateSlider: fireSection.rateSlider
    readonly property RectInput timesInput: fireSection.timesInput
    readonly property CheckBox fireEndless: fireSection.endless

    signal closed()

    function hexOf(c0, c1, c2, c3) {
        var codes = [c0, c1, c2, c3], text = ""
        for (var i = 0; i < 4; ++i)
            text += ("0" + (Number(codes[i]) & 0xFF).toString(16)).slice(-2)
        return text
    }
    function currentHex() { return hexOf(keyCode0, keyCode1, keyCode2, keyCode3) }

    // Labels of the choosers and the stored macro names (the main scene
    // makes the page when it is first opened).
    function init() {
        setMacroNames(macroPacker.storedNames())
        mediaSection.fillLabels()
        windowsSection.fillLabels()
        shortcutSection.fillLabels()
        macroList.closeMenu()
        var slider = rateSlider.sliderControl
        slider.setValue(slider.minX + rateRatio(currentRate()) * (slider.maxX - slider.minX))
        syncChoices()
    }

    // The macro chooser lists the macro editor's names.
    function setMacroNames(names) {
        macroModel.clear()
        for (var i = 0; i < names.length; ++i)
            macroModel.append({ textValue: String(names[i]) })
        syncChoices()
    }

    function keyAssigmentFocus() {
        mediaList.closeMenu()
        windowsList.closeMenu()
        shortcutList.closeMenu()
        macroList.closeMenu()
        rateSlider.closeMenu()
        timesInput.closeFocus()
    }

    function keyCodeToString(code0, code1, code2, code3) {
        return keyCatalogue.definitionText(code0, code1, code2, code3, texts.keyAssignment)
    }

    // Splits keyCode (eight hexadecimal digits) into the four codes.
    function keyCodeStrProc() {
        var digits = String(keyCode)
        if (!/^[0-9a-fA-F]{8}$/.test(digits))
            return
        keyCode0 = parseInt(digits.substr(0, 2), 16)
        keyCode1 = parseInt(digits.substr(2, 2), 16)
        keyCode2 = parseInt(digits.substr(4, 2), 16)
        keyCode3 = parseInt(digits.substr(6, 2), 16)
        syncChoices()
    }

    // A choice with a fixed definition, its label as its text.
    function choose(choice) {
        stopCapture()
        keyCode = choice.code
        keyCodeStrProc()
        keyString = String(texts.keyAssignment[choice.label])
    }

    // The text first: the macro chooser shows the macro named by it.
    function setCodes(c0, c1, c2, c3, text) {
        keyString = String(text)
        keyCode = hexOf(c0, c1, c2, c3)
        keyCodeStrProc()
    }

    // Scrolls the content so that a list that opens shows whole.
    function revealList(list) {
        if (!list.isDrop)
            return
        Qt.callLater(function() {
            var top = list.mapToItem(sections, 0, 0).y
            var bottom = top + 24 + 24 * Math.min(list.count === undefined ? 1 : list.count, 10) + 8
            if (bottom > scroller.contentY + scroller.height)
                scroller.contentY = Math.min(bottom - scroller.height, scroller.contentHeight - scroller.height)
        })
    }

    function stopCapture() {
        isFireInput = false
        isComboInput = false
    }

    // Rate slider: knob position as a share of its run, 4 to 80 ms.
    function rateOfRatio(ratio) { return Math.max(4, Math.min(80, Math.round(4 + ratio * 76))) }
    function rateRatio(rate) { return (Math.max(4, Math.min(80, isNaN(rate) ? 10 : rate)) - 4) / 76 }
    function currentRate() {
        var rate = parseInt(rateText)
        return isNaN(rate) ? 10 : rate
    }
    function currentTimes() {
        var times = parseInt(timesInput.textValue)
        return isNaN(times) ? 0 : Math.max(0, Math.min(255, times))
    }

    // Radio buttons and choosers show the definition being edited.
    function syncChoices() {
        var hex = currentHex().toLowerCase()
        var i
        mouseSection.showCode(hex)
        dpiSection.showCode(hex)
        gunSection.showCode(hex)
        mediaSection.showCode(hex)
        windowsSection.showCode(hex)
        shortcutSection.showCode(hex)
        var macroRow = -1
        if (keyCode0 === KeyFunction.Macro) {
            for (i = 0; i < macroModel.count; ++i) {
                if (macroModel.get(i).textValue === keyString)
                    macroRow = i
            }
            for (i = 0; i < macroModes.count; ++i)
                macroModes.itemAt(i).isSelect = i === keyCode1
        }
        macroList.currentSelect = macroRow
        fireEndless.isSelect = currentTimes() === 0
    }

    function macroMode() {
        for (var i = 0; i < macroModes.count; ++i) {
            if (macroModes.itemAt(i).isSelect)
                return i
        }
        return 0
    }

    // Key events of the keyboard hook while a key box captures: index 0 for
    // the fire key, 1 for the combination.
    function detectKeyboard(isDown, usbCode, index) {
        var code = Number(usbCode) & 0xFF
        var name = keyCatalogue.nameOf(code)
        if (name === "")
            return
        if (index === 0 && isFireInput) {
            isFireInput = false
            setCodes(KeyFunction.Fire, code, currentRate(), currentTimes(),
                     keyCodeToString(KeyFunction.Fire, code, currentRate(), currentTimes()))
        } else if (index === 1 && isComboInput) {
            if (!isDown)
                return
            var modifier = keyCatalogue.modifierBit(code)
            if (modifier !== 0) {
                if (comboModifiers & modifier)
                    return
                comboModifiers |= modifier
            } else {
                if (comboKeys.length >= 2 || comboKeys.indexOf(code) >= 0)
                    return
                comboKeys = comboKeys.concat([code])
            }
            comboText = comboText === "" ? name : comboText + " + " + name
        }
    }

    function startFireCapture() {
        keyAssigmentFocus()
        isComboInput = false
        isFireInput = true
    }

    function startComboCapture() {
        keyAssigmentFocus()
        isFireInput = false
        comboModifiers = 0
        comboKeys = []
        comboText = ""
        isComboInput = true
    }

    // The text typed live lists the keys in the order pressed; the confirmed
    // definition is named by the codes, as the list names it after a restart.
    function confirmCombo() {
        isComboInput = false
        if (comboText === "")
            return
        var key1 = comboKeys.length > 0 ? comboKeys[0] : 0
        var key2 = comboKeys.length > 1 ? comboKeys[1] : 0
        setCodes(KeyFunction.Combination, comboModifiers, key1, key2,
                 keyCodeToString(KeyFunction.Combination, comboModifiers, key1, key2))
    }

    function cancelCombo() {
        isComboInput = false
        comboText = ""
    }

    // Opens the page for button `index` of the list, centred horizontally.
    function show(index) {
        var entry = keyMatrixMain.modKeys.get(index)
        stopCapture()
        keyString = String(entry.keyText)
        keyCode0 = entry.keyCode0
        keyCode1 = entry.keyCode1
        keyCode2 = entry.keyCode2
        keyCode3 = entry.keyCode3
        keyCode = currentHex()
        syncChoices()
        scroller.contentY = 0
        x = Math.round((mainIten.width - width) / 2)
        y = Math.round((mainIten.height - height) / 2)
        visible = true
    }

    // Factory definition of the button (back arrow).
    function restore() {
        var index = mouseMain.selectKey
        if (index < 0 || index >= keyMatrixMain.modKeys_tmp.count)
            return
        var factory = keyMatrixMain.modKeys_tmp.get(index)
        if (String(factory.keyText) === keyString)
            return
        stopCapture()
        setCodes(factory.keyCode0, factory.keyCode1, factory.keyCode2, factory.keyCode3, factory.keyText)
        keyMatrixMain.modKeys.set(index, { keyCode0: keyCode0, keyCode1: keyCode1, keyCode2: keyCode2,
                                           keyCode3: keyCode3, keyText: String(keyString) })
        keyMatrixMain.isSave = true
    }

    // Hands a changed definition back to the list; a macro goes to the mouse now.
    function commit() {
        var index = mouseMain.selectKey
        if (index < 0 || index >= keyMatrixMain.modKeys.count)
            return
        var entry = keyMatrixMain.modKeys.get(index)
        // Macro definitions differ only by the macro's name.
        if (entry.keyCode0 === keyCode0 && entry.keyCode1 === keyCode1 && entry.keyCode2 === keyCode2
                && entry.keyCode3 === keyCode3 && String(entry.keyText) === keyString)
            return
        keyMatrixMain.modKeys.set(index, { keyCode0: keyCode0, keyCode1: keyCode1, keyCode2: keyCode2,
                                           keyCode3: keyCode3, keyText: String(keyString) })
        keyMatrixMain.isSave = true
        if (keyCode0 === KeyFunction.Macro)
            ui_Engine.macroBound(keyCode2, keyString)
    }

    onCloseClicked: {
        keyAssigmentFocus()
        stopCapture()
        commit()
        visible = false
        closed()
    }

    Connections {
        target: mainIten
        function onMsg_KB(isDown, usbCode) {
            if (keyAssigment.isFireInput)
                keyAssigment.detectKeyboard(isDown, usbCode, 0)
            else if (keyAssigment.isComboInput)
                keyAssigment.detectKeyboard(isDown, usbCode, 1)
        }
    }

    ListModel { id: macroModel }

    // Back arrow in the title bar: factory definition.
    ImageButton {
        objectName: "restoreMark"
        parent: keyAssigment
        x: keyAssigment.width - 62
        y: 12
        picture: "back"
        name: texts.controls.restore
        margin: 6
        onClicked: keyAssigment.restore()
    }

    Flickable {
        id: scroller
        objectName: "assignmentContent"
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        clip: true
        contentWidth: width
        // Room below the last box for a list that opens there.
        contentHeight: sections.height + (anyDrop ? 250 : 0)
        boundsBehavior: Flickable.StopAtBounds
        readonly property bool anyDrop: mediaList.isDrop || windowsList.isDrop || shortcutList.isDrop
                                        || macroList.isDrop || rateSlider.isDrop
        property bool isDragging: false
        interactive: !isDragging

        MouseArea {
            width: scroller.contentWidth
            height: scroller.contentHeight
            onPressed: function(mouse) { keyAssigment.keyAssigmentFocus(); mouse.accepted = false }
            onWheel: function(wheel) {
                scroller.contentY = Math.max(0, Math.min(scroller.contentHeight - scroller.height,
                                                        scroller.contentY - wheel.angleDelta.y / 2))
            }
        }

        Column {
            id: sections
            x: 12
            spacing: 6

            KeyAssigmentRadioSection {
                id: mouseSection
                title: texts.keyAssignment.mouseFunction
                contentHeight: 50
                choices: mouseChoices
                namePrefix: "mouseChoice"
                columns: 3
                buttonWidth: 150
                onChosen: function(choice) { keyAssigment.choose(choice) }
            }

            KeyAssigmentFire {
                id: fireSection
                isInput: isFireInput
                isFire: keyCode0 === KeyFunction.Fire
                keyName: keyCatalogue.nameOf(keyCode1)
                rateText: keyAssigment.rateText
                onStart: keyAssigment.startFireCapture()
                onOpening: { mediaList.closeMenu(); windowsList.closeMenu(); shortcutList.closeMenu(); macroList.closeMenu() }
                onDropChanged: keyAssigment.revealList(rateSlider)
                onDragging: function(isDrag) { scroller.isDragging = isDrag }
                onRateMoved: function(ratio) {
                    var rate = keyAssigment.rateOfRatio(ratio)
                    keyAssigment.rateText = rate + " ms"
                    if (keyAssigment.keyCode0 === KeyFunction.Fire) {
                        keyAssigment.keyCode2 = rate
                        keyAssigment.keyString = keyAssigment.keyCodeToString(KeyFunction.Fire, keyAssigment.keyCode1,
                                                                              rate, keyAssigment.keyCode3)
                    }
                }
                onTimesEntered: {
                    var times = keyAssigment.currentTimes()
                    fireEndless.isSelect = times === 0
                    if (keyAssigment.keyCode0 === KeyFunction.Fire)
                        keyAssigment.keyCode3 = times
                }
                onEndlessChosen: {
                    if (keyAssigment.keyCode0 === KeyFunction.Fire)
                        keyAssigment.keyCode3 = 0
                }
            }

            KeyAssigmentCombination {
                isInput: isComboInput
                typedText: comboText
                isCombination: keyCode0 === KeyFunction.Combination
                definitionText: keyString
                onStart: keyAssigment.startComboCapture()
                onConfirm: keyAssigment.confirmCombo()
                onCancel: keyAssigment.cancelCombo()
            }

            KeyAssigmentListSection {
                id: mediaSection
                title: texts.keyAssignment.mediaFunction
                choices: mediaChoices
                listName: "mediaList"
                onDropChanged: keyAssigment.revealList(mediaList)
                onDragging: function(isDrag) { scroller.isDragging = isDrag }
                onOpening: { windowsList.closeMenu(); shortcutList.closeMenu(); macroList.closeMenu() }
                onChosen: function(choice) { keyAssigment.choose(choice) }
            }

            KeyAssigmentSection {
                id: macroSection
                title: texts.keyAssignment.macroFunction
                contentHeight: 100
                z: macroList.isDrop || macroList.isAnimating ? 5 : 0
                DropDownList {
                    id: macroList
                    onIsDropChanged: keyAssigment.revealList(macroList)
                    objectName: "macroList"
                    parent: macroSection.header
                    anchors.right: parent.right
                    width: 180
                    mdItems: macroModel
                    currentSelect: -1
                    onDragSignal: function(isDrag) { scroller.isDragging = isDrag }
                    onBtnClick: { mediaList.closeMenu(); windowsList.closeMenu(); shortcutList.closeMenu() }
                    onValueChange: function(i) {
                        keyAssigment.stopCapture()
                        keyAssigment.setCodes(KeyFunction.Macro, keyAssigment.macroMode(), mouseMain.selectKey, 0,
                                              macroModel.get(i).textValue)
                    }
                }
                Column {
                    spacing: 8
                    Repeater {
                        id: macroModes
                        model: 3
                        RadioButton {
                            objectName: "macroMode" + index
                            index: model.index
                            isSelect: model.index === 0
                            textValue: texts.keyAssignment.macroModes[model.index]
                            onBtnClick: function(i) {
                                for (var j = 0; j < macroModes.count; ++j)
                                    macroModes.itemAt(j).isSelect = j === i
                                if (keyAssigment.keyCode0 === KeyFunction.Macro)
                                    keyAssigment.keyCode1 = i
                            }
                        }
                    }
                    TextButton {
                        objectName: "openMacroEditor"
                        width: 120
                        text: texts.keyAssignment.macroEditor
                        onClicked: {
                            keyAssigment.keyAssigmentFocus()
                            var editor = mainIten.devicePage("macroEditorMain")
                            editor.x = Math.round((mainIten.width - editor.width) / 2)
                            editor.y = Math.round((mainIten.height - editor.height) / 2)
                            editor.z = keyAssigment.z + 1
                            editor.visible = true
                        }
                    }
                }
            }

            KeyAssigmentRadioSection {
                id: dpiSection
                title: texts.keyAssignment.dpiFunction
                contentHeight: 16
                choices: dpiChoices
                namePrefix: "dpiChoice"
                onChosen: function(choice) { keyAssigment.choose(choice) }
            }

            KeyAssigmentListSection {
                id: windowsSection
                title: texts.keyAssignment.windowsFunction
                choices: windowsChoices
                listName: "windowsList"
                onDropChanged: keyAssigment.revealList(windowsList)
                onDragging: function(isDrag) { scroller.isDragging = isDrag }
                onOpening: { mediaList.closeMenu(); shortcutList.closeMenu(); macroList.closeMenu() }
                onChosen: function(choice) { keyAssigment.choose(choice) }
            }

            KeyAssigmentListSection {
                id: shortcutSection
                title: texts.keyAssignment.shortcutFunction
                choices: shortcutChoices
                listName: "shortcutList"
                onDropChanged: keyAssigment.revealList(shortcutList)
                onDragging: function(isDrag) { scroller.isDragging = isDrag }
                onOpening: { mediaList.closeMenu(); windowsList.closeMenu(); macroList.closeMenu() }
                onChosen: function(choice) { keyAssigment.choose(choice) }
            }

            KeyAssigmentRadioSection {
                id: gunSection
                visible: isGun
                title: texts.keyAssignment.gunFunction
                contentHeight: 16
                choices: gunChoices
                namePrefix: "gunChoice"
                onChosen: function(choice) { keyAssigment.choose(choice) }
            }
        }
    }

    // Scroll bar of the scroller.
    Rectangle {
        x: parent.width - 8
        y: scroller.y + scroller.visibleArea.yPosition * scroller.height
        width: 4
        height: Math.max(20, scroller.visibleArea.heightRatio * scroller.height)
        radius: 2
        color: colorGray1
        visible: scroller.contentHeight > scroller.height
    }
}
