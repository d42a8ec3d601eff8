import QtQml
import "sceneImages.js" as SceneImages

// The addresses of the scene's images: image(group, name) gives the picture
// of that name in that group of the skin's folder, e.g. image("index",
// "back") is "qrc:/index/modules/img/skin1/index/back.png" in skin 1. A
// binding that asks reads `skin`, so a skin change changes every picture.
// The window's own pictures (group "frame") and the gun pictures are the
// same in every skin. A name the scene has no image for gives an empty
// address and one warning that names it.
QtObject {
    property int skin: 1

    // Names already warned about, so a binding that asks again stays quiet.
    property var unknownNames: ({})

    function has(group, name) {
        var names = SceneImages.names[group]
        return names !== undefined && names.indexOf(name) >= 0
    }

    // Every group with the names of its images.
    function groups() {
        return SceneImages.names
    }

    function image(group, name) {
        var skinFolder = "skin" + skin
        if (!has(group, name)) {
            var key = group + "/" + name
            if (!unknownNames[key]) {
                unknownNames[key] = true
                console.warn("scene: no image \"" + name + "\" in the group \"" + group + "\"")
            }
            return ""
        }
        if (group === "frame")
            return "qrc:/modules/img/" + name + ".png"
        if (group === "gun")
            skinFolder = "skin1"
        return "qrc:/" + group + "/modules/img/" + skinFolder + "/" + group + "/" + name + ".png"
    }
}
