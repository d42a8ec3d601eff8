import QtQuick

// Macro editor page: the frame the main scene opens from its "Macro Editor"
// entry and from the assignment page. Recording and editing come with the
// macro pages; until then the functions the main scene calls do nothing.
PageFrame {
    id: macroEditor
    width: 640
    height: 448
    title: macroEditorLang[0]

    readonly property var macroEditorLangDefaults: ["Macro Editor", "Macro Name", "New", "Delete", "Action",
        "Stop Record", "Times", "OK", "Start Record", "Delay", "Delete", "Import", "Export", "Insert Delay",
        "Insert Key", "Insert Left Key", "Insert Middle Key", "Insert Right Key", "", ""]
    property var macroEditorLang: macroEditorLangDefaults.slice()
    property bool isInputting: false
    property bool isInsertting: false
    // The macro list view; key events reach the page only while one of its
    // macros is selected.
    property var macroNumber_lv: null

    signal deleteMacro(string macroName)
    signal modifyMacroName(string oldMacroName, string newMacroName)
    signal modifyMacroData(string macroName)

    function init() {}
    function macroEditorFocus() {}
    function sendMacro(index, macroName) {}
    function detectKeyboard(isDown, usbCode) {}
    function detectInput(isDown, usbCode) {}

    onCloseClicked: {
        visible = false
        mainMask.visible = false
    }
}
