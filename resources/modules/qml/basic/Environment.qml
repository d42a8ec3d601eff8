import QtQuick

// Background, title bar and title logo of the window, decoded once a mouse
// is served (artworkWanted) and off the GUI thread: the scene shows them
// only after its start-up logo, about a second later.
Item {
    width: 1024
    height: 640

    Image { objectName: "backgroundImage"; source: artworkWanted ? sourceBackground : ""; asynchronous: true }
    Image { objectName: "titleBarImage"; source: artworkWanted ? sourceTitleBar : ""; asynchronous: true }
    Image { objectName: "titleLogoImage"; x: 52; y: 24; source: artworkWanted ? sourceTitleLogo : ""; asynchronous: true }
}
