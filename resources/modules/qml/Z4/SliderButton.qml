import QtQuick 2.15

// Horizontal slider whose value is the knob's x in pixels, from L = w / 4 to
// R = width − w − w / 4 (w: width of the knob image). With isScale the knob
// snaps to `segment` equal steps and reports only when it comes to rest.
Rectangle {
    id: sliderButton

    property int segment: 10
    property int segmentValue: 0
    property bool isScale: false
    property color colorS: colorOrange
    // Track colour; the drop-down slider passes its own.
    property color trackColor: colorGray1

    readonly property real knobWidth: knob.width
    readonly property real minX: knobWidth / 4
    readonly property real maxX: width - knobWidth - knobWidth / 4
    readonly property real stepWidth: (maxX - minX) / segment

    signal valueChange(int tmpValue)
    signal btnClick()
    signal dragSignal(bool isDrag)
    signal valueChangeDelay(int tmpValue)

    function setRatioValue(ration) {
        moveAnimation.stop()
        knob.x = Math.floor((maxX - minX) * ration) + minX + 1
        valueChange(Math.round(knob.x))
    }

    function setIndexValue(Index, isSendSignal) {
        moveAnimation.stop()
        knob.x = stepWidth * Index + minX
        segmentValue = Index
        if (isSendSignal)
            valueChange(Math.round(knob.x))
    }

    function setValue(tmpvalue) {
        moveAnimation.stop()
        knob.x = tmpvalue
    }

    function clamp(x) {
        return Math.max(minX, Math.min(maxX, x))
    }

    // Segment position for a knob position; `slack` widens each step's test.
    function snap(x, slack) {
        var i = 0
        while (i < segment && !(x <= minX + stepWidth * i + slack))
            ++i
        segmentValue = i
        return minX + stepWidth * i
    }

    width: 100
    height: 6
    radius: 3
    color: trackColor

    Rectangle {
        objectName: "fill"
        width: knob.x + sliderButton.knobWidth / 2
        height: parent.height
        radius: parent.radius
        color: sliderButton.colorS
    }

    MouseArea {
        objectName: "trackArea"
        anchors.fill: parent
        anchors.margins: -3
        onClicked: function(mouse) {
            sliderButton.btnClick()
            var pointerX = mapToItem(sliderButton, mouse.x, mouse.y).x
            var target = sliderButton.clamp(pointerX - sliderButton.knobWidth / 2)
            if (sliderButton.isScale)
                target = sliderButton.snap(target, 0)
            moveAnimation.to = target
            moveAnimation.restart()
        }
    }

    Image {
        id: knob
        objectName: "knob"
        x: sliderButton.minX
        y: -width / 4
        source: art.image("index", "slide")

        MouseArea {
            objectName: "knobArea"
            property real pressX: 0
            property real pressKnobX: 0
            anchors.fill: parent
            onPressed: function(mouse) {
                moveAnimation.stop()
                pressX = mapToItem(sliderButton, mouse.x, mouse.y).x
                pressKnobX = knob.x
                sliderButton.btnClick()
                sliderButton.dragSignal(true)
            }
            onPositionChanged: function(mouse) {
                var offset = mapToItem(sliderButton, mouse.x, mouse.y).x - pressX
                knob.x = sliderButton.clamp(pressKnobX + offset)
                if (!sliderButton.isScale)
                    sliderButton.valueChange(Math.round(knob.x))
            }
            onReleased: {
                if (sliderButton.isScale)
                    knob.x = sliderButton.snap(knob.x, 1)
                sliderButton.valueChangeDelay(Math.round(knob.x))
                sliderButton.dragSignal(false)
            }
            onCanceled: sliderButton.dragSignal(false)
        }
    }

    NumberAnimation {
        id: moveAnimation
        target: knob
        property: "x"
        duration: 120
        easing.type: Easing.OutQuad
        onFinished: {
            sliderButton.valueChange(Math.round(knob.x))
            sliderButton.valueChangeDelay(Math.round(knob.x))
        }
    }
}
