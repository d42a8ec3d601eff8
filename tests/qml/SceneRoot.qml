import QtQuick 2.15
import "../../resources/modules/qml/basic"

// Stand-in for the main scene's root: the controls look these names up in
// the scene, so a test document built on this item gives them the same
// fonts, colours and images as the program.
Item {
    width: 1024
    height: 640

    property string fontFamily: "微软雅黑"
    property int fontNormalSize: 12
    property int fontMiddleSize: 14
    property int fontMinSize: 10
    property color fontColor: "#ffffff"
    property color colorGray0: "#1a1a1a"
    property color colorGray1: "#3c3c3c"
    property color colorGray2: "#969696"
    property color colorGray3: "#d1d1d1"
    property color colorBlue: "#09347f"
    property color colorOrange: "#cf3e00"
    property color colorBlack: Qt.rgba(0, 0, 0, 1)
    property int skin_No: 1

    readonly property SceneArt art: SceneArt { skin: skin_No }
}
