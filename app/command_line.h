#pragma once

#include <QString>
#include <QStringList>

// The options and command words the program takes. They are parsed before
// the single-instance test and before anything needs a display.
struct CommandLine
{
    bool demo = false;
    QString demoFamily = QStringLiteral("553");
    bool logTraffic = false;
    bool tray = false;    // start in the tray without showing the window

    // A command from the shell (status, profiles, profile, dpi, export,
    // import) with its arguments; empty for a normal start.
    QString command;
    QStringList commandArgs;
    bool json = false;    // --json: status as a JSON object
    bool byName = false;  // --name: the profile argument is a name

    bool exitNow = false; // --help, --version or an error
    int exitCode = 0;
    QString output;       // text to print before exiting (stdout, or stderr on error)
};

CommandLine parseCommandLine(int argc, const char *const *argv);

// The command words, in the order --help lists them.
QStringList commandWords();
