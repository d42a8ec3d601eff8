.pragma library
// Written by draw_scene_art.py: the name of every image of the scene by its
// group, as SceneArt.qml addresses them ("frame": the window's own pictures).
var names = {
    "frame": [
        "background", "titleBar", "titleLogo"
    ],
    "mouse": [
        "MouseFront", "MouseSide", "Mouse0", "Mouse0S", "MouseSide0", "MouseSide0S", "Mouse1",
        "Mouse1S", "MouseSide1", "MouseSide1S", "Mouse2", "Mouse2S", "MouseSide2", "MouseSide2S",
        "Mouse3", "Mouse3S", "MouseSide3", "MouseSide3S", "Mouse4", "Mouse4S", "MouseSide4",
        "MouseSide4S", "Mouse5", "Mouse5S", "MouseSide5", "MouseSide5S", "Mouse6", "Mouse6S",
        "MouseSide6", "MouseSide6S", "Mouse7", "Mouse7S", "MouseSide7", "MouseSide7S",
        "MouseSidebtnN", "MouseSidebtnH", "MouseSidebtnS", "lightBtn", "lightBtnS"
    ],
    "index": [
        "minBtn", "closeBtn", "sureBtn", "ask", "back", "minBtnH", "closeBtnH", "sureBtnH", "askH",
        "backH", "restBtn", "saveBtn", "restBtnH", "saveBtnH", "restBtnP", "saveBtnP", "macroKeyBg",
        "singleKeyBg", "macroTypeCheck", "macroTypeCheck0", "powerOn", "dropBtn", "dropBtnU",
        "configBtn", "slide", "scale", "radioBtn", "radioBtnS", "checkBtn", "pageUp", "pageDown"
    ],
    "xySetting": [
        "xy0", "xy1", "xy2", "xy3", "xy4", "xy5", "xy6", "xy7", "xy8", "xy9", "xyBtn", "xyNumber"
    ],
    "profile": [
        "profileStartBtn", "profileStartBtnS", "profileStartBtnH", "profileBG", "profileCopyBtn",
        "profileDeleteBtn", "profileEditBtn", "profileCopyBtnS", "profileDeleteBtnS",
        "profileEditBtnS", "profileDeleteBtn0", "profileNewBtn", "profileSettingBtn",
        "profileCloseBtn"
    ],
    "lightControl": [
        "lightControl0", "lightControl1", "lightControl2", "lightControl3", "lightControl4",
        "lightControlBtn", "lightControlBtn0", "lightControlBtn1", "lightControlTxt0",
        "lightControlTxt1", "lightControlTxt2", "colorBar", "speedScale"
    ],
    "dpiSetting": [
        "dpiSettingBG", "dpiSetting0", "dpiSetting1"
    ],
    "macros": [
        "macroStartBtn", "macroNewBtn", "macroRecordBtn", "macroSaveBtn", "macroStartBtnH",
        "macroNewBtnH", "macroRecordBtnH", "macroSaveBtnH", "macroStartBtnP", "macroNewBtnP",
        "macroRecordBtnP", "macroSaveBtnP", "macroBg", "macroCheck0", "macroCheck1",
        "macroKeyDelay", "macroKeyPress", "macroKeyRelease", "macroMousePress", "macroMouseRelease",
        "macroMenuBG"
    ],
    "reportRate": [
        "reportRate0", "reportRate1", "reportRate2", "reportRate3"
    ],
    "mouseRate": [
        "mouseRate0", "mouseRate1", "mouseRate2", "mouseRate3", "mouseRate4", "mouseRate5",
        "mouseRate6", "mouseRate7", "mouseRate8", "mouseRate9", "mouseRate10"
    ],
    "scrollRate": [
        "scrollRate0", "scrollRate1", "scrollRate2", "scrollRate3", "scrollRate4", "scrollRate5",
        "scrollRate6"
    ],
    "gun": [
        "M416", "AKM", "M16A4", "SCAR-L", "Thomson", "UNP9", "target"
    ]
}
