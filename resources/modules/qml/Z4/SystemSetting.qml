import QtQuick

// System settings page: pointer speed, double-click speed and wheel scroll
// of the desktop, kept per profile. Every change is stored in the current
// profile and applied at once; the restore button takes the factory values.
// Both sliders hold the stored handle positions 3 to 337 (knob x - 1).
// Below them, the switch that starts the utility with the desktop session
// (kept by the desktop, not by the profile). Each setting says where it
// takes effect on this desktop, and a line names those the desktop did not
// take.
PageFrame {
    id: systemSetting
    width: 416
    height: 372
    title: texts.systemSetting.title


    // Stored handle positions and wheel lines (1000: one screen per notch).
    property int mouseRate: 154
    property int doubleRate: 154
    readonly property int oneScreen: pointerSettings.oneScreen
    readonly property int maxLines: pointerSettings.maxLines
    readonly property int speedIndex: ui_View.pointerSpeedIndex(mouseRate)
    readonly property int doubleIndex: ui_View.pointerSpeedIndex(doubleRate)
    readonly property var mouseRateSlider: mouseSection.slider
    readonly property var doubleRateSlider: doubleSection.slider
    property alias rowsChoice: rowsChoice
    property alias screenChoice: screenChoice
    property alias rowsInput: rowsInput
    // Where each setting applies and what was not applied (C++
    // PointerSettingsState).
    readonly property QtObject pointerState: ui_View.pointerSettingsState()

    function appliesText(target) {
        switch (target) {
        case "desktop": return texts.systemSetting.appliesDesktop
        case "acceleration": return texts.systemSetting.appliesAcceleration
        case "program": return texts.systemSetting.appliesProgram
        }
        return texts.systemSetting.appliesNowhere
    }

    // The titles of the settings the desktop did not take, "" when it took
    // them all.
    function notAppliedText() {
        var titles = { speed: texts.systemSetting.mouseSpeed,
                       doubleClick: texts.systemSetting.doubleClickSpeed,
                       wheel: texts.systemSetting.scrollSpeed }
        var names = []
        var failed = pointerState ? pointerState.notApplied : []
        for (var i = 0; i < failed.length; ++i)
            names.push(titles[failed[i]])
        return names.length === 0 ? "" : texts.systemSetting.notApplied.arg(names.join(", "))
    }

    function placeSlider(slider, position) {
        slider.setValue(position + 1)
    }

    function scrollValue() {
        if (!rowsChoice.isSelect)
            return oneScreen
        var lines = parseInt(rowsInput.textValue, 10)
        return isNaN(lines) || lines < 1 ? 1 : Math.min(maxLines, lines)
    }

    // Reads the three values (the factory ones with isRecovery) and, with
    // isSendData, stores them in the current profile and applies them.
    function init(isSendData, isRecovery) {
        var stored = ui_View.getPointerSettings(isRecovery)
        mouseRate = stored.mouseRate
        doubleRate = stored.doubleRate
        placeSlider(mouseRateSlider, mouseRate)
        placeSlider(doubleRateSlider, doubleRate)
        var scroll = parseInt(stored.scrollRate)
        var isOneScreen = scroll > maxLines
        screenChoice.isSelect = isOneScreen
        rowsChoice.isSelect = !isOneScreen
        if (!isOneScreen)
            rowsInput.textValue = String(scroll)
        if (isSendData)
            saveData(true, 0)
    }

    // step 0 applies all three, 1 the pointer speed, 2 the double-click
    // time, 3 the wheel scroll.
    function saveData(isSendData, step) {
        pointerSettings.store(mouseRate, doubleRate, scrollValue(), isSendData, step)
    }

    function systemSettingFocus() {
        rowsInput.closeFocus()
    }

    function chooseScroll(isRows) {
        rowsInput.closeFocus()
        rowsChoice.isSelect = isRows
        screenChoice.isSelect = !isRows
        saveData(true, 3)
    }

    // Gauge picture of the wheel setting: seven levels up to one screen.
    function scrollLevel() {
        if (screenChoice.isSelect)
            return 6
        var lines = parseInt(rowsInput.textValue, 10)
        var limits = [1, 2, 3, 5, 10, maxLines]
        for (var i = 0; i < limits.length; ++i)
            if (!(lines > limits[i]))
                return i
        return 5
    }

    // The entry may have been changed by hand since: show what is there.
    onVisibleChanged: if (visible) autostartChoice.isSelect = ui_View.isSessionAutostartOn()

    onCloseClicked: {
        rowsInput.closeFocus()
        visible = false
        sceneFrame.mainMask.visible = false
    }

    Image {
        objectName: "systemRestore"
        x: parent.width - 60
        y: -28
        source: art.image("index", restoreArea.containsMouse ? "backH" : "back")
        MouseArea {
            id: restoreArea
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            onClicked: {
                rowsInput.closeFocus()
                systemSetting.init(true, true)
            }
        }
    }

    SystemSettingSpeedSection {
        id: mouseSection
        objectName: "mouseSpeedSection"
        x: 28; y: 12
        title: texts.systemSetting.mouseSpeed
        slowText: texts.systemSetting.slow
        fastText: texts.systemSetting.fast
        appliesText: systemSetting.appliesText(pointerState ? pointerState.speedTarget : "")
        onPressed: rowsInput.closeFocus()
        gauge: art.image("mouseRate", "mouseRate" + systemSetting.speedIndex)
        onMoved: function(position) { systemSetting.mouseRate = position }
        onReleased: function(position) {
            systemSetting.mouseRate = position
            systemSetting.saveData(true, 1)
        }
    }

    SystemSettingSpeedSection {
        id: doubleSection
        objectName: "doubleClickSection"
        x: 28; y: 98
        title: texts.systemSetting.doubleClickSpeed
        slowText: texts.systemSetting.slow
        fastText: texts.systemSetting.fast
        appliesText: systemSetting.appliesText(pointerState ? pointerState.doubleClickTarget : "")
        onPressed: rowsInput.closeFocus()
        gauge: art.image("mouseRate", "mouseRate" + systemSetting.doubleIndex)
        onMoved: function(position) { systemSetting.doubleRate = position }
        onReleased: function(position) {
            systemSetting.doubleRate = position
            systemSetting.saveData(true, 2)
        }
    }
    Item {
        id: scrollSection
        x: 28; y: 184
        width: 358
        height: 80

        Text {
            y: 8
            width: parent.width - 70
            elide: Text.ElideRight
            text: texts.systemSetting.scrollSpeed
            font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
            color: fontColor
        }
        Text {
            objectName: "wheelAppliesTo"
            y: 26
            width: parent.width - 70
            elide: Text.ElideRight
            text: systemSetting.appliesText(pointerState ? pointerState.wheelTarget : "")
            font.family: fontFamily; font.pixelSize: fontMinSize
            color: colorGray2
        }
        Image {
            anchors.right: parent.right
            y: -4
            width: 60; height: 33
            smooth: true
            mipmap: true
            source: art.image("scrollRate", "scrollRate" + systemSetting.scrollLevel())
        }

        RadioButton {
            id: rowsChoice
            objectName: "rowsChoice"
            y: 46
            gapValue: 8
            isSelect: true
            textValue: texts.systemSetting.scrollRows
            onBtnClick: systemSetting.chooseScroll(true)
        }
        Rectangle {
            x: rowsChoice.width + 8
            anchors.verticalCenter: rowsChoice.verticalCenter
            width: 50; height: 22
            color: colorGray0
            border.width: 1
            border.color: rowsInput.txtInput.activeFocus ? colorOrange : colorGray1
            RectInput {
                id: rowsInput
                objectName: "rowsInput"
                x: 1; y: 1
                minValue: 1
                maxValue: systemSetting.maxLines
                textValue: "1"
                Component.onCompleted: txtInput.maximumLength = 3
                // An empty or zero field stands for one line.
                onEndInputSignal: {
                    if (!(parseInt(textValue, 10) >= 1))
                        textValue = "1"
                    systemSetting.saveData(true, 3)
                }
            }
        }
        RadioButton {
            id: screenChoice
            objectName: "screenChoice"
            x: 200
            y: 46
            gapValue: 8
            textValue: texts.systemSetting.scrollScreen
            onBtnClick: systemSetting.chooseScroll(false)
        }
    }

    Rectangle {
        x: 28; y: 264
        width: 358; height: 1
        color: colorGray1
    }
    CheckBox {
        id: autostartChoice
        objectName: "autostartChoice"
        x: 28; y: 280
        textValue: texts.systemSetting.autostart
        // The box shows what the desktop holds after the change, also when
        // the change was refused.
        onBtnClick: {
            rowsInput.closeFocus()
            var on = ui_View.setSessionAutostart(!isSelect)
            Qt.callLater(function() { autostartChoice.isSelect = on })
        }
    }
    Text {
        objectName: "pointerNotApplied"
        x: 28; y: 304
        width: 358
        elide: Text.ElideRight
        visible: text !== ""
        text: systemSetting.notAppliedText()
        font.family: fontFamily; font.pixelSize: fontNormalSize
        color: colorOrange
    }
}
