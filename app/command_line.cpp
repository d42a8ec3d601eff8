/*
 * Parses argv in one pass from index 1. Help and version stop the parse with exit code 0 and their
 * text. The program's own flags set fields. Toolkit options are skipped together with their value.
 * Anything else stops the parse with exit code 2 and an error text. The first argument that stops
 * the parse decides the result, and later arguments are never looked at.
 */
#include "command_line.h"

#include <QStringList>
#include <array>
#include <string_view>

namespace {

// Options of the toolkit itself, which the application object takes; the
// ones marked take a value in the next argument.
struct ToolkitOption
{
    // Written with a single dash; a double-dash spelling is matched below by dropping its first
    // character.
    std::string_view name;
    bool takesValue;
};
// The array size must equal the number of entries listed, or the missing ones would be empty
// names.
constexpr std::array<ToolkitOption, 14> kToolkitOptions{{
    {"-platform", true}, {"-platformpluginpath", true}, {"-platformtheme", true},
    {"-plugin", true}, {"-qwindowgeometry", true}, {"-qwindowtitle", true},
    {"-display", true}, {"-style", true}, {"-stylesheet", true}, {"-session", true},
    {"-reverse", false}, {"-nograb", false}, {"-dograb", false}, {"-sync", false},
}};

const char kHelp[] =
    "Usage: quilla-mouse [options]\n"
    "Configuration utility of the QUILLA gaming mouse. Lives in the system tray.\n"
    "\n"
    "Options:\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "  --demo[=553|560]     attach a virtual mouse of that controller family (default 553)\n"
    "                       to try the program without the hardware\n"
    "  --log-traffic        log every HID report (hex, direction, time) and every\n"
    "                       enumerated interface to the debug output, for bug reports\n"
    "  --tray               start in the system tray: while no mouse is found the\n"
    "                       window stays hidden (the session's autostart uses it)\n"
    "\n"
    "Without options the program starts normally; a second start brings the\n"
    "running one's window up and exits with code 1.\n";

} // namespace

CommandLine parseCommandLine(int argc, const char *const *argv)
{
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--help" || arg == "-h") {
            result.exitNow = true;
            result.exitCode = 0;
            result.output = QString::fromLatin1(kHelp);
            return result;
        }
        if (arg == "--version") {
            result.exitNow = true;
            result.exitCode = 0;
            result.output = QStringLiteral("quilla-mouse " QM_VERSION "\n");
            return result;
        }
        // Only these three spellings are taken: "--demo=999" falls through and ends as an unknown
        // option with code 2. A later --demo overrides the family of an earlier one.
        if (arg == "--demo" || arg == "--demo=553" || arg == "--demo=560") {
            result.demo = true;
            result.demoFamily = arg == "--demo=560" ? QStringLiteral("560") : QStringLiteral("553");
            continue;
        }
        if (arg == "--log-traffic") {
            result.logTraffic = true;
            continue;
        }
        if (arg == "--tray") {
            result.tray = true;
            continue;
        }
        bool toolkit = false;
        for (const ToolkitOption &option : kToolkitOptions) {
            // For "--style", substr(1) gives "-style", which matches. The next argument, e.g.
            // "fusion" in "--style fusion", is then skipped by ++i. A value option given last
            // moves i to argc, which ends the loop.
            if (arg == option.name || (arg.size() > 1 && arg.substr(1) == option.name)) {
                toolkit = true;
                if (option.takesValue)
                    ++i;
                break;
            }
        }
        if (toolkit)
            continue;
        result.exitNow = true;
        result.exitCode = 2;
        // The raw argument is decoded in the local encoding, since its bytes come from the shell
        // as they are.
        result.output = QStringLiteral("quilla-mouse: unknown option '%1' (try --help)\n")
                            .arg(QString::fromLocal8Bit(argv[i]));
        return result;
    }
    return result;
}
