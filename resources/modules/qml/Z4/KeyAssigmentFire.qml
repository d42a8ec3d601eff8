import QtQuick

// The fire box of the assignment page: the key box (a click starts waiting
// for a key), the rate (4 to 80 ms on a slider) and the times, 0 or
// "endless" for as long as the button is held. The page keeps the values;
// the box reports what the user changes.
KeyAssigmentSection {
    id: section
    // Waiting for the fire key; the definition being edited is fire, with
    // that key.
    property bool isInput: false
    property bool isFire: false
    property string keyName: ""
    property string rateText: ""
    readonly property alias rateSlider: rateSlider
    readonly property alias timesInput: timesInput
    readonly property alias endless: fireEndless

    // The key box was clicked.
    signal start()
    // The rate slider's knob moved to that share of its run.
    signal rateMoved(real ratio)
    // The times box was left.
    signal timesEntered()
    // "Endless" was ticked: the times box shows 0.
    signal endlessChosen()
    // The rate slider's field was clicked (the page closes its lists).
    signal opening()
    signal dropChanged()
    signal dragging(bool isDrag)

    title: texts.keyAssignment.fireFunction
    contentHeight: 58
    z: rateSlider.isDrop ? 5 : 0

    Row {
        spacing: 10
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: texts.keyAssignment.keyValue
            font.family: fontFamily; font.pixelSize: fontNormalSize
            color: colorGray3
        }
        Rectangle {
            objectName: "fireKeyBox"
            width: 150; height: 24
            color: colorGray0
            border.width: 1
            border.color: section.isInput ? colorOrange : colorGray1
            Text {
                anchors.centerIn: parent
                width: parent.width - 10
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: section.isInput || !section.isFire ? texts.keyAssignment.clickInput : section.keyName
                font.family: fontFamily; font.pixelSize: fontNormalSize
                color: section.isInput ? colorOrange : fontColor
            }
            MouseArea { anchors.fill: parent; onClicked: section.start() }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: texts.keyAssignment.rate
            font.family: fontFamily; font.pixelSize: fontNormalSize
            color: colorGray3
        }
        DropDownSlider {
            id: rateSlider
            onIsDropChanged: section.dropChanged()
            objectName: "rateSlider"
            width: 150
            textValue: section.rateText
            onBtnClick: section.opening()
            onDragSignal: function(isDrag) { section.dragging(isDrag) }
            onValueChange: function(x) {
                var slider = rateSlider.sliderControl
                section.rateMoved((x - slider.minX) / Math.max(1, slider.maxX - slider.minX))
            }
        }
    }
    Row {
        y: 34
        spacing: 10
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: texts.keyAssignment.times
            font.family: fontFamily; font.pixelSize: fontNormalSize
            color: colorGray3
        }
        Rectangle {
            width: 60; height: 22
            color: colorGray0
            border.width: 1; border.color: colorGray1
            RectInput {
                id: timesInput
                objectName: "timesInput"
                anchors.centerIn: parent
                minValue: 0
                maxValue: 255
                textValue: "0"
                onEndInputSignal: section.timesEntered()
            }
        }
        CheckBox {
            id: fireEndless
            objectName: "fireEndless"
            anchors.verticalCenter: parent.verticalCenter
            textValue: texts.keyAssignment.endless
            isSelect: true
            onBtnClick: {
                // Emitted before the box toggles: ticking sets endless.
                if (!fireEndless.isSelect) {
                    timesInput.textValue = "0"
                    section.endlessChosen()
                }
            }
        }
    }
}
