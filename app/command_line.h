#pragma once

#include <QString>

// The few options the program takes. They are handled before the
// single-instance test and before anything needs a display.
struct CommandLine
{
    bool demo = false;
    QString demoFamily = QStringLiteral("553");
    bool logTraffic = false;
    bool tray = false;    // --tray: start in the tray, window hidden without a mouse

    bool exitNow = false; // --help, --version or an error
    int exitCode = 0;
    QString output;       // text to print before exiting (stdout, or stderr on error)
};

CommandLine parseCommandLine(int argc, const char *const *argv);
