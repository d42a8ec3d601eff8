import QtQuick

// The mouse picture: the top view on its platform with numbered hot spots
// for buttons 0 to keyCount - 1. Pointing at a hot spot (or at a row of the
// button list) lights that button; a click asks for its assignment page.
Item {
    id: mouse
    property int keyCount: 8
    property int selectKey: -1
    // Where a button sits on the 300 x 420 top view.
    readonly property var hotSpots: [[100, 110], [200, 110], [150, 90], [49, 206], [44, 250], [150, 142],
                                     [150, 158], [84, 80]]
    // Badge centres beside the picture, in picture coordinates.
    readonly property var badges: [[-40, 120], [340, 110], [340, 62], [-40, 200], [-40, 250], [340, 160],
                                   [340, 202], [-40, 62]]
    property int hoverKey: -1

    signal clickKey(int index)

    function pictureOf(selected, hovered) {
        if (selected >= 0 && selected < 8)
            return art.image("mouse", "Mouse" + selected + "S")
        if (hovered >= 0 && hovered < 8)
            return art.image("mouse", "Mouse" + hovered)
        return art.image("mouse", "MouseFront")
    }

    Image {
        id: picture
        objectName: "mousePicture"
        x: 362
        y: 110
        source: mouse.pictureOf(mouse.selectKey, mouse.hoverKey)
        // The first picture is decoded off the GUI thread (the window's first
        // frame does not wait for it); the pictures that follow pointing and
        // clicking load at once, so the old one never blanks in between.
        property bool isFirstLoaded: false
        asynchronous: !isFirstLoaded
        onStatusChanged: if (status === Image.Ready) isFirstLoaded = true
    }

    Repeater {
        model: Math.max(0, Math.min(8, mouse.keyCount))

        Item {
            id: spot
            objectName: "hotSpot" + index
            readonly property real cx: mouse.hotSpots[index][0]
            readonly property real cy: mouse.hotSpots[index][1]
            readonly property real bx: mouse.badges[index][0]
            readonly property real by: mouse.badges[index][1]
            readonly property bool isLit: mouse.selectKey === index || mouse.hoverKey === index
            x: picture.x
            y: picture.y

            // Leader line from the button to its badge.
            Rectangle {
                x: spot.cx
                y: spot.cy
                width: Math.sqrt((spot.bx - spot.cx) * (spot.bx - spot.cx) + (spot.by - spot.cy) * (spot.by - spot.cy))
                height: 1
                transformOrigin: Item.TopLeft
                rotation: Math.atan2(spot.by - spot.cy, spot.bx - spot.cx) * 180 / Math.PI
                color: spot.isLit ? colorOrange : colorGray1
            }
            Rectangle {
                x: spot.cx - 4; y: spot.cy - 4
                width: 8; height: 8; radius: 4
                color: spot.isLit ? colorOrange : colorGray0
                border.width: 1
                border.color: spot.isLit ? colorOrange : colorGray2
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    hoverEnabled: true
                    onEntered: mouse.hoverKey = index
                    onExited: if (mouse.hoverKey === index) mouse.hoverKey = -1
                    onClicked: mouse.clickKey(index)
                }
            }
            Rectangle {
                objectName: "badge"
                x: spot.bx - 10; y: spot.by - 10
                width: 20; height: 20; radius: 10
                color: spot.isLit ? colorOrange : colorGray0
                border.width: 1
                border.color: spot.isLit ? colorOrange : colorGray2
                Text {
                    anchors.centerIn: parent
                    text: index + 1
                    font.family: fontFamily; font.pixelSize: fontMinSize; font.bold: true
                    color: fontColor
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -3
                    hoverEnabled: true
                    onEntered: mouse.hoverKey = index
                    onExited: if (mouse.hoverKey === index) mouse.hoverKey = -1
                    onClicked: mouse.clickKey(index)
                }
            }
        }
    }
}
