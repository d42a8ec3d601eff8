import QtQuick

// Gun editor page: the frame the main scene opens from its "Gun Editor"
// entry. The recoil editing comes with the gun page; until then it only
// tells the button list the firing periods of the three gun slots.
PageFrame {
    id: gunControl
    width: 640
    height: 448
    title: gunControlLang[0]

    readonly property var gunControlLangDefaults: ["Gun Editor", "Gun", "Rate", "Times", "Endness", "X", "Y",
        "", "", ""]
    property var gunControlLang: gunControlLangDefaults.slice()

    function init() {}
    function gunControlFocus() {}
    function factoryReset() {}

    // Firing periods of the guns chosen for slots 1 to 3 (10 ms unknown).
    function gunPeriods() {
        var periods = [10, 10, 10]
        var chosen = ui_View.getGlobalData("mouse/selectGun")
        if (typeof ui_View.getGunData !== "function" || !chosen || chosen.length === undefined)
            return periods
        for (var slot = 0; slot < 3 && slot < chosen.length; ++slot) {
            var record = ui_View.getGunData(String(chosen[slot]))
            var period = record && record.length > 2 ? parseInt(record[2]) : NaN
            if (!isNaN(period))
                periods[slot] = period
        }
        return periods
    }

    onCloseClicked: {
        visible = false
        mainMask.visible = false
    }
}
