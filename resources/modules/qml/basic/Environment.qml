import QtQuick

// Background, title bar and title logo of the window. The pictures are
// decoded off the GUI thread: the scene shows them only after its start-up
// logo, and decoding the full-window background would otherwise delay the
// window's first frame.
Item {
    width: 1024
    height: 640

    Image { source: sourceBackground; asynchronous: true }
    Image { source: sourceTitleBar; asynchronous: true }
    Image { x: 52; y: 24; source: sourceTitleLogo }
}
