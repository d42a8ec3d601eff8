import QtQuick

// Moves the frameless window while the left button is held down on it.
MouseArea {
    anchors.fill: parent
    hoverEnabled: true
    property point pressPos
    onPressed: function(mouse) { pressPos = Qt.point(mouse.x, mouse.y) }
    onPositionChanged: function(mouse) {
        if (!pressed)
            return
        ui_Ctl.onXChanged(mouse.x - pressPos.x)
        ui_Ctl.onYChanged(mouse.y - pressPos.y)
    }
}
