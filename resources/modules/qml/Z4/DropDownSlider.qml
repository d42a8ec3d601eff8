import QtQuick 2.15

// A field showing textValue with a slider that slides out below it.
Item {
    id: dropDownSlider

    property bool isDrop: false
    property string textValue: ""
    property color borderColor: colorGray1
    property color bgColor: colorGray0
    property color sliderBgColor: "white"
    property color sliderbarBg: colorGray1
    property alias sliderControl: slider
    property int horizontalOffset: 0

    readonly property int rowHeight: 24
    readonly property bool isAnimating: openAnimation.running || closeAnimation.running

    signal btnClick()
    signal dragSignal(bool isDrag)
    signal valueChange(int index)

    function closeMenu() {
        closeAnimation.restart()
        isDrop = false
    }

    function setValue(ration) {
        slider.setRatioValue(ration)
    }

    width: 120
    height: rowHeight
    z: isDrop || isAnimating ? 10 : 0

    Rectangle {
        id: field
        objectName: "field"
        z: 2
        width: parent.width
        height: dropDownSlider.rowHeight
        color: dropDownSlider.bgColor
        border.width: 1
        border.color: dropDownSlider.borderColor

        Text {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: dropDownSlider.horizontalOffset
            text: dropDownSlider.textValue
            font.family: fontFamily
            font.pixelSize: fontNormalSize
            color: fontColor
        }

        Image {
            objectName: "arrow"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            source: art.image("index", dropDownSlider.isDrop ? "dropBtnU" : "dropBtn")
        }

        MouseArea {
            objectName: "fieldArea"
            anchors.fill: parent
            onClicked: {
                dropDownSlider.btnClick()
                if (dropDownSlider.isAnimating)
                    return
                if (dropDownSlider.isDrop) {
                    closeAnimation.restart()
                    dropDownSlider.isDrop = false
                } else {
                    openAnimation.restart()
                    dropDownSlider.isDrop = true
                }
            }
        }
    }

    Item {
        id: dropArea
        objectName: "dropArea"

        property real contentY: dropDownSlider.rowHeight

        y: dropDownSlider.rowHeight
        z: 1
        width: parent.width
        height: dropDownSlider.rowHeight
        clip: true
        visible: dropDownSlider.isDrop || dropDownSlider.isAnimating

        Rectangle {
            y: -dropArea.contentY
            width: dropArea.width
            height: dropArea.height
            color: dropDownSlider.sliderBgColor
            border.width: 1
            border.color: dropDownSlider.borderColor

            SliderButton {
                id: slider
                objectName: "slider"
                width: dropDownSlider.width - 16
                anchors.centerIn: parent
                trackColor: dropDownSlider.sliderbarBg
                onValueChange: function(tmpValue) { dropDownSlider.valueChange(tmpValue) }
                onDragSignal: function(isDrag) { dropDownSlider.dragSignal(isDrag) }
            }
        }
    }

    NumberAnimation {
        id: openAnimation
        target: dropArea
        property: "contentY"
        to: 0
        duration: 180
        easing.type: Easing.OutQuad
    }

    NumberAnimation {
        id: closeAnimation
        target: dropArea
        property: "contentY"
        to: dropDownSlider.rowHeight
        duration: 180
        easing.type: Easing.OutQuad
    }
}
