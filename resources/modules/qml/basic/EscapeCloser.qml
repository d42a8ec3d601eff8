import QtQuick

// What Escape closes: the topmost box or page, one per press. Questions
// first (unsaved edits: Cancel; a delete: Cancel), then the notices, an open
// list or menu, a page's own box (the macro editor's), and then the pages,
// the one drawn on top first. A page that is taking keys for a recording
// or a key capture keeps Escape for that. The scene root calls closeTopmost
// with the key; it answers whether Escape closed something.
QtObject {
    // The import notice (its `shown` hides it).
    property Item importNotice: null

    function isShown(item) {
        return item !== null && item !== undefined && item.visible
    }

    // Drop-down lists and menus of the main window, closed by the scene's
    // focus handling; true when one was open.
    function anyListOpen() {
        var frame = sceneFrame
        var lists = [frame.reportRateList, frame.upItem.profileBtn]
        if (dpiSettingMain)
            lists.push(dpiSettingMain.dpiSegment)
        if (lightControlMain)
            lists.push(lightControlMain.lightModel)
        for (var i = 0; i < lists.length; ++i)
            if (lists[i] && (lists[i].isDrop || lists[i].isAnimating))
                return true
        return frame.askMenu.visible
    }

    function closeTopmost() {
        if (unsavedEdits.asking) {
            unsavedEdits.cancel()
            return true
        }
        if (mainIten.deleteQuestion !== null) {
            mainIten.deleteQuestion = null
            return true
        }
        if (importNotice && importNotice.shown) {
            importNotice.shown = false
            return true
        }
        if (ui_Engine.writeNotice.shown === true) {
            ui_Engine.dismissWriteNotice()
            return true
        }
        if (!sceneFrame)
            return false
        if (anyListOpen()) {
            mainIten.mainFocus()
            return true
        }
        var editor = macroEditorMain
        if (isShown(editor)) {
            if (editor.isInputting)
                return false
            if (editor.closeTopBox())
                return true
            editor.close()
            return true
        }
        var assignment = keyAssigmentMain
        if (isShown(assignment)) {
            if (assignment.isFireInput || assignment.isComboInput)
                return false
            assignment.closeClicked()
            return true
        }
        var pages = [gunControlMain, systemSettingMain, sceneFrame.profileMain]
        for (var i = 0; i < pages.length; ++i) {
            if (isShown(pages[i])) {
                pages[i].closeClicked()
                return true
            }
        }
        if (isShown(sceneFrame.factorysure)) {
            sceneFrame.factorysure.visible = false
            sceneFrame.mainMask.visible = false
            return true
        }
        return false
    }
}
