#pragma once

#include "command_line.h"

// Carries out a command from the shell (options.command) and returns the
// exit code. Only one process holds the link to the mouse: when the utility
// runs, it carries the command out (over its command socket) and its window
// shows the change; otherwise this process takes the single-instance lock,
// so that a start of the utility meanwhile is told, talks to the mouse
// through the same device engine without a scene, and ends.
int runShellCommand(int argc, char *argv[], const CommandLine &options);

// For a start of the utility that found another instance: whether that is a
// command from the shell holding the mouse (the start then says so).
bool shellCommandHoldsMouse();
