#pragma once

#include "Commands.h"

#include <QString>
#include <QStringList>

class CliDialogs;
class ProgressLine;
class SettingsOverrides;

// The command line of gustrel-cli: global options, the command word, the command's own
// options and arguments; the help texts; one line on standard error and the exit code for
// whatever stops a command.
class Cli
{
public:
    // None is owned; all must outlive run().
    Cli(ProgressLine& progress, CliDialogs& dialogs, SettingsOverrides& settings, QString appPath);

    // Runs the command line (without the program name); returns the exit code.
    int run(const QStringList& arguments);

    // The command word of a command line (without the program name); empty when none.
    static QString commandWord(const QStringList& arguments);

    static QString overviewHelp();
    static QString commandHelp(const Command& command);

private:
    int runCommand(const Command& command, const QStringList& arguments);
    ExitCode execute(const Command& command, const QCommandLineParser& parser);

    ProgressLine& m_progress;
    CliDialogs& m_dialogs;
    SettingsOverrides& m_settings;
    QString m_appPath;
};
