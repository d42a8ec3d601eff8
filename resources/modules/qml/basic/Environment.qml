import QtQuick

// Background, title bar and title logo of the window.
Item {
    width: 1024
    height: 640

    Image { source: sourceBackground }
    Image { source: sourceTitleBar }
    Image { x: 52; y: 24; source: sourceTitleLogo }
}
