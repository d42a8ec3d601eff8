import QtQuick

// One slider section of the system settings page: title, a gauge picture,
// and a slider labelled slow at the left and fast at the right. Positions
// are reported as the stored handle positions (knob x - 1, 3 to 337).
Item {
    id: section

    property string title: ""
    property string slowText: ""
    property string fastText: ""
    // Where the setting takes effect, between the slow and fast labels.
    property string appliesText: ""
    property url gauge
    property alias slider: sectionSlider

    signal pressed()
    signal moved(int position)
    signal released(int position)

    width: 358
    height: 76

    Text {
        y: 8
        width: parent.width - 70
        elide: Text.ElideRight
        text: section.title
        font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
        color: fontColor
    }
    Image {
        objectName: "gauge"
        anchors.right: parent.right
        y: -4
        width: 60; height: 33
        smooth: true
        mipmap: true
        source: section.gauge
    }
    // 358 wide: the knob runs from x 4 to 338, positions 3 to 337.
    SliderButton {
        id: sectionSlider
        objectName: "speedSlider"
        y: 38
        width: 358
        onBtnClick: section.pressed()
        onValueChange: function(x) { section.moved(x - 1) }
        onValueChangeDelay: function(x) { section.released(x - 1) }
    }
    Text {
        y: 50
        text: section.slowText
        font.family: fontFamily; font.pixelSize: fontMinSize
        color: colorGray2
    }
    Text {
        objectName: "appliesTo"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 50
        width: parent.width - 120
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: section.appliesText
        font.family: fontFamily; font.pixelSize: fontMinSize
        color: colorGray2
    }
    Text {
        anchors.right: parent.right
        y: 50
        text: section.fastText
        font.family: fontFamily; font.pixelSize: fontMinSize
        color: colorGray2
    }
}
