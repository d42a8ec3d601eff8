import QtQuick

// Title buttons: help (2), minimise (0) and close (1), each lit on hover.
Row {
    id: menuUp
    spacing: 16
    signal btnClicked(int btnIndex)

    Repeater {
        model: [
            { idx: 2, normal: sourceAsk, hover: sourceAskH },
            { idx: 0, normal: sourceMinBtn, hover: sourceMinBtnH },
            { idx: 1, normal: sourceCloseBtn, hover: sourceCloseBtnH }
        ]
        delegate: Image {
            source: area.containsMouse ? modelData.hover : modelData.normal
            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                onClicked: menuUp.btnClicked(modelData.idx)
            }
        }
    }
}
