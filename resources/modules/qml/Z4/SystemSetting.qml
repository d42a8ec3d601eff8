import QtQuick

// System settings page: the frame the main scene opens from its "System
// setting" entry. The pointer settings come with their page; until then the
// functions the main scene calls do nothing.
PageFrame {
    id: systemSetting
    width: 416
    height: 312
    title: systemSettingLang[0]

    readonly property var systemSettingLangDefaults: ["System Setting", "Mouse Speed", "Slow", "Fast",
        "Double Click Speed", "Scroll Speed", "Number of Rows", "Scroll one Screen", "", "", "", "", "", "", ""]
    property var systemSettingLang: systemSettingLangDefaults.slice()

    function init(isSendData, isRecovery) {}
    function saveData(isSendData, step) {}
    function systemSettingFocus() {}

    onCloseClicked: {
        visible = false
        mainMask.visible = false
    }
}
