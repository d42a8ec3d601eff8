import QtQuick
import "../basic"

// Gun editor page: six guns with their recoil values, three gun slots that
// each take one of them. Every edit is written to the recoil file at once;
// when the page closes the engine uploads the three slots and the key matrix
// (which carries the slots' firing periods) if anything changed.
PageFrame {
    id: gunControl
    width: 640
    height: 448
    title: texts.gunControl.title


    readonly property var builtInGuns: gunData.builtInGuns
    // Gun rows chosen for slots 1 to 3.
    property var selectGun: [0, 1, 2]
    // Slot shown in the drop-down, 0 to 2.
    property int currentSlot: 0
    property int currentGun: 0
    property alias guns: gunModel

    // Red dot on the target: y from 89 to 183 stands for 0 to 64.
    readonly property real dotTop: 89
    readonly property real dotRun: 94

    function valueOfDot(y) { return Math.max(0, Math.min(64, Math.floor((y - dotTop) / dotRun * 64))) }
    function dotOfValue(v) { return dotRun * Math.max(0, Math.min(64, v)) / 64 + dotTop }

    function numberOf(text, fallback, low, high) { return gunData.numberOf(text, fallback, low, high) }

    // Reads the guns and the slots from the store (the page is made when it
    // is first opened, and again after a factory reset).
    function init() {
        slotModel.clear()
        for (var s = 1; s <= 3; ++s)
            slotModel.append({ textValue: String(texts.gunControl.gun) + " " + s })
        // Rows are replaced in place: a cleared list would briefly leave
        // its gun pictures without a row.
        for (var row = 0; row < builtInGuns.length; ++row) {
            if (row < gunModel.count)
                gunModel.set(row, gunData.storedGun(row))
            else
                gunModel.append(gunData.storedGun(row))
        }
        selectGun = gunData.readSlots()
        chooseSlot(0)
    }

    function writeSlots() { ui_Engine.setGunSlotRows(selectGun) }

    function chooseSlot(slot) {
        currentSlot = slot
        slotList.currentSelect = slot
        showGun(selectGun[slot])
    }

    function showGun(row) {
        currentGun = row
        var g = gunModel.get(row)
        yInput.textValue = String(g.gunY)
        dot.centerY = dotOfValue(numberOf(g.gunY, 0, 0, 64))
        var period = numberOf(g.gunPeriod, 10, 4, 90)
        rateSlider.textValue = period + " ms"
        var slider = rateSlider.sliderControl
        slider.setValue(slider.minX + (period - 4) / 86 * (slider.maxX - slider.minX))
        timesInput.textValue = String(g.gunTimes)
        endless.isSelect = String(g.gunTimes) === "0"
    }

    function setField(role, value) {
        gunModel.setProperty(currentGun, role, String(value))
        saveGun(currentGun)
    }

    function saveGun(row) {
        ui_Engine.saveGun(row, gunModel.get(row))
    }

    // A click on a gun makes it the gun of the shown slot.
    function pickGun(row) {
        gunControlFocus()
        var slots = selectGun.slice()
        slots[currentSlot] = row
        selectGun = slots
        writeSlots()
        showGun(row)
    }

    function gunControlFocus() {
        slotList.closeMenu()
        rateSlider.closeMenu()
        yInput.closeFocus()
        timesInput.closeFocus()
    }

    function close() {
        gunControlFocus()
        visible = false
        sceneFrame.mainMask.visible = false
        ui_Engine.gunEditorClosed(gunModel.get(selectGun[0]), gunModel.get(selectGun[1]), gunModel.get(selectGun[2]),
                                  keyMatrixMain.modKeys.codes())
    }

    onCloseClicked: close()

    ListModel { id: slotModel }
    // Every role as text, so numbers read from the file stay whole.
    ListModel { id: gunModel }

    MouseArea {
        anchors.fill: parent
        onPressed: function(mouse) { gunControl.gunControlFocus(); mouse.accepted = false }
    }

    // ---- Guns -------------------------------------------------------------

    Column {
        x: 16; y: 12
        spacing: 4
        Repeater {
            model: gunModel
            Rectangle {
                id: gunRow
                objectName: "gunRow" + index
                readonly property int row: index
                width: 260
                height: 60
                color: gunArea.containsMouse ? colorGray1 : colorBlack
                border.width: 1
                border.color: index === currentGun ? colorOrange : colorGray1
                Image {
                    x: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: 150; height: 53
                    fillMode: Image.PreserveAspectFit
                    source: art.image("gun", builtInGuns[index])
                }
                Text {
                    x: 164; y: 10
                    width: 90
                    elide: Text.ElideRight
                    text: model.gunName
                    font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
                    color: fontColor
                }
                Row {
                    x: 164; y: 32
                    spacing: 4
                    Repeater {
                        model: 3
                        Rectangle {
                            visible: selectGun[model.index] === gunRow.row
                            width: 18; height: 18; radius: 9
                            color: model.index === currentSlot ? colorOrange : colorBlue
                            Text {
                                anchors.centerIn: parent
                                text: model.index + 1
                                font.family: fontFamily; font.pixelSize: fontMinSize; font.bold: true
                                color: fontColor
                            }
                        }
                    }
                }
                MouseArea {
                    id: gunArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: gunControl.pickGun(index)
                }
            }
        }
    }

    // ---- Values of the shown gun ------------------------------------------

    Text {
        x: 300; y: 18
        text: texts.gunControl.gunSlot
        font.family: fontFamily; font.pixelSize: fontNormalSize
        color: colorGray3
    }
    DropDownList {
        id: slotList
        objectName: "slotList"
        x: 390; y: 14
        width: 120
        z: 20
        mdItems: slotModel
        currentSelect: 0
        onBtnClick: rateSlider.closeMenu()
        onValueChange: function(i) { gunControl.chooseSlot(i) }
    }

    Text {
        x: 300; y: 56
        text: texts.gunControl.recoil
        font.family: fontFamily; font.pixelSize: fontNormalSize
        color: colorGray3
    }
    Image {
        id: target
        objectName: "target"
        x: 300; y: 78
        source: art.image("gun", "target")

        Item {
            id: dot
            objectName: "redDot"
            property real centerY: 89
            x: 95 - 7
            y: centerY - 7
            width: 14; height: 14
            Rectangle {
                anchors.centerIn: parent
                width: 10; height: 10; radius: 5
                color: "#ff3030"
                border.width: 1; border.color: "white"
            }
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                property real pressY: 0
                property real startY: 0
                onPressed: function(mouse) {
                    gunControl.gunControlFocus()
                    pressY = mapToItem(target, mouse.x, mouse.y).y
                    startY = dot.centerY
                }
                onPositionChanged: function(mouse) {
                    var y = startY + mapToItem(target, mouse.x, mouse.y).y - pressY
                    dot.centerY = Math.max(gunControl.dotTop, Math.min(gunControl.dotTop + gunControl.dotRun, y))
                    yInput.textValue = String(gunControl.valueOfDot(dot.centerY))
                }
                onReleased: gunControl.setField("gunY", gunControl.valueOfDot(dot.centerY))
            }
        }
    }

    Grid {
        x: 508; y: 96
        columns: 2
        columnSpacing: 8
        rowSpacing: 14
        verticalItemAlignment: Grid.AlignVCenter

        Text {
            text: texts.gunControl.x
            font.family: fontFamily; font.pixelSize: fontNormalSize
            color: colorGray3
        }
        Rectangle {
            width: 60; height: 22
            color: colorBlack
            border.width: 1; border.color: colorGray1
            opacity: 0.5
            RectInput {
                objectName: "xInput"
                anchors.centerIn: parent
                textValue: "0"
                enabled: false
            }
        }
        Text {
            text: texts.gunControl.y
            font.family: fontFamily; font.pixelSize: fontNormalSize
            color: colorGray3
        }
        Rectangle {
            width: 60; height: 22
            color: colorBlack
            border.width: 1; border.color: colorGray1
            RectInput {
                id: yInput
                objectName: "yInput"
                anchors.centerIn: parent
                minValue: 0
                maxValue: 64
                onEndInputSignal: {
                    var value = gunControl.numberOf(yInput.textValue, 0, 0, 64)
                    dot.centerY = gunControl.dotOfValue(value)
                    gunControl.setField("gunY", value)
                }
            }
        }
    }

    Column {
        x: 300; y: 290
        spacing: 14

        Row {
            spacing: 12
            z: 5
            Text {
                width: 60
                anchors.verticalCenter: parent.verticalCenter
                text: texts.gunControl.rate
                font.family: fontFamily; font.pixelSize: fontNormalSize
                color: colorGray3
            }
            DropDownSlider {
                id: rateSlider
                objectName: "gunRate"
                width: 200
                property bool isDragging: false
                property int pendingPeriod: -1
                function periodOf(x) {
                    var slider = sliderControl
                    var ratio = (x - slider.minX) / Math.max(1, slider.maxX - slider.minX)
                    return Math.max(4, Math.min(90, Math.round(4 + ratio * 86)))
                }
                function commit() {
                    if (pendingPeriod < 0)
                        return
                    var period = pendingPeriod
                    pendingPeriod = -1
                    gunControl.setField("gunPeriod", period)
                }
                onBtnClick: slotList.closeMenu()
                onDragSignal: function(isDrag) {
                    isDragging = isDrag
                    if (!isDrag)
                        commit()
                }
                onValueChange: function(x) {
                    pendingPeriod = periodOf(x)
                    textValue = pendingPeriod + " ms"
                    if (!isDragging)
                        commit()
                }
            }
        }

        Row {
            spacing: 12
            Text {
                width: 60
                anchors.verticalCenter: parent.verticalCenter
                text: texts.gunControl.times
                font.family: fontFamily; font.pixelSize: fontNormalSize
                color: colorGray3
            }
            Rectangle {
                width: 60; height: 22
                color: colorBlack
                border.width: 1; border.color: colorGray1
                RectInput {
                    id: timesInput
                    objectName: "gunTimes"
                    anchors.centerIn: parent
                    minValue: 0
                    maxValue: 255
                    onEndInputSignal: {
                        var times = gunControl.numberOf(timesInput.textValue, 0, 0, 255)
                        endless.isSelect = times === 0
                        gunControl.setField("gunTimes", times)
                    }
                }
            }
            CheckBox {
                id: endless
                objectName: "gunEndless"
                anchors.verticalCenter: parent.verticalCenter
                textValue: texts.gunControl.endless
                onBtnClick: {
                    // Emitted before the box toggles: only ticking acts.
                    if (!endless.isSelect) {
                        timesInput.textValue = "0"
                        gunControl.setField("gunTimes", 0)
                    }
                }
            }
        }
    }
}
