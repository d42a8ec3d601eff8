import QtQuick

// The mouse picture: the top view on its platform with numbered hot spots
// for buttons 0 to keyCount - 1. Pointing at a button, its dot or its
// numbered badge (or at a row of the button list) lights that button; a
// click on any of them asks for its assignment page.
Item {
    // Not "mouse": in a MouseArea's handlers that name is the pointer event.
    id: panel
    property int keyCount: 8
    property int selectKey: -1
    // Where a button sits on the 300 x 420 top view.
    readonly property var hotSpots: [[100, 110], [200, 110], [150, 90], [49, 206], [44, 250], [150, 142],
                                     [150, 158], [84, 80]]
    // Badge centres beside the picture, in picture coordinates.
    readonly property var badges: [[-40, 120], [340, 110], [340, 62], [-40, 200], [-40, 250], [340, 160],
                                   [340, 202], [-40, 62]]
    // Where each button is drawn on the top view (x, y, width, height): a
    // click anywhere on it counts as a click on its hot spot.
    readonly property var buttonAreas: [[63, 19, 78, 164], [159, 19, 78, 164], [139, 54, 22, 72], [41, 186, 16, 40],
                                        [36, 230, 16, 40], [143, 136, 14, 12], [143, 152, 14, 12], [74, 50, 26, 58]]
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
        source: panel.pictureOf(panel.selectKey, panel.hoverKey)
        // The first picture is decoded off the GUI thread (the window's first
        // frame does not wait for it); the pictures that follow pointing and
        // clicking load at once, so the old one never blanks in between.
        property bool isFirstLoaded: false
        asynchronous: !isFirstLoaded
        onStatusChanged: if (status === Image.Ready) isFirstLoaded = true
    }

    // The buttons' areas on the picture, under the dots and badges; the
    // small buttons lie over the large ones (the fire key on the left one).
    Repeater {
        model: Math.max(0, Math.min(8, panel.keyCount))

        MouseArea {
            objectName: "buttonArea" + index
            x: picture.x + panel.buttonAreas[index][0]
            y: picture.y + panel.buttonAreas[index][1]
            width: panel.buttonAreas[index][2]
            height: panel.buttonAreas[index][3]
            z: index < 2 ? 0 : 1
            hoverEnabled: true
            onEntered: panel.hoverKey = index
            onExited: if (panel.hoverKey === index) panel.hoverKey = -1
            onClicked: panel.clickKey(index)
        }
    }

    Repeater {
        model: Math.max(0, Math.min(8, panel.keyCount))

        Item {
            id: spot
            z: 2
            objectName: "hotSpot" + index
            readonly property real cx: panel.hotSpots[index][0]
            readonly property real cy: panel.hotSpots[index][1]
            readonly property real bx: panel.badges[index][0]
            readonly property real by: panel.badges[index][1]
            readonly property bool isLit: panel.selectKey === index || panel.hoverKey === index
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
                objectName: "dot"
                x: spot.cx - 4; y: spot.cy - 4
                width: 8; height: 8; radius: 4
                color: spot.isLit ? colorOrange : colorGray0
                border.width: 1
                border.color: spot.isLit ? colorOrange : colorGray2
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    hoverEnabled: true
                    onEntered: panel.hoverKey = index
                    onExited: if (panel.hoverKey === index) panel.hoverKey = -1
                    onClicked: panel.clickKey(index)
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
                    onEntered: panel.hoverKey = index
                    onExited: if (panel.hoverKey === index) panel.hoverKey = -1
                    onClicked: panel.clickKey(index)
                }
            }
        }
    }
}
