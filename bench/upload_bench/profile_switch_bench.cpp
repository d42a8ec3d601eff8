// Profile switch benchmark: everything a profile switch sends to a gun mouse
// of each family, through the view's back-end slots where they exist (key
// matrices with the recoil matrices, the matrix switch and reset) and the
// device commands of the report rate, DPI and lighting uploads, against the
// virtual mouse with the real protocol pauses. Prints wall time, the protocol
// floor (the sum of the pauses the protocol requires) and their ratio.

#include "bench_rig.h"
#include "mouse_protocol.h"
#include "my_qquick_view.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The installed data tree copied to a temporary working folder, set up as a
// gun mouse of the family.
bool prepareDataTree(const QTemporaryDir &dir, const QString &family)
{
    const QString source = QStringLiteral(QM_DATA_SOURCE);
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = dir.filePath(QStringLiteral("modules/") + QDir(source).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (!QFile::copy(file, target))
            return false;
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    if (!QDir::setCurrent(dir.path()))
        return false;
    QSettings global(QStringLiteral("modules/setting/apConfig.bin"), QSettings::IniFormat);
    global.setValue(QStringLiteral("mouse/icType"), family);
    global.setValue(QStringLiteral("mouse/isGun"), true);
    return true;
}

// The shipped buttons with "Two Gun" on button 3.
QVariantList buttonsWithGun()
{
    return {0, 0, 240, 0, 0, 0, 241, 0, 0, 0, 242, 0, 8, 0, 2, 0, 0, 0, 243, 0, 5, 0, 1, 0, 5, 0, 2, 0, 5, 0, 3, 0,
            2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 255, 0, 1, 0, 255, 0, 2, 0};
}

void profileSwitch553(myQQuickView &view, Hid_Thread &hid)
{
    const QByteArray block(24, '\0');
    view.mouseSetKeyMatrix(buttonsWithGun(), true, {10, 10, 10}); // button page
    hid.run(Commands553::SetReportRate, {3});                     // report rate
    hid.run(Commands553::SetDPISet, {4}, block);                  // DPI page
    hid.run(Commands553::SetRGBLedEffect, {1, 2, 3});             // lighting page
    hid.run(Commands553::SetLED8StageColor, {0}, block);
    view.mouseSwitchKeyMatrix(1);                                   // recoil feature
    view.mouseResetKeyMatrix();
}

void profileSwitch560(myQQuickView &view, Hid_Thread &hid)
{
    ProfileImages &images = view.profileImages();
    view.mouseSetKeyMatrix(buttonsWithGun(), true, {10, 10, 10}); // button page
    MouseProtocol &protocol = *hid.protocol();
    hid.run(Commands560::SetReportRate, {3});                     // report rate: one write on a gun mouse
    for (uint image = 1; image <= 4; ++image)                       // DPI page: images 1 to 4
        protocol.sendProfileImage(images, image);
    for (uint image = 1; image <= 4; ++image)                       // lighting effect: images 1 to 4
        protocol.sendProfileImage(images, image);
    protocol.sendProfileImage(images, 0);                           // colours: image 0
    view.mouseSwitchKeyMatrix(1);                                   // recoil feature
    view.mouseResetKeyMatrix();
}

struct Run
{
    double wallMs = 0;
    qint64 floorMs = 0;
};

std::optional<Run> runOnce(const QString &family, int reportLength)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    if (!dir.isValid() || !prepareDataTree(dir, family)) {
        std::fprintf(stderr, "cannot prepare a data tree from %s\n", QM_DATA_SOURCE);
        return std::nullopt;
    }
    Run run;
    {
        BenchRig rig(family, reportLength, BenchMouse::Gun);
        myQQuickView view;
        view.setDevice(&rig.hid);
        for (int n = 0; n < ProfileImages::kCount; ++n) {
            view.profileImages().setImage(n, QByteArray(ProfileImages::kSize, char(n)));
            view.profileImages().setReadWhole(n, true);
        }
        rig.sleeper.takeTotal();
        QElapsedTimer clock;
        clock.start();
        if (family == QLatin1String("560"))
            profileSwitch560(view, rig.hid);
        else
            profileSwitch553(view, rig.hid);
        run.wallMs = clock.nsecsElapsed() / 1e6;
        run.floorMs = rig.sleeper.takeTotal();
    }
    QDir::setCurrent(previous);
    return run;
}

// The run with the median ratio of several.
bool measure(const QString &family, int reportLength, int runs)
{
    std::vector<Run> all;
    for (int i = 0; i < runs; ++i) {
        const std::optional<Run> run = runOnce(family, reportLength);
        if (!run)
            return false;
        all.push_back(*run);
    }
    std::sort(all.begin(), all.end(), [](const Run &a, const Run &b) { return a.wallMs / a.floorMs < b.wallMs / b.floorMs; });
    const Run &median = all[all.size() / 2];
    std::printf("%-34s rl%-3d %9.1f %9lld %7.3f\n", qPrintable(family + " profile switch (gun mouse)"),
                reportLength, median.wallMs, static_cast<long long>(median.floorMs),
                median.floorMs ? median.wallMs / median.floorMs : 0.0);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = app.arguments().contains(QStringLiteral("--quick")) ? 1 : 3;
    std::printf("\n%-34s %-5s %9s %9s %7s   (median of %d)\n", "profile switch", "len", "wall ms", "floor ms",
                "ratio", runs);
    for (int rl : {32, 64})
        for (const char *family : {"553", "560"})
            if (!measure(QString::fromLatin1(family), rl, runs))
                return 1;
    return 0;
}
