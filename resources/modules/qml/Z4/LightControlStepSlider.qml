import QtQuick

// One five-step slider of the lighting page (speed or brightness): icon,
// label and the step as a percentage above a scaled slider whose knob stops
// on the ticks of the scale image. stepPicked follows a user's move only.
Item {
    id: stepSlider

    property alias icon: iconImage.source
    property string textValue: ""
    property int step: 0

    signal stepPicked(int step)
    signal pressed()

    width: 216
    height: 38

    // Shows a step without reporting it.
    function setStep(newStep) {
        step = Math.max(0, Math.min(4, newStep))
        slider.setIndexValue(step, false)
    }

    Image {
        id: iconImage
        x: 0
        y: -2
    }
    Text {
        objectName: "stepLabel"
        x: 24
        width: percent.x - x - 8
        elide: Text.ElideRight
        text: stepSlider.textValue
        font.family: fontFamily; font.pixelSize: fontNormalSize
        color: colorGray3
    }
    Text {
        id: percent
        objectName: "stepPercent"
        anchors.right: parent.right
        text: (stepSlider.step * 25) + "%"
        font.family: fontFamily; font.pixelSize: fontNormalSize; font.bold: true
        color: colorOrange
    }

    // The scale's five ticks are 42.5 apart from x 3; the slider is sized so
    // that its knob centres land on them.
    Image {
        id: scale
        objectName: "stepScale"
        x: 20
        y: 28
        source: art.image("lightControl", "speedScale")
    }
    SliderButton {
        id: slider
        objectName: "stepSliderButton"
        x: scale.x - 9
        y: 20
        width: 194
        isScale: true
        segment: 4
        onBtnClick: stepSlider.pressed()
        onValueChangeDelay: {
            stepSlider.step = slider.segmentValue
            stepSlider.stepPicked(slider.segmentValue)
        }
    }
}
