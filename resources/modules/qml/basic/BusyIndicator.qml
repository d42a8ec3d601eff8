import QtQuick

// Busy overlay: a pulsing "LOADING ......" (in the scene's language) while
// the scene waits.
Item {
    id: busy
    property bool isBusy: false
    width: label.width
    height: label.height
    visible: isBusy

    function setBusy(_isBusy) {
        isBusy = _isBusy
    }

    Text {
        id: label
        text: texts.main.busy
        font.family: fontFamily
        font.pixelSize: fontNormalSize
        color: fontColor
        SequentialAnimation on opacity {
            running: busy.isBusy
            loops: Animation.Infinite
            NumberAnimation { from: 1.0; to: 0.2; duration: 400 }
            NumberAnimation { from: 0.2; to: 1.0; duration: 400 }
        }
    }
}
