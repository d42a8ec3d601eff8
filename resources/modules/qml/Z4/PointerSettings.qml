import QtQml

// The desktop pointer settings kept per profile: pointer speed, double-click
// speed and wheel scroll. The main scene applies them at every detection and
// profile switch whether or not the system settings page has been opened.
QtObject {
    // Wheel lines that stand for one screen per notch.
    readonly property int oneScreen: 1000

    // Wheel lines as the page stores them: one screen above 100 lines,
    // otherwise 1 to 100 lines.
    function scrollOf(stored) {
        var lines = parseInt(stored, 10)
        if (lines > 100)
            return oneScreen
        return isNaN(lines) || lines < 1 ? 1 : lines
    }

    // Stores the values (handle positions and wheel lines) in the current
    // profile and applies them; step 0 applies all three, 1 the pointer
    // speed, 2 the double-click time, 3 the wheel scroll.
    function store(mouseRate, doubleRate, scroll, isSendData, step) {
        ui_View.setData("mouse/mouseRate", mouseRate)
        ui_View.setData("mouse/doubleRate", doubleRate)
        ui_View.setData("mouse/scrollRate", scroll)
        if (!isSendData)
            return
        if (step === 0 || step === 1)
            mainIten.callView("mouseSetCursorSpeed", [ui_View.pointerSpeedIndex(mouseRate)])
        if (step === 0 || step === 2)
            mainIten.callView("mouseSetDoubleClickSpeed", [ui_View.pointerSpeedIndex(doubleRate)])
        if (step === 0 || step === 3)
            mainIten.callView("mouseSetVerticalScrollLines", [scroll])
    }

    // Applies the current profile's values (the factory ones with isRecovery).
    function apply(isRecovery) {
        var stored = ui_View.getPointerSettings(isRecovery)
        store(stored.mouseRate, stored.doubleRate, scrollOf(stored.scrollRate), true, 0)
    }
}
