/*
 * Holds the built-in English texts of every scene section as static tables of named rows. It
 * exposes them to QML as one property map holding a property map per section. A row's position is
 * its place in the section's loaded text list, so merge lays loaded texts over the English by
 * index. English is kept wherever a loaded text is empty or missing. Rows whose names end in "[]"
 * collect, in row order, into one string list under the name without the suffix. Each section has
 * a lookup key for merge and a property name for the scene, and these differ only for the
 * assignment page.
 */
#include "scene_texts.h"

#include <QVariant>

namespace {

// Title bar, side panels, bottom bar and the factory-reset box.
constexpr SceneTextRow kMain[] = {
    {"editor", "Editor"},
    {"macroEditor", "Macro Editor"},
    {"gunEditor", "Gun Editor"},
    {"reportRate", "Report Rate"},
    {"config", "Config"},
    {"reset", "Reset"},
    {"resetFactorySetting", "Reset factory setting"},
    {"cancel", "Cancel"},
    {"ok", "OK"},
    {"systemSetting", "System setting"},
    {"save", "Save"},
    {"busy", "LOADING ......"},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
};

// The button list.
constexpr SceneTextRow kKeyMatrix[] = {
    {"key", "Key "},
    {"keyFunction", "Key Function"},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
};

// The assignment page; its choices' labels also name the definitions in the
// button list (view/key_function.cpp refers to them by name).
constexpr SceneTextRow kKeyAssignment[] = {
    {"key", "Key "},
    {"mouseFunction", "Mouse Function"},
    {"leftKey", "Left Key"},
    {"middleKey", "Middle Key"},
    {"rightKey", "Right Key"},
    {"forwardKey", "Forward Key"},
    {"backKey", "Back Key"},
    {"doubleFire", "Double Click"},
    {"fireFunction", "Fire Function"},
    {"keyValue", "Key Value"},
    {"clickInput", "Click Input"},
    {"rate", "Rate"},
    {"times", "Times"},
    {"endless", "Endless"},
    {"groupFunction", "Key Combination"},
    {"mediaFunction", "Media Function"},
    {"macroFunction", "Macro Function"},
    {"macroEditor", "Macro Editor"},
    {"macroModes[]", "Macro runs one-time after pressing the button"},
    {"macroModes[]", "Macro runs endless loop until any button is pressed"},
    {"macroModes[]", "Macro runs endless loop until button is released"},
    {"dpiFunction", "DPI Function"},
    {"dpiUp", "DPI+"},
    {"dpiDown", "DPI-"},
    {"dpiLoop", "DPI LOOP"},
    {"windowsFunction", "Desktop Function"},
    {"shortcutFunction", "Shortcut Function"},
    {"mediaPlayer", "Player"},
    {"mediaNext", "Next"},
    {"mediaPrevious", "Previous"},
    {"mediaStop", "Stop"},
    {"mediaMute", "Mute"},
    {"mediaPlayPause", "Play/Pause"},
    {"volumeUp", "Volume+"},
    {"volumeDown", "Volume-"},
    {"myComputer", "File Manager"},
    {"homePage", "Browser Home"},
    {"search", "Search"},
    {"maximise", "Max"},
    {"minimise", "Min"},
    {"desktop", "Desktop"},
    {"run", "Run"},
    {"shortcutNew", "New"},
    {"shortcutCut", "Cut"},
    {"shortcutCopy", "Copy"},
    {"shortcutPaste", "Paste"},
    {"shortcutSave", "Save"},
    {"shortcutPrint", "Print"},
    {"shortcutFind", "Find"},
    {"shortcutRedo", "Redo (Ctrl+Y)"},
    {"shortcutUndo", "Undo"},
    {"shortcutSelectAll", "Select All"},
    {"gunFunction", "Gun Function"},
    {"gunOne", "Gun 1"},
    {"gunTwo", "Gun 2"},
    {"gunThree", "Gun 3"},
    {"sniperKey", "Sniper Key"},
    {"pressKeysThenConfirm", "Press the keys, then confirm"},
    {"macroNotWritten", "The macro file could not be written"},
    // A fire definition in the button list: %1 the section's name, %2 the
    // key, %3 the rate ("Fire Function: A, 10 ms").
    {"fireText", "%1: %2, %3"},
};

// The DPI page. As in every table, row order is the order of the loaded texts, so a row inserted
// in the middle shifts every later translation by one.
constexpr SceneTextRow kDpiSetting[] = {
    {"title", "DPI"},
    {"beyondSensor", "Crossed out: above what the sensor takes"},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
};

// The lighting page; the effect list names its effects by these names
// (view/lighting_settings.cpp).
constexpr SceneTextRow kLightControl[] = {
    {"title", "Light"},
    {"effectStatic", "Static"},
    {"effectBreath", "Breath"},
    {"effectNeon", "Neon"},
    {"effectOff", "OFF"},
    {"speed", "Speed"},
    {"color", "Color"},
    {"brightness", "Brightness"},
    {"effectTwinkling", "Twinkling"},
    {"effectWave", "Wave"},
    {"effectGliding", "Gliding"},
    {"effectFingerMoving", "Finger Moving"},
    {"effectVerticalFlipping", "Vertical Flipping"},
    {"effectYoyo", "YO-YO"},
    {"effectSpotlight", "Spotlight"},
    {"effectBreathLoop", "Breath Loop"},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
};

// The macro editor. Its two "Delete" rows and its two "Duplicate" rows have distinct names, so the
// scene addresses them separately and a translation may word them differently.
constexpr SceneTextRow kMacroEditor[] = {
    {"title", "Macro Editor"},
    {"macroName", "Macro Name"},
    {"newMacro", "New"},
    {"deleteMacro", "Delete"},
    {"action", "Action"},
    {"stopRecord", "Stop Record"},
    {"times", "Times"},
    {"ok", "OK"},
    {"startRecord", "Start Record"},
    {"delay", "Delay"},
    {"deleteAction", "Delete"},
    {"importMacro", "Import"},
    {"exportMacro", "Export"},
    {"insertDelay", "Insert Delay"},
    {"insertKey", "Insert Key"},
    {"insertLeftKey", "Insert Left Key"},
    {"insertMiddleKey", "Insert Middle Key"},
    {"insertRightKey", "Insert Right Key"},
    {"macroTooLong", "The macro would not fit the mouse's 128-byte macro memory"},
    {"nameRefused", "This macro name cannot be used"},
    {"recordingFull", "Macro memory full: recording stopped, held keys released"},
    {"moveUp", "Move Up"},
    {"moveDown", "Move Down"},
    {"duplicateAction", "Duplicate"},
    {"duplicateMacro", "Duplicate"},
    // The name of a macro's copy, %1 the macro's name.
    {"copyName", "%1 copy"},
    {"releaseBeforePress", "A key's release cannot come before its press"},
};

// The system setting page. Its single spare row still becomes a one-item list named spare, because
// the list rule depends only on the name's suffix.
constexpr SceneTextRow kSystemSetting[] = {
    {"title", "System Setting"},
    {"mouseSpeed", "Mouse Speed"},
    {"slow", "Slow"},
    {"fast", "Fast"},
    {"doubleClickSpeed", "Double Click Speed"},
    {"scrollSpeed", "Scroll Speed"},
    {"scrollRows", "Number of Rows"},
    {"scrollScreen", "Scroll one Screen"},
    {"autostart", "Start with the desktop session"},
    // Where a setting takes effect, and the line of those the desktop did
    // not take ("%1": their titles).
    {"appliesDesktop", "Set in the desktop's own mouse settings (GNOME)"},
    {"appliesAcceleration", "Set as the X11 pointer acceleration"},
    {"appliesProgram", "Applies in this program only"},
    {"appliesNowhere", "Not available on this desktop"},
    {"notApplied", "The desktop did not take: %1"},
    {"spare[]", ""},
};

// The gun editor page. Rate, times and endless also exist in the assignment page, but each section
// holds its own rows, so each is translated separately.
constexpr SceneTextRow kGunControl[] = {
    {"title", "Gun Editor"},
    {"gun", "Gun"},
    {"rate", "Rate"},
    {"times", "Times"},
    {"endless", "Endless"},
    {"x", "X"},
    {"y", "Y"},
    {"gunSlot", "Gun slot"},
    {"recoil", "Recoil"},
    {"spare[]", ""},
};

// The profile page. Its spare rows, all empty in English, merge into a single list named spare.
constexpr SceneTextRow kProfile[] = {
    {"title", "Config"},
    {"newProfile", "New"},
    {"importProfile", "Import"},
    {"deleteProfile", "Delete"},
    {"exportProfile", "Export"},
    {"standard", "Standard"},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
    {"spare[]", ""},
};

// The notice of settings the mouse did not take.
constexpr SceneTextRow kWriteFailure[] = {
    {"notWritten", "Not written to the mouse"},
    {"writtenAfterReplug", "Written to the mouse after it was plugged in again"},
    {"written", "Written to the mouse"},
    {"buttons", "Buttons"},
    {"macros", "Macros"},
    {"dpi", "DPI"},
    {"lighting", "Lighting"},
    {"reportRate", "Report rate"},
    {"recoil", "Recoil"},
    {"profileSwitch", "Profile switch"},
    {"writeError", "write error"},
    {"noReply", "no reply"},
    {"timeLimit", "time limit"},
    {"removed", "mouse removed"},
    {"busy", "link busy"},
    {"switchStopped", "The profile switch stopped part-way."},
    {"resetStopped", "The factory reset stopped part-way."},
    {"staysRedUntilReplug", "Save stays red until they are written; the mouse gets them when it is plugged in again."},
    {"retry", "Retry"},
    {"close", "Close"},
    {"staysRed", "Save stays red until they are written."},
};

// The states of the link the window shows: the mouse pulled out, the
// progress of a long upload, an import refused.
constexpr SceneTextRow kDeviceState[] = {
    {"disconnectedTitle", "Mouse disconnected"},
    {"disconnectedDetail", "The settings are shown again when the mouse is plugged in."},
    {"switching", "Switching profile"},
    {"resetting", "Restoring the factory settings"},
    {"writing", "Writing: %1"},
    {"stepsOf", "%1 of %2"},
    {"importRefused", "Not imported"},
    {"notProfile", "The file is damaged or not a profile file."},
    {"notMacro", "The file is damaged or not a macro file."},
    {"unreadable", "The file could not be read: %1"},
    {"close", "Close"},
};

// The question before unsaved edits are left, and the confirmations of the
// deletes and of the factory reset; "%1" stands for a name or a count.
constexpr SceneTextRow kConfirm[] = {
    {"unsavedTitle", "Unsaved changes"},
    {"unsavedSwitch", "Save your changes before switching profile?"},
    {"unsavedQuit", "Save your changes before quitting?"},
    {"save", "Save"},
    {"discard", "Discard"},
    {"cancel", "Cancel"},
    {"unsavedLost", "Unsaved changes are lost."},
    {"deleteTitle", "Delete"},
    {"deleteProfile", "Delete the profile “%1”?"},
    {"deleteMacro", "Delete the macro “%1”?"},
    {"boundButtonsReset", "%1 buttons use it: they go back to their default."},
    {"deleteButton", "Delete"},
    {"resetProfile", "Reset the profile “%1” to the factory settings?"},
    {"resetRecoil", "The recoil data of all profiles is reset too."},
};

// The window's state while no mouse is connected: what to check, and the
// case of a mouse this user may not open.
constexpr SceneTextRow kNoMouse[] = {
    {"title", "No mouse found"},
    {"autoDetect", "The mouse is detected as soon as it is plugged in."},
    {"checkTitle", "Please check:"},
    {"checkPlugged", "the mouse is plugged in (its cable, or its wireless receiver)"},
    {"checkCable", "the cable or the receiver sits firmly; try another USB port"},
    {"checkRule", "the udev rule that lets you open the mouse is installed"},
    {"deniedTitle", "Mouse found, but it may not be opened"},
    {"deniedCause", "Your user has no access to the mouse's device node (%1): the udev rule that gives access is missing."},
    {"deniedFix", "Install the rule in a terminal, then unplug the mouse and plug it in again:"},
    {"bugReport", "For a bug report, start the program in a terminal with --log-traffic and attach its output."},
    {"copy", "Copy"},
    {"quit", "Quit"},
    {"close", "Close"},
};

// The tray: its menu and the notices it shows; "%1" is a file name, "%2"
// why it failed.
constexpr SceneTextRow kTray[] = {
    {"noticeTitle", "Info"},
    {"detected", "Detect Device"},
    {"quit", "Quit (&Q)"},
    {"notSavedTitle", "Not saved"},
    {"notSaved", "%1 could not be saved: %2."},
    {"notImportedTitle", "Not imported"},
    {"notImported", "%1 could not be imported: %2."},
    {"profileActive", "Profile %1 active"},
};

// What a screen reader announces for the picture buttons, which show no
// text of their own.
constexpr SceneTextRow kControls[] = {
    {"help", "Help"},
    {"minimise", "Minimise"},
    {"close", "Close"},
    {"restore", "Restore defaults"},
};

// Automatic profiles per program: the Profile page's binding panel, the
// drop-down's mark of a profile chosen automatically and the tray's pause
// entry; "%1" is a profile's name.
constexpr SceneTextRow kAutoProfile[] = {
    {"mark", "Auto"},
    {"markTip", "Chosen automatically for the active program"},
    {"programs", "Programs"},
    {"title", "Programs of %1"},
    {"explain", "When a window of one of these programs becomes active, this profile is switched to; when none is active any more, the profile from before comes back."},
    {"bound", "Bound programs"},
    {"noneBound", "No program is bound to this profile."},
    {"openWindows", "Windows open now (click one to bind its program)"},
    {"noWindows", "No windows found."},
    {"typeClass", "Window class:"},
    {"add", "Add"},
    {"remove", "Remove"},
    {"boundTo", "bound to %1"},
    {"noDisplay", "No X11 windows can be seen here (no X server): profiles cannot be switched automatically."},
    {"waylandOnly", "This Wayland session runs no X server for X11 programs: no windows can be seen, so profiles cannot be switched automatically."},
    {"waylandNote", "On a Wayland session only X11 programs (running through XWayland) can be seen."},
    {"paused", "Automatic profiles are paused (tray menu)."},
    {"waiting", "A switch waits until the changes are saved or discarded."},
    {"trayPause", "Pause automatic profiles"},
    {"refresh", "Refresh"},
    {"close", "Close"},
};

// The help menu: the program's version ("%1") and the notice when no
// program opened the help address ("%1").
constexpr SceneTextRow kHelp[] = {
    {"version", "Version %1"},
    {"notOpenedTitle", "The help could not be opened"},
    {"notOpened", "No web browser or document viewer is set up on this desktop to open %1."},
    {"close", "Close"},
};

// The first key of each entry is what merge and bySection match; the second is the property the
// scene reads through byName and named. Only the assignment page spells the two differently.
// Changing either spelling changes which key merge accepts or which property the scene finds.
constexpr SceneTextSection kSections[] = {
    {"main", "main", kMain},
    {"keyMatrix", "keyMatrix", kKeyMatrix},
    {"keyAssigment", "keyAssignment", kKeyAssignment},
    {"dpiSetting", "dpiSetting", kDpiSetting},
    {"lightControl", "lightControl", kLightControl},
    {"macroEditor", "macroEditor", kMacroEditor},
    {"systemSetting", "systemSetting", kSystemSetting},
    {"gunControl", "gunControl", kGunControl},
    {"profile", "profile", kProfile},
    {"writeFailure", "writeFailure", kWriteFailure},
    {"deviceState", "deviceState", kDeviceState},
    {"confirm", "confirm", kConfirm},
    {"noMouse", "noMouse", kNoMouse},
    {"tray", "tray", kTray},
    {"controls", "controls", kControls},
    {"autoProfile", "autoProfile", kAutoProfile},
    {"help", "help", kHelp},
};

} // namespace

namespace SceneTextTable {

// The span views the static table, so it stays valid for the whole run.
std::span<const SceneTextSection> sections()
{
    return kSections;
}

const SceneTextSection *bySection(QStringView section)
{
    // Compares case-sensitively against the lookup key. An unknown section gives nullptr, which
    // merge turns into false.
    for (const SceneTextSection &s : kSections) {
        if (section == QLatin1StringView(s.section))
            return &s;
    }
    return nullptr;
}

const SceneTextSection *byName(QStringView name)
{
    // The same search by the scene's property name. For the assignment page it matches
    // "keyAssignment", not "keyAssigment".
    for (const SceneTextSection &s : kSections) {
        if (name == QLatin1StringView(s.name))
            return &s;
    }
    return nullptr;
}

bool isListRow(const SceneTextRow &row)
{
    // Whether a row belongs to a list depends only on the "[]" suffix of its name, as in
    // "macroModes[]".
    return QLatin1StringView(row.name).endsWith(QLatin1StringView("[]"));
}

QString nameOf(const SceneTextRow &row)
{
    const QLatin1StringView name(row.name);
    // Drops the two suffix characters, so "macroModes[]" is stored as "macroModes", while single
    // rows keep their name.
    return isListRow(row) ? QString(name.chopped(2)) : QString(name);
}

} // namespace SceneTextTable

namespace {

// A section's texts by name: each single row its text, each list its items
// in row order.
void fill(QQmlPropertyMap &map, const SceneTextSection &section, const QStringList &texts)
{
    // Values are gathered in a fresh hash first, so lists are rebuilt from scratch on each fill
    // and inserted together.
    QVariantHash values;
    for (std::size_t i = 0; i < section.rows.size(); ++i) {
        const SceneTextRow &row = section.rows[i];
        // texts needs at least one entry per row. Both callers pass exactly one per row, since
        // merge starts from englishOf and only replaces entries.
        const QString text = texts.at(qsizetype(i));
        if (SceneTextTable::isListRow(row)) {
            // operator[] creates an empty entry at a list's first row, and each later row with the
            // same name appends to it. So the three "macroModes[]" rows become one three-item list
            // in row order.
            QVariant &list = values[SceneTextTable::nameOf(row)];
            list = list.toStringList() << text;
        } else {
            // A single name that appeared twice in a section would keep only the later text.
            values.insert(SceneTextTable::nameOf(row), text);
        }
    }
    // insert replaces earlier values with the same names, so a merge overwrites what the
    // constructor or an earlier merge filled in.
    map.insert(values);
}

QStringList englishOf(const SceneTextSection &section)
{
    QStringList texts;
    texts.reserve(qsizetype(section.rows.size()));
    // Decoded as UTF-8 because some English texts hold non-ASCII quotation marks, such as the
    // delete confirmations.
    for (const SceneTextRow &row : section.rows)
        texts << QString::fromUtf8(row.english);
    return texts;
}

} // namespace

SceneTexts::SceneTexts(QObject *parent)
    : QQmlPropertyMap(this, parent)
{
    for (const SceneTextSection &section : kSections) {
        // Each section gets a child map owned by this object, stored under the scene's property
        // name. The scene reads a text as section name, then text name.
        auto *map = new QQmlPropertyMap(this);
        fill(*map, section, englishOf(section));
        // Wrapped as a QObject pointer so that named can cast it back to a property map.
        insert(QLatin1StringView(section.name), QVariant::fromValue<QObject *>(map));
    }
}

QStringList SceneTexts::sections() const
{
    // The lookup keys in table order, that is, the keys merge accepts.
    QStringList list;
    for (const SceneTextSection &section : kSections)
        list << QLatin1StringView(section.section);
    return list;
}

bool SceneTexts::merge(const QString &sectionName, const QStringList &loaded)
{
    // An unknown section returns false and leaves every text as it was.
    const SceneTextSection *section = SceneTextTable::bySection(sectionName);
    if (!section)
        return false;
    // Each merge starts from English again. A text set by an earlier merge but left empty by this
    // one falls back to English, not to the earlier translation.
    QStringList texts = englishOf(*section);
    // Surplus loaded texts are ignored and missing ones stay English. For example, with five rows
    // and three loaded texts, rows four and five keep their English.
    for (qsizetype i = 0; i < texts.size() && i < loaded.size(); ++i) {
        if (!loaded.at(i).isEmpty())
            texts[i] = loaded.at(i);
    }
    // Refills the map the constructor stored under the section's scene property name.
    fill(*named(QLatin1StringView(section->name)), *section, texts);
    // The signal carries the scene's property name, not the key the caller passed, so merging
    // "keyAssigment" emits "keyAssignment".
    emit merged(QString::fromLatin1(section->name));
    return true;
}

QQmlPropertyMap *SceneTexts::named(const QString &name) const
{
    // A name that holds no map, or no value at all, gives nullptr.
    return qobject_cast<QQmlPropertyMap *>(value(name).value<QObject *>());
}

QString SceneTexts::text(const QString &name, const QString &textName) const
{
    const QQmlPropertyMap *map = named(name);
    if (!map)
        return {};
    const QVariant text = map->value(textName);
    // A missing text, or a list row asked for as a single text, gives an empty string rather than
    // a list.
    return text.typeId() == QMetaType::QString ? text.toString() : QString();
}
