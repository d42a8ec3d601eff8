#include "run_set_up.h"

#include "command_line.h"
#include "data_location.h"

#include <QCoreApplication>
#include <QDir>

RunSetUp enterDataFolder(const CommandLine &options)
{
    RunSetUp run;
    const QString exePath = QCoreApplication::applicationFilePath();
    run.dataFolder = DataLocation::chooseWorkingDirectory(exePath.left(exePath.lastIndexOf(QLatin1Char('/'))));
    if (options.demo) {
        run.demo = std::make_unique<DemoMode>(options.demoFamily);
        run.dataFolder = run.demo->prepareDataFolder(run.dataFolder);
    }
    QDir::setCurrent(run.dataFolder);
    qInfo("data folder: %s", qPrintable(run.dataFolder));
    if (run.demo)
        run.demo->attach();
    if (options.logTraffic)
        run.trafficLog = std::make_unique<TrafficLog>();
    return run;
}
