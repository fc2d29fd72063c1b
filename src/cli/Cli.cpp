/*
 * Parses gustrel-cli's command line in two stages: commandIndex finds the command word, run looks
 * it up in commands(), and runCommand hands the remaining arguments to a QCommandLineParser built
 * from the global options plus the command's own. execute then sets the progress mode and the
 * dialogs' answers from the global options, builds a CommandContext and calls the command's run
 * function. Errors become exit codes in one place, runCommand, and each is reported as a single
 * line on standard error through complain. The help texts are built from the same option lists,
 * wrapped to HelpWidth columns.
 */
#include "Cli.h"

#include "CliDialogs.h"
#include "Errors.h"
#include "ProgressLine.h"
#include "errorlog/ExceptionReport.h"
#include "platform/Terminal.h"

#include <BuildInfo.h>
#include <QRegularExpression>
#include <cstdio>

namespace {

// Used in every usage line, message prefix and version line, whatever name the program was started
// under.
const QString kProgram = QStringLiteral("gustrel-cli");
// Help lines are wrapped so that indent plus text stays within 100 characters; option descriptions
// start at column 28.
constexpr int HelpWidth = 100;
constexpr int OptionColumn = 28;

// Added to every command's parser, so these options are accepted before or after the command word;
// "h" and "help" are two names of one option.
QList<QCommandLineOption> globalOptions()
{
    return {
        {QStringLiteral("database"),
         QStringLiteral("The database: an SQLite file, or a PostgreSQL server address "
                        "postgresql://user@host:port/dbname (password from PGPASSWORD or the "
                        "password file). Default: the database the desktop program's settings "
                        "name."),
         QStringLiteral("PATH|postgresql://...")},
        {QStringLiteral("yes"),
         QStringLiteral("Answer the program's questions with OK or Yes. Without it every "
                        "question is answered with its default button, Cancel or No.")},
        {QStringLiteral("progress"),
         QStringLiteral("Show the progress of imports and reports on standard error even when "
                        "it is not a terminal (on a terminal it is always shown).")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")},
    };
}

// Flushed each time so that results on standard output keep their place among the messages on
// standard error.
void out(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// One line on standard error, whatever line breaks the message holds.
void complain(ProgressLine& progress, const QString& message)
{
    // Static so the pattern is built once; it also takes the blanks around each run of line
    // breaks, so "a\n\n  b" becomes "a; b".
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    // Interrupted before writing, as CliDialogs::show does, so that the message is not written
    // into a progress line.
    progress.interrupt();
    QString line = message.trimmed();
    line.replace(breaks, QStringLiteral("; "));
    std::fprintf(stderr, "%s: %s\n", qPrintable(kProgram), line.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Greedy word wrap: words join the current line until indent + line + space + word would pass
// HelpWidth, and then a new line starts with indent spaces. The first line gets no indent here,
// because the caller has already placed it. Runs of spaces collapse because empty parts are
// skipped, and a word longer than the width still gets a line of its own. Example: with indent 28
// and a line of 60 characters, a 12-character word gives 28 + 60 + 1 + 12 = 101 > 100, so it
// starts the next line.
QString wrapped(const QString& text, int indent)
{
    QString result, line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > HelpWidth) {
            result += line + QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return result + line;
}

// Paragraphs are separated by a blank line and wrapped independently of each other.
QString paragraphs(const QString& text)
{
    QStringList out;
    for (const QString& p : text.split(QStringLiteral("\n\n"))) {
        // An indented paragraph is an item of a list: its lines keep the indent.
        const int indent = p.startsWith(QLatin1String("  ")) ? 4 : 0;
        // The leading spaces are lost in wrapped's split, so a list item's first line gets
        // indent/2 = 2 spaces here and its further lines get 4. For "  1 done, but ..." the
        // continuation lines then start under the text after "1 ".
        out << QString(indent / 2, QLatin1Char(' ')) + wrapped(p, indent);
    }
    return out.join(QStringLiteral("\n\n"));
}

// Builds one entry per option: one-letter names get a single dash and the others two, followed by
// the value name when there is one.
QString optionList(const QList<QCommandLineOption>& options)
{
    QString text;
    for (const QCommandLineOption& o : options) {
        QStringList names;
        for (const QString& n : o.names())
            names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
        QString head = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!o.valueName().isEmpty())
            head += QLatin1Char(' ') + o.valueName();
        head = head.size() + 2 > OptionColumn
                   ? head + QLatin1Char('\n') + QString(OptionColumn, QLatin1Char(' '))
                   : head.leftJustified(OptionColumn);
        text += head + wrapped(o.description(), OptionColumn) + QLatin1Char('\n');
    }
    return text;
}

// Returns a pointer into the static list that commands() returns, so it stays valid while the
// program runs; nullptr for an unknown name.
const Command* findCommand(const QString& name)
{
    for (const Command& c : commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

// Index of the command word: the first argument that is neither an option nor the value
// of --database; -1 when there is none.
qsizetype commandIndex(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // --database is the only global option that takes its value as a separate argument, so
        // that value is skipped: for "--database g.db check" the result is 2. The form
        // "--database=g.db" starts with '-' and is skipped whole.
        if (a == QLatin1String("--database")) {
            ++i;
            continue;
        }
        // A lone "-" counts as a command word, and then it is reported as an unknown command.
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-"))
            return i;
    }
    return -1;
}

} // namespace

Cli::Cli(ProgressLine& progress, CliDialogs& dialogs, SettingsOverrides& settings, QString appPath)
    : m_progress(progress)
    , m_dialogs(dialogs)
    , m_settings(settings)
    , m_appPath(std::move(appPath))
{}

// Static, so the command word can be found before any Cli exists.
QString Cli::commandWord(const QStringList& arguments)
{
    const qsizetype at = commandIndex(arguments);
    return at < 0 ? QString() : arguments.at(at);
}

QString Cli::overviewHelp()
{
    // All three %1 are replaced by kProgram.
    QString text = QStringLiteral("Usage: %1 [--database PATH|postgresql://...] [--yes] "
                                  "[--progress] COMMAND [ARGUMENTS]\n"
                                  "       %1 COMMAND --help\n       %1 --version\n\n")
                       .arg(kProgram);
    text += paragraphs(QStringLiteral(
                "Gustrel from the command line: imports the wind-speed loggers' log files into "
                "the Gustrel database, lists downloads and events, keeps the unit register, "
                "clears old records and writes event reports as PDF files. It works on the same "
                "database, settings and report templates as the desktop program.")) +
            QStringLiteral("\n\nCommands:\n");
    // The name is padded to 12 after a two-space indent, so summaries start at column 14, the same
    // indent wrapped uses for their further lines.
    for (const Command& c : commands())
        text += QStringLiteral("  ") + c.name.leftJustified(12) + wrapped(c.summary, 14) +
                QLatin1Char('\n');
    text += QStringLiteral("\nGlobal options (before or after the command):\n") +
            optionList(globalOptions());
    text += QLatin1Char('\n') +
            paragraphs(QStringLiteral(
                "Dates are written yyyy-mm-dd. Results go to standard output; the program's "
                "messages go to standard error, one line each (\"Kind [Gustrel]: text\"); a "
                "question's line ends with \" -> \" and the answer taken.\n\n"
                "Settings: the desktop program's (Orvanta/Gustrel.conf in the configuration "
                "folder, or the registry on Windows). GUSTREL_DOCUMENTS, when set, replaces the "
                "documents folder that holds Gustrel/__backup.\n\n"
                "Exit codes:\n\n"
                "  0 done.\n\n"
                "  1 done, but not cleanly: a log file had corrupt records or records that were "
                "not stored; check: a table is missing or unusable.\n\n"
                "  2 bad arguments: unknown command or option, a missing or malformed value.\n\n"
                "  3 a file or folder named on the command line is missing or unreadable (log "
                "file, template, the PDF file's folder).\n\n"
                "  4 the database cannot be opened or made: missing file, unreachable server, "
                "not a database, or not a Gustrel database.\n\n"
                "  5 refused: the unit register's rules, an unknown download or unit, nothing to "
                "report, init on an existing database.\n\n"
                "  6 an error while the command worked (the message says which); what was "
                "stored before it stays.")) +
            QLatin1Char('\n');
    return text;
}

QString Cli::commandHelp(const Command& command)
{
    // The Options section is left out for a command without options of its own; the global options
    // are always listed.
    return QStringLiteral("Usage: %1 %2 %3\n\n").arg(kProgram, command.name, command.syntax) +
           paragraphs(command.description) + QStringLiteral("\n\n") +
           (command.options.isEmpty()
                ? QString()
                : QStringLiteral("Options:\n") + optionList(command.options) + QLatin1Char('\n')) +
           QStringLiteral("Global options:\n") + optionList(globalOptions());
}

int Cli::run(const QStringList& arguments)
{
    // Without a command word only --version and --help mean anything. --version is checked first,
    // so "--help --version" prints the version.
    const qsizetype at = commandIndex(arguments);
    if (at < 0) {
        if (arguments.contains(QStringLiteral("--version"))) {
            out(QStringLiteral("%1 %2 (%3)\n")
                    .arg(kProgram, QLatin1String(buildinfo::Version),
                         QLatin1String(buildinfo::ReleaseDate)));
            return int(ExitCode::Ok);
        }
        if (arguments.contains(QStringLiteral("--help")) ||
            arguments.contains(QStringLiteral("-h"))) {
            out(overviewHelp());
            return int(ExitCode::Ok);
        }
        // Echoes the arguments that were given, so the message shows what stood where the command
        // word was expected.
        complain(m_progress, arguments.isEmpty()
                                 ? QStringLiteral("no command given (see %1 --help)").arg(kProgram)
                                 : QStringLiteral("no command given after %1 (see %2 --help)")
                                       .arg(arguments.join(QLatin1Char(' ')), kProgram));
        return int(ExitCode::Usage);
    }
    const Command* command = findCommand(arguments.at(at));
    if (!command) {
        complain(m_progress, QStringLiteral("unknown command \"%1\" (see %2 --help)")
                                 .arg(arguments.at(at), kProgram));
        return int(ExitCode::Usage);
    }
    // Only the command word is removed; the global options stay in the list, because the command's
    // parser knows them too.
    QStringList rest = arguments;
    rest.removeAt(at);
    return runCommand(*command, rest);
}

int Cli::runCommand(const Command& command, const QStringList& arguments)
{
    QCommandLineParser parser;
    // Lets options follow positional arguments, so a global option after the command's arguments
    // is still taken as an option.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.addOptions(globalOptions());
    parser.addOptions(command.options);
    const QString usageHint = QStringLiteral(" (see %1 %2 --help)").arg(kProgram, command.name);
    // QCommandLineParser treats the first element as the program name and skips it, so kProgram is
    // put in front.
    if (!parser.parse(QStringList{kProgram} + arguments)) {
        complain(m_progress, parser.errorText() + usageHint);
        return int(ExitCode::Usage);
    }
    // Checked before the argument count, so "COMMAND --help" shows the help even when the other
    // arguments are wrong.
    if (parser.isSet(QStringLiteral("help"))) {
        out(commandHelp(command));
        return int(ExitCode::Ok);
    }
    const qsizetype n = parser.positionalArguments().size();
    // maxArgs -1 means any number; the default 0 means no positional arguments at all, so "check
    // extra" gets "too many arguments".
    if (n < command.minArgs || (command.maxArgs >= 0 && n > command.maxArgs)) {
        complain(m_progress, (n < command.minArgs ? QStringLiteral("%1: too few arguments")
                                                  : QStringLiteral("%1: too many arguments"))
                                     .arg(command.name) +
                                 usageHint);
        return int(ExitCode::Usage);
    }
    // CliError already carries its exit code, and only usage errors get the help hint. A
    // GustrelError is also logged and exits with Failed, as does any other std::exception, whose
    // text is shown as it is.
    try {
        return int(execute(command, parser));
    } catch (const CliError& e) {
        complain(m_progress, e.code == ExitCode::Usage ? e.message + usageHint : e.message);
        return int(e.code);
    } catch (const GustrelError& e) {
        // As in the desktop program: into the error log when "Log Errors" is on.
        ApplicationEventsException(describeCurrentException());
        complain(m_progress, e.message());
        return int(ExitCode::Failed);
    } catch (const std::exception& e) {
        complain(m_progress, QString::fromLocal8Bit(e.what()));
        return int(ExitCode::Failed);
    }
}

ExitCode Cli::execute(const Command& command, const QCommandLineParser& parser)
{
    // The progress mode is Terminal whenever standard error is a terminal, whatever --progress
    // says; otherwise it is Lines with --progress and Off without it.
    const bool terminal = platform::stderrIsTerminal();
    m_progress.setMode(terminal                                   ? ProgressLine::Mode::Terminal
                       : parser.isSet(QStringLiteral("progress")) ? ProgressLine::Mode::Lines
                                                                  : ProgressLine::Mode::Off);
    m_dialogs.setAnswerYes(parser.isSet(QStringLiteral("yes")));
    // "--database=" is refused here because an empty value in CommandContext means the database
    // that the settings name.
    if (parser.isSet(QStringLiteral("database")) &&
        parser.value(QStringLiteral("database")).isEmpty())
        throw CliError{ExitCode::Usage,
                       QStringLiteral("--database needs a file or server address")};
    CommandContext context{parser,
                           parser.positionalArguments(),
                           parser.value(QStringLiteral("database")),
                           m_progress,
                           m_settings,
                           m_appPath};
    const ExitCode code = command.run(context);
    // The progress line is finished only when the command returns normally; a thrown error passes
    // to runCommand without reaching this call.
    m_progress.finish();
    return code;
}
