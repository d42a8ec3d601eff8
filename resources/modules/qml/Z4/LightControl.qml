import QtQuick
import "../basic"

// Lighting page of the right column: the effect, its speed and brightness in
// five steps and up to eight colours, picked on a hue bar or typed as red,
// green and blue. Edits stay on the page (isSave) until the main scene's Save
// stores them in the current profile and sends them through
// mouseSetRGBEffect and mouseSetRGBColor.
BorderImage {
    id: lightControl
    width: 232
    // 168 without sliders, 210 with one, 248 with both: the page ends above
    // the bottom strip of the window (the bottom bar's band, 44 pixels high).
    height: 168 + (slidersShown > 0 ? 4 + 38 * slidersShown : 0)
    source: art.image("dpiSetting", "dpiSettingBG")
    // Shown after the start-up logo: decoded off the GUI thread.
    asynchronous: true
    border { left: 40; top: 40; right: 30; bottom: 30 }

    property bool isSave: false
    // Position of the chosen effect in the effect list.
    property int effect: 0
    property var colors: ["#ff0000", "#00ff00", "#0000ff", "#ff00ff", "#00ffff", "#ff7f00", "#6000ff", "#ffffff"]
    property int selectedBlock: 0
    // The effect list (closed by the main scene's focus handling).
    property alias lightModel: effectList
    property alias speedSlider: speedRow
    property alias brightnessSlider: brightnessRow
    property alias colorBar: hueBar

    readonly property int slidersShown: (speedRow.visible ? 1 : 0) + (brightnessRow.visible ? 1 : 0)
    readonly property bool isColorAreaOpen: [0, 1, 4, 9, 10].indexOf(effect) >= 0
    // Colour the selected block had when a number field took the focus.
    property string colorBeforeInput: ""
    // Position of "Breath Loop" in the effect list (-1: the mouse has none),
    // as the back end's list of the mouse's effects has it.
    property int breathLoopEffect: -1

    function isBreathLoop(position) {
        return breathLoopEffect >= 0 && position === breathLoopEffect
    }

    // Which sliders an effect uses, and the steps a change to it sets (-1:
    // left as it is).
    function sliderRule(position) {
        if (position === 0 || position === 7)
            return { speed: false, brightness: true, speedStep: -1, brightnessStep: 4 }
        if (position === 1 || position === 2 || isBreathLoop(position))
            return { speed: true, brightness: false, speedStep: 0, brightnessStep: -1 }
        if (position === 3)
            return { speed: false, brightness: false, speedStep: -1, brightnessStep: 0 }
        if (position === 4)
            return { speed: false, brightness: true, speedStep: -1, brightnessStep: 4 }
        if (position === 6)
            return { speed: false, brightness: false, speedStep: 0, brightnessStep: 4 }
        return { speed: true, brightness: true, speedStep: 0, brightnessStep: 4 }
    }

    function showSliders(rule, withSteps) {
        speedRow.visible = rule.speed
        brightnessRow.visible = rule.brightness
        if (withSteps && rule.speedStep >= 0)
            speedRow.setStep(rule.speedStep)
        if (withSteps && rule.brightnessStep >= 0)
            brightnessRow.setStep(rule.brightnessStep)
    }

    // Whether colour block k is offered for the mouse and the effect.
    function isBlockShown(k, dpiCount) {
        if (k === 0)
            return dpiCount > 0 || isColorful
        if (is55328)
            return k < 7 && isBreathLoop(effect)
        return dpiCount > k || isColorful
    }

    function hex(value) {
        var text = Math.max(0, Math.min(255, value | 0)).toString(16)
        return text.length < 2 ? "0" + text : text
    }

    // "#" and two lower-case hex digits per channel.
    function setColorText(r, g, b) {
        return "#" + hex(r) + hex(g) + hex(b)
    }

    function channels(colorText) {
        var text = String(colorText)
        return [parseInt(text.substr(1, 2), 16), parseInt(text.substr(3, 2), 16), parseInt(text.substr(5, 2), 16)]
    }

    function setColor(block, colorText) {
        var shown = colors.slice()
        shown[block] = colorText
        colors = shown
    }

    // Marker and number fields follow the selected block's colour.
    function setSliderPos() {
        var rgb = channels(colors[selectedBlock])
        hueBar.initPos(rgb[0], rgb[1], rgb[2])
        redInput.textValue = String(rgb[0])
        greenInput.textValue = String(rgb[1])
        blueInput.textValue = String(rgb[2])
    }

    function selectBlock(block) {
        selectedBlock = block
        setSliderPos()
    }

    function chooseEffect(position) {
        effect = position
        showSliders(sliderRule(position), true)
        selectBlock(0)
        isSave = true
    }

    function fieldValue(field) {
        var value = parseInt(field.textValue, 10)
        return isNaN(value) ? 0 : Math.max(0, Math.min(255, value))
    }

    // A number field changed: the block and the marker take its colour.
    function colorFromFields() {
        var r = fieldValue(redInput), g = fieldValue(greenInput), b = fieldValue(blueInput)
        setColor(selectedBlock, setColorText(r, g, b))
        hueBar.initPos(r, g, b)
    }

    function fieldEntered() {
        colorBeforeInput = colors[selectedBlock]
    }

    function fieldLeft() {
        colorFromFields()
        if (colors[selectedBlock] !== colorBeforeInput)
            isSave = true
    }

    // Shows the current profile's lighting (the factory one with isRecovery).
    function init(isRecovery) {
        // The back end hands the mouse's effect list (the name of each
        // effect's text) and values within its ranges.
        var stored = ui_View.getLightSettings(isRecovery)
        var effectTexts = stored.effectTexts
        breathLoopEffect = stored.breathLoopEffect
        if (effectModel.count !== effectTexts.length) {
            effectModel.clear()
            for (var t = 0; t < effectTexts.length; ++t)
                effectModel.append({ textValue: texts.lightControl[effectTexts[t]] })
        } else {
            for (var n = 0; n < effectTexts.length; ++n)
                effectModel.setProperty(n, "textValue", texts.lightControl[effectTexts[n]])
        }

        var light = stored.lightValue
        effect = Math.max(0, Math.min(effectTexts.length - 1, parseInt(light[0]) || 0))
        effectList.currentSelect = effect
        speedRow.setStep(parseInt(light[1]) || 0)
        brightnessRow.setStep(parseInt(light[2]) || 0)
        showSliders(sliderRule(effect), false)

        var values = stored.colorValue
        var shown = []
        for (var i = 0; i < 8; ++i)
            shown.push(setColorText(parseInt(values[3 * i]) || 0, parseInt(values[3 * i + 1]) || 0,
                                    parseInt(values[3 * i + 2]) || 0))
        colors = shown
        selectBlock(0)
    }

    // Stores the effect, its steps and the colours in the current profile
    // and sends them.
    function saveData() {
        var colorValue = []
        for (var i = 0; i < 8; ++i)
            colorValue = colorValue.concat(channels(colors[i]))
        ui_Engine.saveLighting(effect, speedRow.step, brightnessRow.step, colorValue)
    }

    // The values that Save stores, to tell whether the restore changed one.
    function shownState() {
        return JSON.stringify([effect, speedRow.step, brightnessRow.step, colors])
    }

    // The factory lighting; Save is marked only when a value changed.
    function restore() {
        mainIten.mainFocus()
        var before = shownState()
        init(true)
        if (shownState() !== before)
            isSave = true
    }

    function lightControlFocus() {
        effectList.closeMenu()
        redInput.closeFocus()
        greenInput.closeFocus()
        blueInput.closeFocus()
    }

    // Lists of the other pages close when this page's controls are used.
    function closeOtherLists() {
        sceneFrame.reportRateList.closeMenu()
        sceneFrame.upItem.profileBtn.closeMenu()
        if (dpiSettingMain.dpiSegment)
            dpiSettingMain.dpiSegment.closeMenu()
    }

    Text {
        objectName: "lightTitle"
        x: 18
        y: 10
        width: restoreButton.x - x - 8
        elide: Text.ElideRight
        text: texts.lightControl.title
        font.family: fontFamily; font.pixelSize: fontMiddleSize; font.bold: true
        color: fontColor
    }

    ImageButton {
        id: restoreButton
        objectName: "lightRestore"
        anchors.right: effectList.left
        anchors.rightMargin: 8
        y: 10
        picture: "back"
        name: texts.controls.restore
        onClicked: lightControl.restore()
    }

    Column {
        x: 8
        y: 44
        spacing: 0

        LightControlStepSlider {
            id: speedRow
            objectName: "lightSpeed"
            icon: art.image("lightControl", "lightControlTxt0")
            textValue: texts.lightControl.speed
            onPressed: { lightControl.lightControlFocus(); lightControl.closeOtherLists() }
            onStepPicked: lightControl.isSave = true
        }
        LightControlStepSlider {
            id: brightnessRow
            objectName: "lightBrightness"
            icon: art.image("lightControl", "lightControlTxt2")
            textValue: texts.lightControl.brightness
            onPressed: { lightControl.lightControlFocus(); lightControl.closeOtherLists() }
            onStepPicked: lightControl.isSave = true
        }
    }

    Item {
        id: colorArea
        objectName: "colorArea"
        x: 8
        y: 44 + (lightControl.slidersShown > 0 ? 4 + 38 * lightControl.slidersShown : 0)
        width: 216
        height: 116

        Image {
            y: -2
            source: art.image("lightControl", "lightControlTxt1")
        }
        Text {
            x: 24
            width: parent.width - x
            elide: Text.ElideRight
            text: texts.lightControl.color
            font.family: fontFamily; font.pixelSize: fontNormalSize
            color: colorGray3
        }

        Row {
            y: 26
            spacing: 4
            Repeater {
                model: 8
                Rectangle {
                    objectName: "colorBlock" + index
                    readonly property bool isSelected: index === lightControl.selectedBlock
                    visible: lightControl.isBlockShown(index, dpiSettingMain.dpiCount)
                    width: 23
                    height: 22
                    radius: 3
                    color: lightControl.colors[index]
                    border.width: isSelected ? 2 : 1
                    border.color: isSelected ? fontColor : colorGray1
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            lightControl.lightControlFocus()
                            lightControl.closeOtherLists()
                            lightControl.selectBlock(index)
                        }
                    }
                }
            }
        }

        LightControlColorBar {
            id: hueBar
            objectName: "colorBar"
            x: 8
            y: 60
            onPressed: { lightControl.lightControlFocus(); lightControl.closeOtherLists() }
            onColorChanged: {
                lightControl.setColor(lightControl.selectedBlock, lightControl.setColorText(red, green, blue))
                redInput.textValue = String(red)
                greenInput.textValue = String(green)
                blueInput.textValue = String(blue)
            }
            onColorPicked: lightControl.isSave = true
        }

        Row {
            y: 92
            spacing: 10
            Repeater {
                model: ["R", "G", "B"]
                Item {
                    width: 64
                    height: 22
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                        font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
                        color: colorGray3
                    }
                }
            }
        }
        Rectangle {
            x: 14; y: 92
            width: 50; height: 22
            color: colorGray0
            border.width: 1
            border.color: redInput.txtInput.activeFocus ? colorOrange : colorGray1
            RectInput {
                id: redInput
                objectName: "redInput"
                x: 1; y: 1
                maxValue: 255
                onInputSignal: lightControl.fieldEntered()
                onEndInputSignal: lightControl.fieldLeft()
            }
        }
        Rectangle {
            x: 88; y: 92
            width: 50; height: 22
            color: colorGray0
            border.width: 1
            border.color: greenInput.txtInput.activeFocus ? colorOrange : colorGray1
            RectInput {
                id: greenInput
                objectName: "greenInput"
                x: 1; y: 1
                maxValue: 255
                onInputSignal: lightControl.fieldEntered()
                onEndInputSignal: lightControl.fieldLeft()
            }
        }
        Rectangle {
            x: 162; y: 92
            width: 50; height: 22
            color: colorGray0
            border.width: 1
            border.color: blueInput.txtInput.activeFocus ? colorOrange : colorGray1
            RectInput {
                id: blueInput
                objectName: "blueInput"
                x: 1; y: 1
                maxValue: 255
                onInputSignal: lightControl.fieldEntered()
                onEndInputSignal: lightControl.fieldLeft()
            }
        }
        Connections {
            target: redInput.txtInput
            function onTextEdited() { lightControl.colorFromFields() }
        }
        Connections {
            target: greenInput.txtInput
            function onTextEdited() { lightControl.colorFromFields() }
        }
        Connections {
            target: blueInput.txtInput
            function onTextEdited() { lightControl.colorFromFields() }
        }

        // Effects without colours: the colour area is dimmed and takes no clicks.
        Rectangle {
            objectName: "colorMask"
            x: -4; y: -4
            width: parent.width + 8
            height: parent.height + 6
            color: "#b0000000"
            visible: !lightControl.isColorAreaOpen
            MouseArea {
                anchors.fill: parent
                onPressed: function(mouse) { mouse.accepted = true }
                onWheel: function(wheel) { wheel.accepted = true }
            }
        }
    }

    DropDownList {
        id: effectList
        objectName: "lightModel"
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 6
        width: 132
        z: 5
        mdItems: ListModel { id: effectModel }
        onBtnClick: {
            lightControl.closeOtherLists()
            redInput.closeFocus()
            greenInput.closeFocus()
            blueInput.closeFocus()
        }
        onValueChange: function(index) { lightControl.chooseEffect(index) }
    }
}
