import QtQuick

// Lighting panel of the right column. It shows the effect and the colours of
// the current profile; editing and sending come with the lighting page,
// until then init and saveData only read and keep the values.
Rectangle {
    id: lightControl
    width: 232
    height: 176
    color: colorBlack

    readonly property var lightControlLangDefaults: ["Light", "Static", "Breath", "Neon", "OFF", "Speed", "Color",
        "Brightness", "Twinkling", "Wave", "Gliding", "Finger Moving", "Vertical Flipping", "YO-YO", "Spotlight",
        "Breath Loop", "", "", "", ""]
    property var lightControlLang: lightControlLangDefaults.slice()
    property bool isSave: false
    property int effect: 0
    property var lightValue: [0, 0, 4]
    property var colorValue: []
    property var colors: ["#ff0000", "#00ff00", "#0000ff", "#ff00ff", "#00ffff", "#ff7f00", "#6000ff", "#ffffff"]
    // The effect list (closed by the main scene's focus handling).
    property alias lightModel: effectList

    // Text index of each effect position, as the flags of the mouse add them.
    function effectTexts() {
        var texts = [1, 2, 3, 4]
        if (isColorful)
            texts = texts.concat([8, 9, 10, 11, 12, 13, 14])
        if (is55328)
            texts.push(15)
        return texts
    }

    function hex(value) {
        var text = Math.max(0, Math.min(255, value | 0)).toString(16)
        return text.length < 2 ? "0" + text : text
    }

    function init(isSendData, isRecovery) {
        var texts = effectTexts()
        effectModel.clear()
        for (var t = 0; t < texts.length; ++t)
            effectModel.append({ textValue: lightControlLang[texts[t]] })
        var light = ui_View.getDataList("mouse/lightValue", isRecovery)
        var stored = light && light.length > 0 ? parseInt(light[0]) : NaN
        effect = isNaN(stored) || stored < 0 || stored >= texts.length ? 0 : stored
        effectList.currentSelect = effect
        if (light && light.length === 3)
            lightValue = [effect, parseInt(light[1]) || 0, parseInt(light[2]) || 0]
        var values = ui_View.getDataList("mouse/colorValue", isRecovery)
        if (values && values.length === 24) {
            var shown = []
            for (var i = 0; i < 8; ++i)
                shown.push("#" + hex(parseInt(values[3 * i])) + hex(parseInt(values[3 * i + 1]))
                           + hex(parseInt(values[3 * i + 2])))
            colors = shown
            colorValue = values.map(function(v) { return parseInt(v) || 0 })
        }
        if (isSendData)
            saveData(true, 0)
    }

    function saveData(isSendData, isStep) {
        if (!isSendData)
            return
        mainIten.callView("mouseSetRGBEffect", lightValue)
        if (colorValue.length === 24)
            mainIten.callView("mouseSetRGBColor", [isColorful ? 0 : 1, colorValue])
    }
    function lightControlFocus() { effectList.closeMenu() }

    Text {
        x: 8; y: 12
        text: lightControlLang[0]
        font.family: fontFamily; font.pixelSize: fontMiddleSize; font.bold: true
        color: fontColor
    }

    DropDownList {
        id: effectList
        objectName: "lightModel"
        x: 8; y: 44
        width: 216
        z: 5
        enabled: false
        mdItems: ListModel { id: effectModel }
    }

    Text {
        x: 8; y: 84
        text: lightControlLang[6]
        font.family: fontFamily; font.pixelSize: fontNormalSize
        color: colorGray2
    }

    Grid {
        x: 8; y: 106
        columns: 4
        spacing: 8
        Repeater {
            model: 8
            Rectangle {
                width: 48; height: 24
                color: lightControl.colors[index]
                border.width: 1
                border.color: colorGray1
            }
        }
    }
}
