import QtQuick 2.15
import QtTest 1.2

SceneRoot {
    id: scene

    // An address bound the way the pages bind their pictures.
    Component {
        id: boundAddress
        QtObject {
            property string group
            property string name
            property url address: scene.art.image(group, name)
        }
    }
    Component { id: pictureComponent; Image { asynchronous: false } }

    TestCase {
        name: "SceneArt"
        when: windowShown

        function cleanup() {
            scene.skin_No = 1
        }

        function test_addressFollowsSkin_data() {
            return [
                { tag: "skinned group", group: "index", name: "back",
                  skin1: "qrc:/index/modules/img/skin1/index/back.png",
                  skin2: "qrc:/index/modules/img/skin2/index/back.png" },
                { tag: "mouse picture", group: "mouse", name: "Mouse3S",
                  skin1: "qrc:/mouse/modules/img/skin1/mouse/Mouse3S.png",
                  skin2: "qrc:/mouse/modules/img/skin2/mouse/Mouse3S.png" },
                { tag: "window picture", group: "frame", name: "titleBar",
                  skin1: "qrc:/modules/img/titleBar.png", skin2: "qrc:/modules/img/titleBar.png" },
                { tag: "gun picture", group: "gun", name: "SCAR-L",
                  skin1: "qrc:/gun/modules/img/skin1/gun/SCAR-L.png",
                  skin2: "qrc:/gun/modules/img/skin1/gun/SCAR-L.png" }
            ]
        }

        function test_addressFollowsSkin(row) {
            var bound = createTemporaryObject(boundAddress, scene, { group: row.group, name: row.name })
            verify(bound)
            compare(String(bound.address), row.skin1)
            scene.skin_No = 2
            compare(String(bound.address), row.skin2)
            compare(scene.art.image(row.group, row.name), row.skin2)
            scene.skin_No = 1
            compare(String(bound.address), row.skin1)
        }

        // The table of names and the address scheme match the images the
        // program is built with.
        function test_everyNamedImageLoads() {
            var groups = scene.art.groups()
            var count = 0
            for (var group in groups) {
                for (var i = 0; i < groups[group].length; ++i) {
                    var name = groups[group][i]
                    verify(scene.art.has(group, name), group + "/" + name)
                    var picture = createTemporaryObject(pictureComponent, scene,
                                                        { source: scene.art.image(group, name) })
                    compare(picture.status, Image.Ready, group + "/" + name)
                    ++count
                }
            }
            verify(count > 100, "only " + count + " images named")
        }

        function test_unknownNameWarnsOnce_data() {
            return [
                { tag: "unknown name", group: "index", name: "noSuchPicture" },
                { tag: "unknown group", group: "noSuchGroup", name: "back" },
                { tag: "name of another group", group: "mouse", name: "back" },
                { tag: "file name with extension", group: "index", name: "checkBtn.png" }
            ]
        }

        function test_unknownNameWarnsOnce(row) {
            var warning = "scene: no image \"" + row.name + "\" in the group \"" + row.group + "\""
            verify(!scene.art.has(row.group, row.name))
            ignoreWarning(warning)
            compare(scene.art.image(row.group, row.name), "")
            failOnWarning(warning)
            compare(scene.art.image(row.group, row.name), "")
        }
    }
}
