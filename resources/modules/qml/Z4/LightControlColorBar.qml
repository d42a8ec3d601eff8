import QtQuick

// Hue bar of the lighting page with a marker 18 pixels wide. The position
// x = marker centre - bar left - 1 (0 to width - 2) maps to a colour in six
// segments (red, yellow, green, cyan, blue, magenta); the far right end is
// white. Dragging the marker reports every colour it passes (colorChanged)
// and the end of the drag (colorPicked).
Item {
    id: colorBar

    readonly property int markerWidth: 18
    property int red: 255
    property int green: 0
    property int blue: 0

    signal colorChanged()
    signal colorPicked()
    signal pressed()

    width: barImage.width
    height: 18

    function getR() { return red }
    function getG() { return green }
    function getB() { return blue }

    // Colour of position x on the bar.
    function colorProc(x) {
        var w = barImage.width
        var d = Math.floor((w - 2) / 6)
        var i = Math.floor(x / d)
        var t = Math.floor((x - i * d) * 255 / d)
        var rgb
        switch (i) {
        case 0: rgb = [255, t, 0]; break
        case 1: rgb = [255 - t, 255, 0]; break
        case 2: rgb = [0, 255, t]; break
        case 3: rgb = [0, 255 - t, 255]; break
        case 4: rgb = [t, 0, 255]; break
        case 5: rgb = [255, 0, 255 - t]; break
        default: rgb = x > w - 3 ? [255, 255, 255] : [255, 0, 0]
        }
        red = rgb[0]
        green = rgb[1]
        blue = rgb[2]
        return rgb
    }

    // Bar position of a stored colour (white at the right end, colours that
    // are not on the bar at the left end).
    function positionOf(r, g, b) {
        var w = barImage.width
        var e = (w - 2) / 6
        var v = e / 256
        if (r === 255 && b === 0) return v * g
        if (b === 255 && r === 0) return 3 * e + v * (255 - g)
        if (g === 255 && b === 0) return e + v * (255 - r)
        if (g === 0 && b === 255) return 4 * e + v * r
        if (r === 0 && g === 255) return 2 * e + v * b
        if (r === 255 && g === 0) return 5 * e + v * (255 - b)
        if (r === 255 && g === 255 && b === 255) return w - 2
        return 0
    }

    // Puts the marker on a colour without changing the colour itself.
    function initPos(r, g, b) {
        red = r
        green = g
        blue = b
        marker.x = barImage.x + 1 + Math.floor(positionOf(r, g, b)) - markerWidth / 2
    }

    // The marker moved to left edge markerX: the colour under its centre.
    function slideProc(markerX) {
        marker.x = Math.max(barImage.x - 8, Math.min(barImage.x + barImage.width - 10, markerX))
        colorProc(marker.x + markerWidth / 2 - barImage.x - 1)
        colorChanged()
    }

    Image {
        id: barImage
        objectName: "colorBarImage"
        y: (colorBar.height - height) / 2
        source: art.image("lightControl", "colorBar")
    }

    // Clicking the bar moves the marker there.
    MouseArea {
        anchors.fill: barImage
        anchors.topMargin: -3
        anchors.bottomMargin: -3
        onPressed: function(mouse) {
            colorBar.pressed()
            colorBar.slideProc(mouse.x - colorBar.markerWidth / 2)
        }
        onPositionChanged: function(mouse) { colorBar.slideProc(mouse.x - colorBar.markerWidth / 2) }
        onReleased: colorBar.colorPicked()
    }

    Rectangle {
        id: marker
        objectName: "colorMarker"
        x: barImage.x + 1 - colorBar.markerWidth / 2
        y: 0
        width: colorBar.markerWidth
        height: colorBar.height
        radius: 4
        color: Qt.rgba(colorBar.red / 255, colorBar.green / 255, colorBar.blue / 255, 1)
        border.width: 2
        border.color: fontColor

        MouseArea {
            anchors.fill: parent
            anchors.margins: -2
            property real pressX: 0
            property real pressMarkerX: 0
            onPressed: function(mouse) {
                colorBar.pressed()
                pressX = mapToItem(colorBar, mouse.x, mouse.y).x
                pressMarkerX = marker.x
            }
            onPositionChanged: function(mouse) {
                colorBar.slideProc(pressMarkerX + mapToItem(colorBar, mouse.x, mouse.y).x - pressX)
            }
            onReleased: colorBar.colorPicked()
        }
    }
}
