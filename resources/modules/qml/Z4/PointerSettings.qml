import QtQml

// The desktop pointer settings kept per profile: pointer speed, double-click
// speed and wheel scroll. The device engine applies them at every profile
// switch whether or not the system settings page has been opened.
QtObject {
    // The wheel scroll the back end takes: 1 to maxLines lines a notch, or
    // oneScreen for one screen a notch.
    readonly property var wheelScrollRange: ui_View.wheelScrollRange()
    readonly property int maxLines: wheelScrollRange.maxLines
    readonly property int oneScreen: wheelScrollRange.oneScreen

    // Stores the values (handle positions and wheel lines) in the current
    // profile and applies them; step 0 applies all three, 1 the pointer
    // speed, 2 the double-click time, 3 the wheel scroll.
    function store(mouseRate, doubleRate, scroll, isSendData, step) {
        ui_Engine.storePointerSettings(mouseRate, doubleRate, scroll, isSendData, step)
    }
}
