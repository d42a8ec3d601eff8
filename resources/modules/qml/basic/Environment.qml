import QtQuick

// Background, title bar and title logo of the window, decoded once a mouse
// is served (artworkWanted) and off the GUI thread: the scene shows them
// only after its start-up logo, about a second later.
Item {
    width: 1024
    height: 640

    function picture(name) {
        return artworkWanted ? art.image("frame", name) : ""
    }

    Image { objectName: "backgroundImage"; source: picture("background"); asynchronous: true }
    Image { objectName: "titleBarImage"; source: picture("titleBar"); asynchronous: true }
    Image { objectName: "titleLogoImage"; x: 52; y: 24; source: picture("titleLogo"); asynchronous: true }
}
