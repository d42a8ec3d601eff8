import QtQuick 2.15

// A field with a three-column grid that slides out below it. Cells with an
// empty text are placeholders: clicking one only closes the grid.
Item {
    id: dropDownGrid

    property bool isDrop: false
    property ListModel mdItems: ListModel {}
    property int currentSelect: 0
    property string textValue: entryText(currentSelect, modelRevision)
    property color borderColor: colorGray1
    property color bgColor: colorGray0
    property int horizontalOffset: 0

    property int modelRevision: 0

    readonly property int rowHeight: 24
    readonly property int entryCount: mdItems ? mdItems.count : 0
    // A partly filled last row is still shown whole.
    readonly property int gridRows: Math.ceil(entryCount / 3)
    readonly property int animationDuration: Math.max(0, 180 - 10 * entryCount)
    readonly property bool isAnimating: openAnimation.running || closeAnimation.running

    signal btnClick()

    function closeMenu() {
        closeAnimation.restart()
        isDrop = false
    }

    function entryText(row, revision) {
        if (!mdItems || row < 0 || row >= mdItems.count)
            return ""
        var text = mdItems.get(row).textValue
        return text === undefined ? "" : String(text)
    }

    function toggle() {
        if (isAnimating)
            return
        if (isDrop) {
            closeAnimation.restart()
            isDrop = false
        } else {
            openAnimation.restart()
            isDrop = true
        }
    }

    function choose(cell) {
        if (entryText(cell, modelRevision) !== "")
            currentSelect = cell
        closeAnimation.restart()
        isDrop = false
        btnClick()
    }

    width: 120
    height: rowHeight
    z: isDrop || isAnimating ? 10 : 0

    Connections {
        target: dropDownGrid.mdItems
        function onDataChanged() { dropDownGrid.modelRevision++ }
    }

    onGridRowsChanged: {
        if (!isDrop && !isAnimating)
            gridArea.contentY = rowHeight * gridRows
    }

    Rectangle {
        id: field
        objectName: "field"
        z: 2
        width: parent.width
        height: dropDownGrid.rowHeight
        color: dropDownGrid.bgColor
        border.width: 1
        border.color: dropDownGrid.borderColor

        Text {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: dropDownGrid.horizontalOffset
            text: dropDownGrid.textValue
            font.family: fontFamily
            color: fontColor
        }

        Image {
            objectName: "arrow"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            source: art.image("index", dropDownGrid.isDrop ? "dropBtnU" : "dropBtn")
        }

        MouseArea {
            objectName: "fieldArea"
            anchors.fill: parent
            onClicked: dropDownGrid.toggle()
        }
    }

    Item {
        id: gridArea
        objectName: "gridArea"

        property real contentY: dropDownGrid.rowHeight * dropDownGrid.gridRows

        y: dropDownGrid.rowHeight
        z: 1
        width: parent.width * 3
        height: dropDownGrid.rowHeight * dropDownGrid.gridRows
        clip: true
        visible: dropDownGrid.isDrop || dropDownGrid.isAnimating

        Grid {
            id: cells
            y: -gridArea.contentY
            columns: 3

            Repeater {
                model: dropDownGrid.mdItems

                Rectangle {
                    objectName: "cell" + index
                    width: dropDownGrid.width
                    height: dropDownGrid.rowHeight
                    color: index === dropDownGrid.currentSelect || cellArea.containsMouse
                           ? colorOrange : dropDownGrid.bgColor

                    Text {
                        anchors.centerIn: parent
                        anchors.horizontalCenterOffset: dropDownGrid.horizontalOffset
                        text: model.textValue === undefined ? "" : model.textValue
                        font.family: fontFamily
                        font.pixelSize: fontNormalSize
                        color: fontColor
                    }

                    MouseArea {
                        id: cellArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: dropDownGrid.choose(index)
                    }
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: dropDownGrid.borderColor
        }
    }

    NumberAnimation {
        id: openAnimation
        target: gridArea
        property: "contentY"
        to: 0
        duration: dropDownGrid.animationDuration
        easing.type: Easing.OutQuad
    }

    NumberAnimation {
        id: closeAnimation
        target: gridArea
        property: "contentY"
        to: dropDownGrid.rowHeight * dropDownGrid.gridRows
        duration: dropDownGrid.animationDuration
        easing.type: Easing.OutQuad
    }
}
