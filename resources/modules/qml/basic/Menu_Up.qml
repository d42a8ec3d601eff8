import QtQuick
import "../Z4"

// Title buttons: help (2), minimise (0) and close (1), each lit on hover,
// and left of them the profile drop-down over the Profile page's list.
Item {
    id: menuUp
    width: buttons.width
    height: buttons.height

    signal btnClicked(int btnIndex)
    // A profile entry was chosen (its row), after the list has closed.
    signal profileChosen(int index)
    // The profile list's field was clicked (it opens or closes).
    signal profileOpened()

    property alias profileBtn: profileList

    DropDownList {
        id: profileList
        objectName: "profileBtn"
        x: -width - 16
        y: Math.round((menuUp.height - 24) / 2)
        width: 144
        mdItems: profileMain.profileDataModel0
        onBtnClick: menuUp.profileOpened()
        onValueChange: function(index) { menuUp.profileChosen(index) }
    }

    // Marks a profile the automatic profile switch chose for the active
    // program.
    Rectangle {
        objectName: "autoProfileMark"
        visible: autoProfiles.automaticProfile >= 0 && autoProfiles.automaticProfile === profileMain.profileNo
        x: profileList.x - width - 6
        y: profileList.y + Math.round((24 - height) / 2)
        width: markText.implicitWidth + 12
        height: 18
        radius: 3
        color: colorOrange
        Text {
            id: markText
            anchors.centerIn: parent
            text: texts.autoProfile.mark
            font.family: fontFamily; font.pixelSize: fontNormalSize - 1
            color: fontColor
        }
    }

    Row {
        id: buttons
        spacing: 16

        Repeater {
            model: [
                { idx: 2, picture: "ask", name: "helpButton", text: "help" },
                { idx: 0, picture: "minBtn", name: "minimiseButton", text: "minimise" },
                { idx: 1, picture: "closeBtn", name: "closeButton", text: "close" }
            ]
            delegate: ImageButton {
                objectName: modelData.name
                picture: modelData.picture
                name: texts.controls[modelData.text]
                onClicked: menuUp.btnClicked(modelData.idx)
            }
        }
    }
}
