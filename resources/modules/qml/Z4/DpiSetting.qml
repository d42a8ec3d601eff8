import QtQuick
import "../basic"

// DPI page of the right column: one vertical slider per stage in use, the
// stage-count drop-down and a restore button. Edits stay on the page (isSave)
// until the main scene's Save stores them in the current profile and sends
// them through mouseSetDpi. The stage the mouse is in (currentDPI) is lit.
// A click on a stage's number opens a field to type its DPI: the back end
// puts it on the DPI grid (dpiOfTyped); the slider then stands at the
// nearest position while the typed value stays until the slider is dragged.
Image {
    id: dpiSetting
    width: 232
    height: 280
    source: art.image("dpiSetting", "dpiSettingBG")
    // Shown after the start-up logo: decoded off the GUI thread.
    asynchronous: true

    property bool isSave: false
    property int currentDPI: 0
    property int dpiCount: 4
    property int currentDpiCount: 4
    property int minDPI: 200
    property int maxDPI: 6000
    property int dpiBase: 50
    property string sensorType: "3360"
    property var dpiValueArray: [500, 1000, 1500, 2000, 3000, 4000, 5000, 6000]
    // The highest DPI the sensor takes when the slider goes beyond it; a
    // stage above it is sent as the sensor's "none" code and shown marked.
    // 0: the slider stays within the sensor.
    property int sensorCeiling: 0
    // The stage whose value is being typed; -1 for none.
    property int editStage: -1
    // Slider position each stage was placed at from its value: a release of
    // the knob where it was placed keeps the value (a typed one included).
    property var placedPositions: [-1, -1, -1, -1, -1, -1, -1, -1]
    // The field of the stage being typed, while there is one.
    property Item dpiInput: null
    // The stage-count drop-down (closed by the main scene's focus handling).
    property alias dpiSegment: segmentList

    readonly property int sliderLength: 176
    // Columns of the stages in use share the body's width.
    readonly property int shownStages: currentDpiCount >= 1 && currentDpiCount <= 7 ? currentDpiCount : 8
    readonly property real columnWidth: 216 / shownStages

    // Knob position (low..high, the slider's knob range) to DPI: a multiple
    // of dpiBase within minDPI..maxDPI.
    function dpiOfPosition(position, low, high) {
        var span = high - low
        if (span <= 0 || maxDPI <= minDPI || dpiBase <= 0)
            return minDPI
        var ratio = Math.max(0, Math.min(1, (position - low) / span))
        var value = Math.floor((ratio * (maxDPI - minDPI) + minDPI) / dpiBase) * dpiBase
        return Math.max(minDPI, Math.min(maxDPI, value))
    }

    // DPI to knob position: the first position that gives the value back,
    // else the one its share of the range points at (the extra pixel makes
    // the way back land on the same multiple of dpiBase). The back end hands
    // values the slider can stand for, so a stage shows what is stored.
    function positionOfDpi(value, low, high) {
        if (maxDPI <= minDPI)
            return low
        for (var p = Math.ceil(low); p <= high; ++p) {
            if (dpiOfPosition(p, low, high) === value)
                return p
        }
        var ratio = (value - minDPI) / (maxDPI - minDPI)
        return Math.max(low, Math.min(high, Math.floor((high - low) * ratio) + low + 1))
    }

    // A slider moved: the stage takes the DPI of the knob's position; the end
    // of a move marks the page unsaved.
    function dpiValueProc(index, dpiValue, isSendData) {
        if (index < 0 || index > 7)
            return
        var slider = stageRepeater.itemAt(index).slider
        if (Math.round(dpiValue) !== placedPositions[index]) {
            var placed = placedPositions.slice()
            placed[index] = -1
            placedPositions = placed
            var values = dpiValueArray.slice()
            values[index] = dpiOfPosition(dpiValue, slider.minX, slider.maxX)
            dpiValueArray = values
        }
        if (isSendData)
            isSave = true
    }

    // Puts a stage's knob at the position nearest its value; the value stays.
    function placeSlider(index) {
        var slider = stageRepeater.itemAt(index).slider
        var position = positionOfDpi(dpiValueArray[index], slider.minX, slider.maxX)
        slider.setValue(position)
        var placed = placedPositions.slice()
        placed[index] = Math.round(position)
        placedPositions = placed
    }

    function placeSliders() {
        for (var i = 0; i < 8; ++i)
            placeSlider(i)
    }

    // Ends the typing of a stage's value: a number becomes the stage's DPI
    // on the grid the back end gives; anything else keeps the old value.
    function typeValue(index, text) {
        editStage = -1
        if (index < 0 || index > 7)
            return false
        var value = ui_View.dpiOfTyped(String(text))
        if (value === null || value === undefined)
            return false
        if (value !== dpiValueArray[index]) {
            var values = dpiValueArray.slice()
            values[index] = value
            dpiValueArray = values
            isSave = true
        }
        placeSlider(index)
        return true
    }

    // The list offers "1" to dpiCount.
    function rebuildSegmentList() {
        while (segmentModel.count > dpiCount)
            segmentModel.remove(segmentModel.count - 1)
        while (segmentModel.count < dpiCount)
            segmentModel.append({ textValue: String(segmentModel.count + 1) })
        segmentList.currentSelect = currentDpiCount - 1
    }

    // Loads the page from the current profile (the stage values from the
    // factory profile with isRecovery, the stage count staying). The back
    // end hands the values already brought into the ranges the page and the
    // mouse hold.
    function init(isRecovery) {
        var stored = ui_View.getDpiSettings(isRecovery)
        if (!isRecovery) {
            dpiCount = stored.dpiCount
            currentDpiCount = stored.currentDpiCount
            minDPI = stored.minDPI
            maxDPI = stored.maxDPI
            dpiBase = stored.dpiBase
            sensorType = stored.sensorType
            sensorCeiling = stored.sensorCeiling
        }
        var values = []
        for (var i = 0; i < 8; ++i) {
            var value = parseInt(stored.dpiValueArray[i])
            values.push(isNaN(value) ? minDPI : value)
        }
        dpiValueArray = values
        if (!isRecovery)
            rebuildSegmentList()
        placeSliders()
    }

    // Stores the stage count and values in the current profile and sends them.
    function saveData() {
        var values = []
        for (var i = 0; i < 8; ++i)
            values.push(parseInt(dpiValueArray[i]))
        // The stage the mouse is in goes with the table: a stage count that
        // leaves it out puts the mouse on the last stage kept.
        ui_Engine.saveDpi(currentDpiCount, values, currentDPI + 1)
    }

    // The values that Save stores, to tell whether the restore changed one.
    function shownState() {
        return JSON.stringify([currentDpiCount, dpiValueArray])
    }

    // Factory stage values; Save is marked only when one changed.
    function restore() {
        mainIten.mainFocus()
        var before = shownState()
        init(true)
        if (shownState() !== before)
            isSave = true
    }

    // While a stage's value is typed, a press anywhere else in the window
    // ends the typing and goes on to whatever is there.
    MouseArea {
        parent: mainIten
        anchors.fill: parent
        z: 1000
        visible: dpiSetting.dpiInput !== null
        onPressed: function(mouse) {
            var input = dpiSetting.dpiInput
            if (input && !input.contains(mapToItem(input, mouse.x, mouse.y)))
                input.commit()
            mouse.accepted = false
        }
    }

    Text {
        objectName: "dpiTitle"
        x: 18
        y: 10
        width: restoreButton.x - x - 8
        elide: Text.ElideRight
        text: texts.dpiSetting.title
        font.family: fontFamily; font.pixelSize: fontMiddleSize; font.bold: true
        color: fontColor
    }

    // Says why a stage is crossed out, while one is.
    Text {
        objectName: "dpiBeyondSensor"
        x: 18
        y: 30
        width: parent.width - 2 * x
        visible: {
            for (var i = 0; i < dpiSetting.shownStages; ++i)
                if (dpiSetting.sensorCeiling > 0 && dpiSetting.dpiValueArray[i] > dpiSetting.sensorCeiling)
                    return true
            return false
        }
        elide: Text.ElideRight
        text: texts.dpiSetting.beyondSensor
        font.family: fontFamily; font.pixelSize: fontMinSize
        color: colorGray2
    }

    ImageButton {
        id: restoreButton
        objectName: "dpiRestore"
        anchors.right: segmentList.left
        anchors.rightMargin: 12
        y: 10
        picture: "back"
        name: texts.controls.restore
        onClicked: dpiSetting.restore()
    }

    DropDownList {
        id: segmentList
        objectName: "dpiSegment"
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 6
        width: 56
        z: 5
        // Filled by rebuildSegmentList with the stored stage count.
        mdItems: ListModel { id: segmentModel }
        onBtnClick: {
            sceneFrame.reportRateList.closeMenu()
            sceneFrame.upItem.profileBtn.closeMenu()
            if (lightControlMain.lightModel)
                lightControlMain.lightModel.closeMenu()
        }
        onValueChange: function(index) {
            dpiSetting.currentDpiCount = index + 1
            dpiSetting.isSave = true
        }
    }

    Repeater {
        id: stageRepeater
        model: 8

        Item {
            id: stage
            objectName: "dpiStage" + index
            readonly property bool isCurrent: index === dpiSetting.currentDPI
            property alias slider: stageSlider
            readonly property int value: dpiSetting.dpiValueArray[index]
            // Beyond what the sensor takes.
            readonly property bool isBeyondSensor: dpiSetting.sensorCeiling > 0 && value > dpiSetting.sensorCeiling
            visible: index < dpiSetting.shownStages
            x: 8 + dpiSetting.columnWidth * index
            y: 44
            width: dpiSetting.columnWidth
            height: 228

            // Narrow columns shrink the text to fit.
            Text {
                objectName: "dpiValue"
                x: 1
                y: 0
                width: stage.width - 2
                height: 14
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 7
                visible: dpiSetting.editStage !== index
                text: stage.value
                font.family: fontFamily
                font.pixelSize: dpiSetting.shownStages > 6 ? fontMinSize : fontNormalSize
                font.bold: stage.isCurrent
                font.strikeout: stage.isBeyondSensor
                color: stage.isBeyondSensor ? colorGray2 : (stage.isCurrent ? colorOrange : fontColor)
            }

            MouseArea {
                objectName: "dpiValueArea"
                x: 0; y: -2
                width: stage.width
                height: 18
                onClicked: {
                    mainIten.mainFocus()
                    dpiSetting.editStage = index
                }
            }

            // Typing a stage's value: Enter or a click elsewhere ends it,
            // Escape cancels.
            Loader {
                z: 10
                width: Math.max(stage.width, 44)
                x: (stage.width - width) / 2
                y: -2
                height: 18
                active: dpiSetting.editStage === index
                sourceComponent: Rectangle {
                    color: colorGray0
                    border.width: 1; border.color: colorOrange
                    TextInput {
                        id: dpiInput
                        objectName: "dpiInput"
                        property bool isDone: false
                        x: 3
                        width: parent.width - 6
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: TextInput.AlignHCenter
                        text: stage.value
                        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,5}/ }
                        selectByMouse: true
                        font.family: fontFamily; font.pixelSize: fontMinSize
                        color: fontColor
                        selectionColor: colorOrange
                        function commit() {
                            if (isDone)
                                return
                            isDone = true
                            dpiSetting.typeValue(index, text)
                        }
                        function cancel() {
                            if (isDone)
                                return
                            isDone = true
                            dpiSetting.editStage = -1
                        }
                        Component.onCompleted: { dpiSetting.dpiInput = dpiInput; selectAll(); forceActiveFocus() }
                        Component.onDestruction: if (dpiSetting.dpiInput === dpiInput) dpiSetting.dpiInput = null
                        onAccepted: commit()
                        Keys.onReturnPressed: commit()
                        Keys.onEnterPressed: commit()
                        Keys.onEscapePressed: cancel()
                        onActiveFocusChanged: if (!activeFocus) commit()
                    }
                }
            }

            // The common slider turned upright: its left end (lowest DPI) at
            // the bottom.
            SliderButton {
                id: stageSlider
                objectName: "dpiSlider"
                width: dpiSetting.sliderLength
                height: 6
                rotation: -90
                transformOrigin: Item.TopLeft
                x: Math.round(stage.width / 2 - height / 2)
                y: 20 + dpiSetting.sliderLength
                colorS: stage.isCurrent ? colorOrange : colorGray2
                onValueChange: function(position) { dpiSetting.dpiValueProc(index, position, false) }
                onValueChangeDelay: function(position) { dpiSetting.dpiValueProc(index, position, true) }
                onBtnClick: mainIten.mainFocus()
            }

            Image {
                objectName: "dpiStageMark"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 206
                source: art.image("dpiSetting", stage.isCurrent ? "dpiSetting1" : "dpiSetting0")
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 218
                text: index + 1
                font.family: fontFamily; font.pixelSize: fontMinSize; font.bold: stage.isCurrent
                color: stage.isCurrent ? colorOrange : colorGray2
            }
        }
    }
}
