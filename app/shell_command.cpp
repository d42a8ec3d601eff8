/*
 * Carries out one shell command against the window's profile list, settings store and device
 * engine, and turns it into a Reply of exit code plus standard output and error text. Request and
 * Reply travel as compact JSON objects, so a process with no scene and a running utility take the
 * same messages. run picks a handler by the command's name and argument count, and each handler
 * checks its arguments before it checks the mouse. Every failure goes through failed, which
 * prefixes the program name and ends the line. When a handler changes the device or the list, it
 * sets shown so a scene can follow.
 */
#include "shell_command.h"

#include "platform/socket_location.h"
#include "store/file_chooser.h"
#include "store/store_paths.h"
#include "view/automatic_profiles.h"
#include "view/device_engine.h"
#include "view/dpi_settings.h"
#include "view/my_qquick_view.h"
#include "view/profile_catalogue.h"
#include "view/unsaved_edits_guard.h"
#include "view/write_notice_text.h"
#include "view/scene_texts.h"

#include "store/config_store.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace Shell {

namespace {

constexpr int kMaxProfiles = ProfileCatalogue::kMaxProfiles;

QList<ProfileRow> profileRows(myQQuickView &view)
{
    return view.profileCatalogue().rows();
}

void storeRows(myQQuickView &view, const QList<ProfileRow> &rows)
{
    view.profileCatalogue().store(rows);
}

// The automatic switch's profile wins whenever it is 0 or more; only otherwise is the catalogue's
// stored choice returned.
int activeProfile(myQQuickView &view)
{
    // A profile the automatic switch made active is not stored as the
    // user's choice, but it is the active one.
    const int automatic = view.automaticProfiles().automaticProfile();
    if (automatic >= 0)
        return automatic;
    return view.profileCatalogue().activeProfile();
}

int rowOf(const QList<ProfileRow> &rows, int number)
{
    return ProfileCatalogue::rowOf(rows, number);
}

// Only plain digits count, so "+2", "-1" or " 2" fall through to a lookup by name.
bool isPosition(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

// Builds a failing reply with exit code `code`; out stays empty, and err gets the program prefix
// and a closing newline so the shell prints one line.
Reply failed(int code, const QString &text)
{
    Reply reply;
    reply.exitCode = code;
    reply.err = QStringLiteral("quilla-mouse: ") + text + QLatin1Char('\n');
    return reply;
}

// The row a command names: a position (1 to 6) or a name.
struct Pick
{
    int row = -1;
    std::optional<Reply> error;
};

// Turns "3" into row 2 unless byName is set, which lets a profile literally named "3" be picked by
// name. A position past the profile limit (or too long for int, where toInt fails) is a Usage
// error, while one within the limit but past the current list is Failed.
Pick pickProfile(const QList<ProfileRow> &rows, const QString &what, bool byName)
{
    Pick pick;
    if (!byName && isPosition(what)) {
        bool ok = false;
        const int position = what.toInt(&ok);
        if (!ok || position < 1 || position > kMaxProfiles) {
            pick.error = failed(Usage, QStringLiteral("a profile position is 1 to %1").arg(kMaxProfiles));
        } else if (position > rows.size()) {
            pick.error = failed(Failed, QStringLiteral("no profile at position %1 (there are %2)").arg(position).arg(rows.size()));
        } else {
            pick.row = position - 1;
        }
        return pick;
    }
    // No break: with duplicate names the last matching row wins.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).name == what)
            pick.row = int(i);
    if (pick.row < 0)
        pick.error = failed(Failed, QStringLiteral("no profile named '%1'").arg(what));
    return pick;
}

// What a sequence did not write, as the scene's notice says it.
QString notWrittenText(myQQuickView &view, const WriteResult &result, const char *stopped)
{
    QString message = WriteNoticeText::text(view.texts(), QStringLiteral("notWritten")) + QStringLiteral(": ")
                      + WriteNoticeText::partsOf(view.texts(), result);
    if (stopped)
        message += QLatin1Char(' ') + WriteNoticeText::text(view.texts(), QString::fromLatin1(stopped));
    return message;
}

// The file of a command in place of the file dialogs.
class GivenFile final : public FileChooser
{
public:
    explicit GivenFile(const QString &file)
        : m_file(file)
    {
    }
    QString saveFileName(const QString &, const QString &, const QString &) override { return m_file; }
    QString openFileName(const QString &, const QString &) override { return m_file; }

private:
    QString m_file;
};

// Collects the store's write and import failures while a command runs.
class StoreProblems
{
public:
    explicit StoreProblems(myQQuickView &view)
    {
        m_write = QObject::connect(&view, &myQQuickView::writeFailed, [this](const QString &file, const QString &problem) {
            m_text = QStringLiteral("%1 could not be saved: %2.").arg(QFileInfo(file).fileName(), problem);
        });
        m_import = QObject::connect(&view, &myQQuickView::importFailed, [this](const QString &file, const QString &problem) {
            m_text = QStringLiteral("%1 could not be imported: %2.").arg(QFileInfo(file).fileName(), problem);
        });
    }
    ~StoreProblems()
    {
        QObject::disconnect(m_write);
        QObject::disconnect(m_import);
    }
    QString text() const { return m_text; }

private:
    QMetaObject::Connection m_write;
    QMetaObject::Connection m_import;
    QString m_text;
};

// The active profile's row falls back to row 0 when rowOf finds no match. With no mouse the stage
// is taken as 0, so stageKnown is false and the JSON stage and value are null. The rate is the
// label without "Hz", e.g. "1000Hz" becomes 1000, and a label with no number becomes 0.
Reply status(const Request &request, myQQuickView &view, bool connected)
{
    const QList<ProfileRow> rows = profileRows(view);
    const int active = activeProfile(view);
    const int row = qMax(0, rowOf(rows, active));
    const DpiSettings dpi = DpiSettings::read(view.store(), false);
    const int stage = connected ? view.mouseGetCurrentDPI().toInt() : 0;
    // A stage is 1-based: stage 2 reads dpiValues[1].
    const bool stageKnown = stage >= 1 && stage <= int(dpi.dpiValues.size());
    const QString rateLabel = view.reportRateLabels().value(view.getReportRateIndex());
    const int rate = QString(rateLabel).remove(QStringLiteral("Hz")).toInt(); // reports a second

    Reply reply;
    reply.exitCode = connected ? Done : NoMouse;
    // JSON output is a single compact line for scripts; otherwise several labelled lines for
    // people.
    if (request.json) {
        QJsonObject profile{{QStringLiteral("position"), row + 1}, {QStringLiteral("name"), rows.at(row).name}};
        QJsonObject dpiObject{{QStringLiteral("stages"), dpi.currentDpiCount}};
        dpiObject.insert(QStringLiteral("stage"), stageKnown ? QJsonValue(stage) : QJsonValue());
        dpiObject.insert(QStringLiteral("value"), stageKnown ? QJsonValue(dpi.dpiValues[std::size_t(stage - 1)]) : QJsonValue());
        QJsonArray values;
        // Only the stages in use are listed, not every stored value.
        for (int i = 0; i < dpi.currentDpiCount; ++i)
            values << dpi.dpiValues[std::size_t(i)];
        dpiObject.insert(QStringLiteral("values"), values);
        const QJsonObject object{
            {QStringLiteral("connected"), connected},
            {QStringLiteral("family"), connected ? QJsonValue(view.icType()) : QJsonValue()},
            {QStringLiteral("profile"), profile},
            {QStringLiteral("dpi"), dpiObject},
            {QStringLiteral("reportRate"), rate},
        };
        reply.out = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n');
        return reply;
    }
    QString text = connected ? QStringLiteral("mouse: connected (%1)\n").arg(view.icType())
                             : QStringLiteral("mouse: not connected\n");
    text += QStringLiteral("profile: %1 %2\n").arg(row + 1).arg(rows.at(row).name);
    if (stageKnown)
        text += QStringLiteral("dpi: stage %1 of %2, %3\n").arg(stage).arg(dpi.currentDpiCount).arg(dpi.dpiValues[std::size_t(stage - 1)]);
    else
        text += QStringLiteral("dpi: %1 stages\n").arg(dpi.currentDpiCount);
    text += QStringLiteral("report rate: %1\n").arg(rateLabel);
    reply.out = text;
    return reply;
}

// One line per row, for example "* 2 Work": an asterisk for the active profile (automatic switch
// included), then its 1-based position and its name.
Reply profiles(myQQuickView &view)
{
    const QList<ProfileRow> rows = profileRows(view);
    const int active = activeProfile(view);
    Reply reply;
    for (qsizetype i = 0; i < rows.size(); ++i)
        reply.out += QStringLiteral("%1 %2 %3\n")
                         .arg(rows.at(i).number == active ? QLatin1Char('*') : QLatin1Char(' '))
                         .arg(i + 1)
                         .arg(rows.at(i).name);
    return reply;
}

// A bad position or unknown name is reported even with no mouse, because the pick comes before the
// connection check. Picking the profile already active is a success with no output.
Reply switchProfile(const Request &request, myQQuickView &view, bool connected, Shown *shown)
{
    const QList<ProfileRow> rows = profileRows(view);
    const Pick pick = pickProfile(rows, request.args.value(0), request.byName);
    if (pick.error)
        return *pick.error;
    if (!connected)
        return failed(NoMouse, QStringLiteral("no mouse found"));
    const int number = rows.at(pick.row).number;
    if (number == activeProfile(view))
        return {};
    // The window's unsaved edits are the user's: a switch from a shell never
    // throws them away unasked (the window's own switch asks).
    if (view.unsavedEdits().hasUnsavedEdits() || view.unsavedEdits().isAsking())
        return failed(Failed, QStringLiteral("the window has unsaved changes: save or discard them there first"));
    DeviceEngine &engine = view.deviceEngine();
    if (!engine.switchProfile(number))
        return failed(Failed, QStringLiteral("profile %1 could not be made the active one").arg(pick.row + 1));
    // shown is set before the write is checked, so the scene also follows a switch the mouse took
    // only in part.
    if (shown)
        *shown = Shown::ActiveProfile;
    if (!engine.lastWrite().complete())
        return failed(Failed, notWrittenText(view, engine.lastWrite(), "switchStopped"));
    return {};
}

Reply chooseDpiStage(const Request &request, myQQuickView &view, bool connected, Shown *shown)
{
    const QString &what = request.args.value(0);
    // Non-digit text becomes 0, so it fails the range check as a usage error.
    const int stage = isPosition(what) ? what.toInt() : 0;
    if (stage < 1 || stage > 8)
        return failed(Usage, QStringLiteral("a DPI stage is a number from 1 to the stages in use"));
    const DpiSettings dpi = DpiSettings::read(view.store(), false);
    // A stage within the range but above the stages in use is Failed, not Usage: the command was
    // well formed, the settings rule it out.
    if (stage > dpi.currentDpiCount)
        return failed(Failed, QStringLiteral("DPI stage %1 is not in use (stages 1 to %2)").arg(stage).arg(dpi.currentDpiCount));
    if (!connected)
        return failed(NoMouse, QStringLiteral("no mouse found"));
    DeviceEngine &engine = view.deviceEngine();
    engine.chooseDpiStage(stage);
    if (shown)
        *shown = Shown::DpiStage;
    if (!engine.lastWrite().complete())
        return failed(Failed, notWrittenText(view, engine.lastWrite(), nullptr));
    return {};
}

// Works from the store alone, so it needs no mouse; a store write failure arrives as a signal and
// becomes the error text.
Reply exportProfile(const Request &request, myQQuickView &view)
{
    const QList<ProfileRow> rows = profileRows(view);
    const Pick pick = pickProfile(rows, request.args.value(0), request.byName);
    if (pick.error)
        return *pick.error;
    StoreProblems problems(view);
    GivenFile file(request.args.value(1));
    view.store().saveProfile(rows.at(pick.row).number, file);
    if (!problems.text().isEmpty())
        return failed(Failed, problems.text());
    return {};
}

// The new row comes from freeRow, and an optional second argument names it after trimming, so an
// all-space name is a usage error.
Reply importProfile(const Request &request, myQQuickView &view, Shown *shown)
{
    QList<ProfileRow> rows = profileRows(view);
    if (rows.size() >= kMaxProfiles)
        return failed(Failed, QStringLiteral("there are %1 profiles already; delete one to import another").arg(kMaxProfiles));
    ProfileRow entry = ProfileCatalogue::freeRow(rows);
    if (request.args.size() > 1) {
        entry.name = request.args.at(1).trimmed();
        if (entry.name.isEmpty())
            return failed(Usage, QStringLiteral("a profile name is not empty"));
        if (!ProfileCatalogue::isNewName(rows, entry.name))
            return failed(Failed, QStringLiteral("a profile named '%1' is there already").arg(entry.name));
    }
    StoreProblems problems(view);
    // The new row is stored before the file is loaded; on failure the earlier list is stored
    // again, so a failed import leaves no empty row.
    const QList<ProfileRow> before = rows;
    rows << entry;
    storeRows(view, rows);
    GivenFile file(request.args.at(0));
    if (!view.store().loadProfile(entry.number, file)) {
        storeRows(view, before);
        // A store signal's text is preferred; without one a generic message names only the file,
        // not its folder.
        return failed(Failed, problems.text().isEmpty()
                                  ? QStringLiteral("%1 could not be imported.").arg(QFileInfo(request.args.at(0)).fileName())
                                  : problems.text());
    }
    if (shown)
        *shown = Shown::ProfileList;
    Reply reply;
    // Prints the new profile's 1-based position, which is the list's length after the append, and
    // its name.
    reply.out = QStringLiteral("%1 %2\n").arg(rows.size()).arg(entry.name);
    return reply;
}

} // namespace

QByteArray Request::encode() const
{
    const QJsonObject object{{QStringLiteral("command"), command},
                             {QStringLiteral("args"), QJsonArray::fromStringList(args)},
                             {QStringLiteral("json"), json},
                             {QStringLiteral("name"), byName}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Anything but a JSON object gives nullopt. Missing fields fall back to an empty command and args,
// false flags; non-string arguments become empty strings.
std::optional<Request> Request::decode(const QByteArray &data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    Request request;
    request.command = object.value(QStringLiteral("command")).toString();
    for (const QJsonValue &arg : object.value(QStringLiteral("args")).toArray())
        request.args << arg.toString();
    request.json = object.value(QStringLiteral("json")).toBool();
    request.byName = object.value(QStringLiteral("name")).toBool();
    return request;
}

QByteArray Reply::encode() const
{
    const QJsonObject object{{QStringLiteral("exit"), exitCode},
                             {QStringLiteral("out"), out},
                             {QStringLiteral("err"), err},
                             {QStringLiteral("busy"), busy}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Reply> Reply::decode(const QByteArray &data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    Reply reply;
    // A reply without an exit field counts as Failed, never as Done.
    reply.exitCode = object.value(QStringLiteral("exit")).toInt(Failed);
    reply.out = object.value(QStringLiteral("out")).toString();
    reply.err = object.value(QStringLiteral("err")).toString();
    reply.busy = object.value(QStringLiteral("busy")).toBool();
    return reply;
}

// The socket name carries the instance hash, so each single-instance hash gets its own command
// socket.
QString commandSocketPath(const QString &hash)
{
    return userSocketPath(QStringLiteral("org.quilla.MouseConfig.command-") + hash, QStringLiteral("qc-") + hash);
}

// A command is matched by its name and exact argument count; any other count falls through to the
// "unknown command" usage error. shown is reset first so a failing command reports Nothing.
Reply run(const Request &request, myQQuickView &view, bool connected, Shown *shown)
{
    if (shown)
        *shown = Shown::Nothing;
    const QString &command = request.command;
    if (command == QLatin1String("status") && request.args.isEmpty())
        return status(request, view, connected);
    if (command == QLatin1String("profiles") && request.args.isEmpty())
        return profiles(view);
    if (command == QLatin1String("profile") && request.args.size() == 1)
        return switchProfile(request, view, connected, shown);
    if (command == QLatin1String("dpi") && request.args.size() == 1)
        return chooseDpiStage(request, view, connected, shown);
    if (command == QLatin1String("export") && request.args.size() == 2)
        return exportProfile(request, view);
    if (command == QLatin1String("import") && (request.args.size() == 1 || request.args.size() == 2))
        return importProfile(request, view, shown);
    return failed(Usage, QStringLiteral("unknown command '%1'").arg(command));
}

} // namespace Shell
