#pragma once

// Runs a test helper where chosen folders cannot be written, or on a tiny
// file system that is full. Root ignores
// file modes, so as root the helper runs as the unprivileged QM_TEST_USER
// (through runuser) or, failing that, in a private mount namespace where the
// folders are bind-mounted read-only; any other user is held back by the
// folders' modes, which the test sets.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <unistd.h>

struct ReadOnlyRun
{
    QString skipReason; // no read-only folder can be had here: the helper did not run
    bool succeeded = false; // finished in time with exit code 0
    QByteArray out;
    QByteArray err;
};

namespace readonly_run_detail {

inline bool userExists(const QString &user)
{
    QProcess id;
    id.start("id", {"-u", user});
    return id.waitForFinished(10000) && id.exitStatus() == QProcess::NormalExit && id.exitCode() == 0;
}

// Exit code of the mount script when a folder cannot be made read-only.
inline constexpr int kMountFailed = 97;

} // namespace readonly_run_detail

// helperCommand: the helper's path followed by its arguments.
inline ReadOnlyRun runWithReadOnlyFolders(const QStringList &readOnlyFolders, const QStringList &helperCommand)
{
    using namespace readonly_run_detail;
    ReadOnlyRun result;
    QString program;
    QStringList arguments;
    if (::geteuid() != 0) {
        program = helperCommand.first();
        arguments = helperCommand.mid(1);
    } else if (const QString user = qEnvironmentVariable("QM_TEST_USER");
               !user.isEmpty() && userExists(user) && !QStandardPaths::findExecutable("runuser").isEmpty()) {
        program = "runuser";
        arguments = QStringList{"-u", user, "--"} + helperCommand;
    } else if (!QStandardPaths::findExecutable("unshare").isEmpty()) {
        // sh -c SCRIPT sh FOLDER... -- HELPER ARGUMENT...
        program = "unshare";
        arguments = QStringList{"-m", "sh", "-c",
                                "for d; do [ \"$d\" = -- ] && break; mount --bind \"$d\" \"$d\" && "
                                "mount -o remount,bind,ro \"$d\" || exit "
                                    + QString::number(kMountFailed)
                                    + "; done; while [ \"$1\" != -- ]; do shift; done; shift; exec \"$@\"",
                                "sh"}
                    + readOnlyFolders + QStringList{"--"} + helperCommand;
    } else {
        result.skipReason = "Running as root without QM_TEST_USER, runuser or unshare: no way to make a read-only folder";
        return result;
    }

    QProcess run;
    run.start(program, arguments);
    const bool finished = run.waitForFinished(60000);
    result.out = run.readAllStandardOutput();
    result.err = run.readAllStandardError();
    if (!finished)
        result.err += "\n(the helper did not finish within 60 s)";
    const bool mountRefused = run.exitCode() == kMountFailed || result.err.startsWith("unshare:");
    if (finished && program == "unshare" && mountRefused) {
        result.skipReason = "No private read-only mount here: " + QString::fromLocal8Bit(result.err);
        return result;
    }
    result.succeeded = finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    return result;
}

// Runs the helper with the data tree `treeRoot` (the folder holding
// modules/) copied onto a 1 MiB tmpfs in a private mount namespace, filled up
// to `freeBytes` free bytes (a multiple of the 4 KiB page). The helper gets
// the tmpfs folder where the command names `mountPoint` (an empty folder the
// test made); afterwards the tree as the helper left it is copied to
// `resultRoot` (an empty folder) for the test to look at. Needs root (or a
// user allowed to mount); skipped with a reason where unshare is refused.
inline ReadOnlyRun runOnFullDisk(const QString &treeRoot, const QString &mountPoint, const QString &resultRoot,
                                 qint64 freeBytes, const QStringList &helperCommand)
{
    using namespace readonly_run_detail;
    ReadOnlyRun result;
    if (QStandardPaths::findExecutable("unshare").isEmpty()) {
        result.skipReason = "No unshare here: no private tmpfs for a full disk";
        return result;
    }
    // sh -c SCRIPT sh DISK TREE RESULT FREE HELPER ARGUMENT...
    const QString script = QStringLiteral(
        "disk=$1 tree=$2 out=$3 free=$4; shift 4; "
        "mount -t tmpfs -o size=1m,mode=0755 tmpfs \"$disk\" || exit %1; "
        "cp -a \"$tree/.\" \"$disk/\" || exit %1; "
        "dd if=/dev/zero of=\"$disk/.filler\" bs=4096 2>/dev/null; "
        "[ \"$free\" -eq 0 ] || truncate -s -\"$free\" \"$disk/.filler\" || exit %1; "
        "\"$@\"; status=$?; "
        "rm -f \"$disk/.filler\"; cp -a \"$disk/.\" \"$out/\" || exit %1; "
        "exit $status").arg(kMountFailed);
    QProcess run;
    run.start("unshare", QStringList{"-m", "sh", "-c", script, "sh", mountPoint, treeRoot, resultRoot,
                                     QString::number(freeBytes)}
                             + helperCommand);
    const bool finished = run.waitForFinished(60000);
    result.out = run.readAllStandardOutput();
    result.err = run.readAllStandardError();
    if (!finished)
        result.err += "\n(the helper did not finish within 60 s)";
    if (finished && (run.exitCode() == kMountFailed || result.err.startsWith("unshare:"))) {
        result.skipReason = "No private tmpfs mount here: " + QString::fromLocal8Bit(result.err);
        return result;
    }
    result.succeeded = finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    return result;
}
