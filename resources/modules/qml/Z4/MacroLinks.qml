import QtQuick

// What links the macro editor to the rest of the scene. Its changes reach
// the buttons of the shown list bound to the macro through the engine, which
// stores and uploads what they need; the list then shows the result. The
// keyboard hook's keys reach the editor while it records or waits for a
// key, and only while one of its macros is selected.
QtObject {
    // The macro editor (null until it is first opened) and the button list.
    property Item editor: null
    property Item buttons: null

    // A deleted macro's buttons show their factory definitions.
    function macroDeleted(macroName) {
        var rows = ui_Engine.macroDeleted(macroName, buttons.modKeys.codes())
        for (var i = 0; i < rows.length; ++i) {
            var factory = buttons.modKeys_tmp.get(rows[i])
            buttons.modKeys.set(rows[i], { keyCode0: factory.keyCode0, keyCode1: factory.keyCode1,
                                           keyCode2: factory.keyCode2, keyCode3: factory.keyCode3,
                                           keyText: factory.keyText })
        }
    }

    // How many buttons use the macro: those of the shown list and those
    // stored in the other profiles; deleting it gives them their default.
    function boundButtons(macroName) {
        return ui_Engine.macroBindingCount(macroName, buttons.modKeys.codes())
    }

    // Raised by the editor once the store has renamed the macro file and
    // rewritten the profiles' bindings: the rows show the new name.
    function macroRenamed(oldMacroName, newMacroName) {
        var rows = ui_Engine.macroRenamed(oldMacroName, newMacroName, buttons.modKeys.codes())
        for (var i = 0; i < rows.length; ++i)
            buttons.modKeys.setProperty(rows[i], "keyText", String(newMacroName))
    }

    function macroChanged(macroName) {
        if (!ui_Engine.macroEdited(macroName, buttons.modKeys.codes()))
            editor.noticeRefused(macroName)
    }

    function passKey(isDown, usbCode) {
        if (!editor)
            return
        var list = editor.macroNumber_lv
        if (!list || list.currentIndex < 0)
            return
        if (editor.isInputting)
            editor.detectKeyboard(isDown, usbCode)
        else if (editor.isInsertting)
            editor.detectInput(isDown, usbCode)
    }
}
