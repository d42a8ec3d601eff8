import QtQuick

// Stands in for the scene: records every call the back end makes.
Item {
    width: 1024
    height: 640
    property var calls: []
    function record(text) { calls = calls.concat([text]) }
    function initUI() { record("initUI") }
    function run() { record("run") }
    function setProtectUI(interval) { record("setProtectUI " + interval) }
    function setCurrentDPI(dpiValue) { record("setCurrentDPI " + dpiValue) }
    function detectKeyboard(isDown, usbCode) { record("detectKeyboard " + isDown + " " + usbCode) }
    function detectMouse(isDown, code, x, y) { record("detectMouse " + isDown + " " + code + " " + x + " " + y) }
    function showWaiting(isWaiting) { record("showWaiting " + isWaiting) }
}
