import QtQuick

// Stands in for the scene: records the input calls the back end makes.
Item {
    width: 1024
    height: 640
    property var calls: []
    function record(text) { calls = calls.concat([text]) }
    function initUI() {}
    function run() {}
    function setProtectUI(interval) {}
    function setCurrentDPI(dpiValue) {}
    function showWaiting(isWaiting) {}
    function detectKeyboard(isDown, usbCode) { record("detectKeyboard " + isDown + " " + usbCode) }
    function detectMouse(isDown, code, x, y) { record("detectMouse " + isDown + " " + code + " " + x + " " + y) }
}
