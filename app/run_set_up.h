#pragma once

#include "demo_mode.h"

#include <QString>

#include <memory>

struct CommandLine;

// What one run of the program works with, the window's or a shell
// command's: the data folder (the working directory from then on), the
// demo's virtual mouse and the traffic log, as the options ask.
struct RunSetUp
{
    QString dataFolder;
    std::unique_ptr<DemoMode> demo;
    std::unique_ptr<TrafficLog> trafficLog;
};

// Every file lives below "./modules/": the executable's folder, the per-user
// copy of the data tree when that folder is not writable, or the demo's own
// folder with --demo. Makes it the working directory, attaches the demo
// mouse and starts the traffic log.
RunSetUp enterDataFolder(const CommandLine &options);
