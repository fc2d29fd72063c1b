#pragma once

#include "ExitCode.h"
#include "RowWriter.h"
#include "reports/EventReports.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ProgressLine;
class SettingsOverrides;

// What a command is given to work with.
struct CommandContext
{
    const QCommandLineParser& options;
    QStringList args; // the arguments after the command word
    QString database; // --database; empty: the database the settings name
    ProgressLine& progress;
    SettingsOverrides& settings;
    QString appPath; // the program's folder, with a trailing separator

    // The date an option gives (yyyy-mm-dd); none when the option is not set. Raises
    // CliError (Usage) for another form.
    std::optional<QDate> date(const QString& option) const;
    // The range of --from and --to: both (whole days, both included) or neither (every
    // date). Raises CliError (Usage) when only one is given.
    EventReports::Range range() const;
    // The --format option (table when not set). Raises CliError (Usage) for another name.
    RowWriter::Format format() const;
};

// One command of the tool: its name, help and options, and what it does.
struct Command
{
    QString name;
    QString syntax;      // after the name in the usage line
    QString summary;     // one line for the list of commands
    QString description; // the command's own help
    QList<QCommandLineOption> options;
    int minArgs = 0;
    int maxArgs = 0; // -1: any number
    ExitCode (*run)(CommandContext&) = nullptr;
};

// The commands, in the order the help lists them.
const QList<Command>& commands();

Command importCommand();
Command downloadsCommand();
Command eventsCommand();
Command unitsCommand();
Command clearCommand();
Command reportCommand();
Command checkCommand();
Command initCommand();

// For use in a catch block: the error being handled goes to the error log as in the desktop
// program (when "Log Errors" is on), and the command stops with ExitCode::Failed and message.
CliError failure(const QString& message);

// Options several commands share.
QCommandLineOption formatOption();
QCommandLineOption fromOption(const QString& what);
QCommandLineOption toOption(const QString& what);
