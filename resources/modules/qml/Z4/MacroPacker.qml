import QtQml

// Packs stored macros into the mouse's 128-byte macro block and uploads them
// to a button's macro slot. The main scene keeps one, so button rows, the
// assignment page and profile switches can upload macros whether or not the
// macro editor page has been opened yet.
QtObject {
    readonly property int blockSize: 128

    // Code of a key name; a name stored under another language resolves
    // through the built-in English names.
    function codeOfName(name) {
        var code = _KeyCodeString.strTokeycode(name)
        if (code !== 0)
            return code
        var names = _KeyCodeString.builtInNames
        for (var i = 0; i < names.length; ++i) {
            if (names[i] === String(name))
                return _KeyCodeString.keyCode[i]
        }
        return 0
    }

    function delayMs(info) {
        var text = String(info).trim()
        if (!/^[+-]?\d+$/.test(text))
            return 0
        return Math.max(0, parseInt(text, 10))
    }

    // The macro block without its zero fill: repeat count (high byte first),
    // per press or release a delay byte (bit 7 release, 10 ms units, 0 =
    // long delay follows) and the key code, long delays as 00 unit count-hi
    // count-lo, and the terminator 00 00.
    function deCode(actions, repeat) {
        var r = Math.max(0, Math.min(0xFFFF, Math.floor(Number(repeat)) || 0))
        var out = [r >> 8, r & 0xFF]
        var open = false, openRelease = false, pause = 0, openAt = 0
        for (var i = 0; i < actions.length; ++i) {
            var type = Number(actions[i].type)
            if (type === 0) {
                if (open)
                    pause += delayMs(actions[i].info)
                continue
            }
            if (type < 1 || type > 4 || isNaN(type))
                continue
            if (open) {
                var units = Math.floor(pause / 10)
                var releaseBit = openRelease ? 0x80 : 0x00
                if (units < 127) {
                    out[openAt] = releaseBit | (units === 0 ? 1 : units)
                } else {
                    out[openAt] = releaseBit
                    var unit, steps
                    if (units < 100000) { unit = 1; steps = Math.floor(units / 2) }
                    else if (units < 300000) { unit = 2; steps = Math.floor(units / 5) }
                    else { unit = 3; steps = Math.min(Math.floor(units / 10), 59999) }
                    out.push(0x00, unit, steps >> 8, steps & 0xFF)
                }
            }
            openAt = out.length
            out.push(0x00, codeOfName(actions[i].info) & 0xFF)
            open = true
            openRelease = type === 2 || type === 4
            pause = 0
        }
        if (open) {
            out[openAt] = (openRelease ? 0x80 : 0x00) | 1
            out.push(0x00, 0x00)
        }
        return out
    }

    // Actions and repeat count of a loaded macro file; null for no file.
    function parseLoaded(loaded) {
        if (!loaded || loaded.length === 0)
            return null
        var actions = []
        for (var i = 0; i + 1 < loaded.length; ++i) {
            var text = String(loaded[i])
            var type = /^\d/.test(text) ? parseInt(text.charAt(0), 10) : -1
            actions.push({ type: type, info: text.substring(2) })
        }
        var repeat = parseInt(String(loaded[loaded.length - 1]), 10)
        return { actions: actions, repeat: isNaN(repeat) ? 0 : repeat }
    }

    // Packs the stored macro and uploads it to macro slot `index`; false
    // when there is no such macro or the mouse link refused the block.
    function sendMacro(index, macroName) {
        var macro = parseLoaded(ui_View.loadMacroIni(String(macroName)))
        if (!macro) {
            console.warn("macro editor: macro " + macroName + " has no file, nothing uploaded")
            return false
        }
        if (ui_View.mouseSendMacroData(deCode(macro.actions, macro.repeat), index) === false) {
            console.warn("macro editor: macro " + macroName + " was not uploaded to slot " + index)
            return false
        }
        return true
    }

    // The stored macro names in their order, without the placeholder a
    // fresh data tree lists after its first name.
    function storedNames() {
        var names = ui_View.getNameList(0)
        var list = []
        for (var i = 0; names && i < names.length; ++i)
            list.push(String(names[i]))
        if (list.length === 2 && list[1] === "loaderzevrit")
            list.pop()
        return list
    }
}
