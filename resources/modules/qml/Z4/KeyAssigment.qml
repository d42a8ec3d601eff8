import QtQuick

// Button assignment page: the frame the main scene opens for one button of
// the list or the picture. The choosers come with the button pages; until
// then it shows which button and definition it was opened for.
PageFrame {
    id: keyAssigment
    width: 520
    height: 440
    title: keyAssigmentLang[0] + (mouseMain.selectKey + 1) + " : " + keyString

    readonly property var keyAssigmentLangDefaults: ["Key ", "Mouse Function", "Left Key", "Middle Key",
        "Right Key", "Forward Key", "Back Key", "Double Fire", "Fire Function", "Key Value", "Click Input", "Rate",
        "Times", "Endness", "Group Function", "Media Function", "Macro Function", "Macro Editor",
        "Macro runs one-time after pressing the button", "Macro runs endless loop until any button is pressed",
        "Macro runs endless loop until button is released", "DPI Function", "DPI+", "DPI-", "DPI LOOP",
        "Windows Function", "Shortcut Function", "Player", "Next", "Privous", "Stop", "Mute", "Play/Pause",
        "Volumn+", "Volumn-", "My PC", "Index", "Search", "Max", "Min", "Desktop", "Run", "New", "Cut", "Copy",
        "Paste", "Save", "Print", "Find", "Redo", "Undo", "Select All", "Gun Function", "One Gun", "Two Gun",
        "Three Gun", "Sniper Key", "", "", ""]
    property var keyAssigmentLang: keyAssigmentLangDefaults.slice()

    property int keyCode0: 0
    property int keyCode1: 0
    property int keyCode2: 0
    property int keyCode3: 0
    property string keyString: ""
    property string keyCode: "00000000"
    property bool isFireInput: false
    property bool isComboInput: false

    signal closed()

    function init() {}
    function keyAssigmentFocus() {}
    function detectKeyboard(isDown, usbCode, index) {}

    function keyCodeToString(code0, code1, code2, code3) {
        return _KeyCodeString.definitionText(code0, code1, code2, code3, keyAssigmentLang, function(slot) {
            return ui_View.getData("mouseMacroKey/" + slot)
        })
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
    }

    // Opens the page for button `index` of the list, centred horizontally.
    function show(index) {
        var entry = keyMatrixMain.modKeys.get(index)
        keyString = entry.keyText
        keyCode0 = entry.keyCode0
        keyCode1 = entry.keyCode1
        keyCode2 = entry.keyCode2
        keyCode3 = entry.keyCode3
        x = Math.round((mainIten.width - width) / 2)
        y = Math.round((mainIten.height - height) / 2)
        visible = true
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

    onCloseClicked: {
        visible = false
        closed()
    }
}
