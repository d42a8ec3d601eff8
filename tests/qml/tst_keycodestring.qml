import QtQuick 2.15
import QtTest 1.2
import "../../resources/modules/qml/basic"

// The key code catalogue: names and codes, and the display text of key
// definitions of every kind.
SceneRoot {
    id: scene

    KeyCodeString { id: catalogue }

    // The assignment page's built-in labels (keyAssigmentLang).
    readonly property var labels: ["Key ", "Mouse Function", "Left Key", "Middle Key", "Right Key", "Forward Key",
        "Back Key", "Double Fire", "Fire Function", "Key Value", "Click Input", "Rate", "Times", "Endness",
        "Group Function", "Media Function", "Macro Function", "Macro Editor", "m18", "m19", "m20", "DPI Function",
        "DPI+", "DPI-", "DPI LOOP", "Windows Function", "Shortcut Function", "Player", "Next", "Privous", "Stop",
        "Mute", "Play/Pause", "Volumn+", "Volumn-", "My PC", "Index", "Search", "Max", "Min", "Desktop", "Run",
        "New", "Cut", "Copy", "Paste", "Save", "Print", "Find", "Redo", "Undo", "Select All", "Gun Function",
        "One Gun", "Two Gun", "Three Gun", "Sniper Key", "", "", ""]

    TestCase {
        name: "KeyCodeString"

        function cleanup() { catalogue.replaceNames([]) }

        function test_catalogue() {
            compare(catalogue.keyCode.length, 133)
            compare(catalogue.keyCodeStr.length, 133)
            for (var i = 1; i < 112; ++i)
                compare(catalogue.keyCode[i], catalogue.keyCode[i - 1] + 1)
            compare(catalogue.keyCode[111], 0x73)
        }

        function test_strTokeycode_data() {
            return [
                { tag: "A", name: "A", code: 0x04 },
                { tag: "MS-L", name: "MS-L", code: 0xF0 },
                { tag: "exact case only", name: "a", code: 0 },
                { tag: "empty", name: "", code: 0 },
                { tag: "shared backslash gives the lower code", name: "\\", code: 0x31 },
                { tag: "shared Intl2 gives the lower code", name: "Intl2", code: 0x88 },
                { tag: "arrow", name: "►", code: 0x4F },
                { tag: "RWin", name: "RWin", code: 0xE7 },
                { tag: "F24", name: "F24", code: 0x73 }
            ]
        }
        function test_strTokeycode(data) {
            compare(catalogue.strTokeycode(data.name), data.code)
        }

        function test_keycodeTostr_data() {
            return [
                { tag: "0x32", code: 0x32, name: "\\" },
                { tag: "0x89", code: 0x89, name: "Intl2" },
                { tag: "0x00", code: 0x00, name: "" },
                { tag: "0x74", code: 0x74, name: "" },
                { tag: "0xF5", code: 0xF5, name: "" },
                { tag: "0x2C", code: 0x2C, name: "Space" },
                { tag: "0xF4", code: 0xF4, name: "MS-B5" }
            ]
        }
        function test_keycodeTostr(data) {
            compare(catalogue.keycodeTostr(data.code), data.name)
        }

        function test_definitionText_data() {
            return [
                { tag: "left button", codes: [0x00, 0, 0xF0, 0], text: "Left Key" },
                { tag: "middle button", codes: [0x00, 0, 0xF2, 0], text: "Middle Key" },
                { tag: "right button", codes: [0x00, 0, 0xF1, 0], text: "Right Key" },
                { tag: "forward button", codes: [0x00, 0, 0xF4, 0], text: "Forward Key" },
                { tag: "back button", codes: [0x00, 0, 0xF3, 0], text: "Back Key" },
                { tag: "double click", codes: [0x00, 0xF0, 0x1E, 0x02], text: "Double Fire" },
                { tag: "all zero", codes: [0x00, 0, 0, 0], text: "Double Fire" },
                { tag: "fire", codes: [0x01, 0x04, 10, 0], text: "A" },
                { tag: "combination", codes: [0x02, 0x05, 0x06, 0x00], text: "LCtrl+LAlt+C" },
                { tag: "combination of two keys", codes: [0x02, 0x80, 0x1E, 0x1F], text: "RWin+1+2" },
                { tag: "empty combination", codes: [0x02, 0, 0, 0], text: "" },
                { tag: "media", codes: [0x03, 0, 0xB5, 0x00], text: "Next" },
                { tag: "media player", codes: [0x03, 0, 0x83, 0x01], text: "Player" },
                { tag: "unknown media", codes: [0x03, 0, 0x12, 0x00], text: "" },
                { tag: "macro", codes: [0x04, 1, 3, 0], text: "macro in slot 3" },
                { tag: "DPI up", codes: [0x05, 0, 1, 0], text: "DPI+" },
                { tag: "DPI down", codes: [0x05, 0, 2, 0], text: "DPI-" },
                { tag: "DPI loop", codes: [0x05, 0, 3, 0], text: "DPI LOOP" },
                { tag: "sniper", codes: [0x05, 0, 4, 0], text: "Sniper Key" },
                { tag: "unknown DPI", codes: [0x05, 0, 9, 0], text: "" },
                { tag: "Windows My PC", codes: [0x06, 0, 0x94, 0x01], text: "My PC" },
                { tag: "Windows Max", codes: [0x06, 0x04, 0x2C, 0x1B], text: "Max" },
                { tag: "Windows Run", codes: [0x06, 0, 0xE3, 0x15], text: "Run" },
                { tag: "shortcut copy", codes: [0x07, 0, 0xE0, 0x06], text: "Copy" },
                { tag: "shortcut select all", codes: [0x07, 0, 0xE0, 0x04], text: "Select All" },
                { tag: "shortcut without Ctrl", codes: [0x07, 0, 0xE1, 0x06], text: "" },
                { tag: "gun two", codes: [0x08, 0, 2, 0], text: "Two Gun" },
                { tag: "unknown gun", codes: [0x08, 0, 4, 0], text: "" },
                { tag: "fixed entry", codes: [0xFF, 0, 1, 0], text: "" },
                { tag: "unknown type", codes: [0x09, 0, 1, 0], text: "" }
            ]
        }
        function test_definitionText(data) {
            var c = data.codes
            compare(catalogue.definitionText(c[0], c[1], c[2], c[3], scene.labels,
                                             function(slot) { return "macro in slot " + slot }), data.text)
        }

        function test_replacedNamesKeepBuiltInWhereMissing() {
            var names = []
            for (var i = 0; i < 140; ++i)
                names.push(i === 1 ? "" : "N" + i)
            catalogue.replaceNames(names.slice(0, 120))
            compare(catalogue.keyCodeStr.length, 133)
            compare(catalogue.keycodeTostr(0x04), "N0")
            compare(catalogue.keycodeTostr(0x05), "B")      // supplied empty
            compare(catalogue.keycodeTostr(0xF0), "MS-L")   // not supplied
            compare(catalogue.strTokeycode("A"), 0)         // old names no longer resolve
            compare(catalogue.strTokeycode(""), 0)
            catalogue.replaceNames(names)
            compare(catalogue.keyCodeStr.length, 133)
            compare(catalogue.keycodeTostr(0xF4), "N132")
        }
    }
}
