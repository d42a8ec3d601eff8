import QtQuick

// One box of the assignment page: a title on the left of its first line and
// the section's controls below (or beside the title, in `header`).
Rectangle {
    id: section
    property string title: ""
    property alias header: headerItem
    default property alias content: contentItem.data
    property int contentHeight: 0

    width: 516
    height: 36 + contentHeight + (contentHeight > 0 ? 8 : 0)
    color: colorBlack

    Rectangle {
        x: 10; y: 12
        width: 3; height: 12
        color: colorOrange
    }
    Text {
        x: 20
        y: 10
        width: Math.min(implicitWidth, 240)
        elide: Text.ElideRight
        text: section.title
        font.family: fontFamily
        font.pixelSize: fontNormalSize
        font.bold: true
        color: fontColor
    }
    // Controls that sit on the title line, right-aligned.
    Item {
        id: headerItem
        x: 260
        y: 6
        width: section.width - 270
        height: 24
    }
    Item {
        id: contentItem
        x: 20
        y: 36
        width: section.width - 30
        height: section.contentHeight
    }
}
