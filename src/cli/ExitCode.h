#pragma once

#include <QString>

// The exit codes of gustrel-cli, listed by its help and the README.
enum class ExitCode : int
{
    Ok = 0,
    NotClean = 1,    // done, but not cleanly: corrupt records, a table missing
    Usage = 2,       // bad arguments: unknown command or option, bad date, missing value
    MissingFile = 3, // a file or folder named on the command line is missing or unreadable
    Database = 4,    // the database cannot be opened or created, or is not a Gustrel database
    Refused = 5,     // refused by the rules: register rules, unknown download, nothing to print
    Failed = 6,      // an error while the command worked; the message says which
};

// What stops a command: one line on standard error, then the exit code.
struct CliError
{
    ExitCode code;
    QString message;
};
