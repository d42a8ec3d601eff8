#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

namespace {

// One option of the program: its names, the name of its value (none for a
// switch) and its line in --help (none for an option --help leaves out).
struct OptionRow
{
    QStringList names;
    QString valueName;
    QString help;
};

// Options of the toolkit itself, which the application object takes.
const QList<OptionRow> &toolkitOptions()
{
    static const QList<OptionRow> rows{
        {{QStringLiteral("platform")}, QStringLiteral("name"), {}},
        {{QStringLiteral("platformpluginpath")}, QStringLiteral("path"), {}},
        {{QStringLiteral("platformtheme")}, QStringLiteral("name"), {}},
        {{QStringLiteral("plugin")}, QStringLiteral("name"), {}},
        {{QStringLiteral("qwindowgeometry")}, QStringLiteral("geometry"), {}},
        {{QStringLiteral("qwindowtitle")}, QStringLiteral("title"), {}},
        {{QStringLiteral("display")}, QStringLiteral("display"), {}},
        {{QStringLiteral("style")}, QStringLiteral("style"), {}},
        {{QStringLiteral("stylesheet")}, QStringLiteral("file"), {}},
        {{QStringLiteral("session")}, QStringLiteral("id"), {}},
        {{QStringLiteral("reverse")}, {}, {}},
        {{QStringLiteral("nograb")}, {}, {}},
        {{QStringLiteral("dograb")}, {}, {}},
        {{QStringLiteral("sync")}, {}, {}},
    };
    return rows;
}

// The program's own options, as --help lists them. "--demo" takes an
// optional value ("--demo=560"), which the parser is given as a separate
// switch (see takeDemoFamily).
const QList<OptionRow> &programOptions()
{
    static const QList<OptionRow> rows{
        {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("show this help and exit")},
        {{QStringLiteral("version")}, {}, QStringLiteral("show the version and exit")},
        {{QStringLiteral("demo")}, {},
         QStringLiteral("attach a virtual mouse of that controller family (--demo=553 or\n"
                        "--demo=560, default 553) to try the program without the hardware")},
        {{QStringLiteral("log-traffic")}, {},
         QStringLiteral("log every HID report (hex, direction, time) and every\n"
                        "enumerated interface to the debug output, for bug reports")},
        {{QStringLiteral("tray")}, {}, QStringLiteral("start in the tray without showing the window")},
        {{QStringLiteral("json")}, {}, QStringLiteral("status: print a JSON object, for scripts")},
        {{QStringLiteral("name")}, {},
         QStringLiteral("profile, export: the argument is a profile name, even when\nit is a number")},
    };
    return rows;
}

// The command words: the word, its arguments, the least and most argument
// count and its line in --help.
struct CommandRow
{
    QString word;
    QString arguments;
    int minArgs;
    int maxArgs;
    QString help;
};

const QList<CommandRow> &commandRows()
{
    static const QList<CommandRow> rows{
        {QStringLiteral("status"), {}, 0, 0,
         QStringLiteral("whether a mouse is connected, its family, the active profile,\n"
                        "the DPI stage and value, the report rate")},
        {QStringLiteral("profiles"), {}, 0, 0,
         QStringLiteral("the profiles by position (1 to 6), the active one marked *")},
        {QStringLiteral("profile"), QStringLiteral("POS|NAME"), 1, 1,
         QStringLiteral("make a profile the active one and send it to the mouse;\n"
                        "a number is a position, unless --name is given")},
        {QStringLiteral("dpi"), QStringLiteral("STAGE"), 1, 1,
         QStringLiteral("put the mouse on DPI stage STAGE (1 to the stages in use)")},
        {QStringLiteral("export"), QStringLiteral("POS|NAME FILE"), 2, 2,
         QStringLiteral("copy a profile to FILE")},
        {QStringLiteral("import"), QStringLiteral("FILE [NAME]"), 1, 2,
         QStringLiteral("add the profile in FILE to the list (as NAME); fails when six\n"
                        "profiles are there")},
    };
    return rows;
}

QString indented(const QString &left, const QString &help)
{
    constexpr int kColumn = 24;
    const QString margin(kColumn, QLatin1Char(' '));
    QString text = QStringLiteral("  ") + left;
    text = text.size() < kColumn ? text.leftJustified(kColumn, QLatin1Char(' ')) : text + QLatin1Char('\n') + margin;
    return text + help.split(QLatin1Char('\n')).join(QLatin1Char('\n') + margin) + QLatin1Char('\n');
}

QString helpText()
{
    QString text = QStringLiteral(
        "Usage: quilla-mouse [options]\n"
        "       quilla-mouse [options] COMMAND [ARGS]\n"
        "Configuration utility of the QUILLA gaming mouse. Lives in the system tray.\n"
        "\nCommands (no window; carried out by the running utility when there is one):\n");
    for (const CommandRow &row : commandRows())
        text += indented(row.arguments.isEmpty() ? row.word : row.word + QLatin1Char(' ') + row.arguments, row.help);
    text += QStringLiteral("\nOptions:\n");
    for (const OptionRow &row : programOptions()) {
        QStringList names;
        for (const QString &name : row.names)
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = names.join(QStringLiteral(", "));
        if (row.names.constFirst() == QLatin1String("demo"))
            left += QStringLiteral("[=553|560]");
        text += indented(left, row.help);
    }
    text += QStringLiteral(
        "\nExit codes: 0 done, 1 failed, 2 usage, 3 no mouse.\n"
        "Without a command the program starts normally; a second start brings the\n"
        "running one's window up and exits with code 1.\n");
    return text;
}

CommandLine usageError(const QString &text)
{
    CommandLine result;
    result.exitNow = true;
    result.exitCode = 2;
    result.output = QStringLiteral("quilla-mouse: %1 (try --help)\n").arg(text);
    return result;
}

} // namespace

QStringList commandWords()
{
    QStringList words;
    for (const CommandRow &row : commandRows())
        words << row.word;
    return words;
}

CommandLine parseCommandLine(int argc, const char *const *argv)
{
    CommandLine result;
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty())
        args << QStringLiteral("quilla-mouse");

    // "--demo=FAMILY": the parser knows no optional values.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--"))
            break;
        if (!arg.startsWith(QLatin1String("--demo=")))
            continue;
        const QString family = arg.mid(7);
        if (family != QLatin1String("553") && family != QLatin1String("560"))
            return usageError(QStringLiteral("unknown option '%1'").arg(arg));
        result.demoFamily = family;
        args[i] = QStringLiteral("--demo");
    }

    QCommandLineParser parser;
    // "-platform offscreen" as the toolkit spells its options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QList<OptionRow> *table : {&programOptions(), &toolkitOptions()}) {
        for (const OptionRow &row : *table) {
            QCommandLineOption option(row.names);
            if (!row.valueName.isEmpty())
                option.setValueName(row.valueName);
            parser.addOption(option);
        }
    }
    if (!parser.parse(args)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString name = unknown.constFirst();
            QString shown = (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            for (const QString &arg : args.mid(1)) {
                if (arg.startsWith(QLatin1Char('-')) && arg.section(QLatin1Char('='), 0, 0).endsWith(name)) {
                    shown = arg;
                    break;
                }
            }
            return usageError(QStringLiteral("unknown option '%1'").arg(shown));
        }
        return usageError(parser.errorText());
    }

    if (parser.isSet(QStringLiteral("help"))) {
        result.exitNow = true;
        result.output = helpText();
        return result;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        result.exitNow = true;
        result.output = QStringLiteral("quilla-mouse " QM_VERSION "\n");
        return result;
    }
    result.demo = parser.isSet(QStringLiteral("demo"));
    result.logTraffic = parser.isSet(QStringLiteral("log-traffic"));
    result.tray = parser.isSet(QStringLiteral("tray"));
    result.json = parser.isSet(QStringLiteral("json"));
    result.byName = parser.isSet(QStringLiteral("name"));

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return result;
    const QString word = positional.constFirst();
    for (const CommandRow &row : commandRows()) {
        if (row.word != word)
            continue;
        const QStringList commandArgs = positional.mid(1);
        if (commandArgs.size() < row.minArgs || commandArgs.size() > row.maxArgs) {
            const QString usage = row.arguments.isEmpty() ? row.word : row.word + QLatin1Char(' ') + row.arguments;
            return usageError(QStringLiteral("usage: quilla-mouse %1").arg(usage));
        }
        result.command = word;
        result.commandArgs = commandArgs;
        return result;
    }
    return usageError(QStringLiteral("unknown command '%1'").arg(word));
}
