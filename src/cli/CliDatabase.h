#pragma once

#include "database/TdmDataBase.h"

#include <QString>

// The database a command works on: the one --database names, or else the one the desktop
// program's settings name ("DataBase Path" and "DataBase Name"). Every failure to reach it
// is a CliError with ExitCode::Database.
class CliDatabase
{
public:
    // What the database must hold when it is reached.
    enum class Expect
    {
        GustrelTables, // at least one of the program's tables: anything else is foreign
        Anything,      // as found (the server database a new Gustrel database goes into)
    };

    // The file or server address: option when given, else the settings' database.
    static QString chosenPath(const QString& option);

    // Opens the connection to chosenPath(option).
    explicit CliDatabase(const QString& option, Expect expect = Expect::GustrelTables);

    // As the desktop program does at start: creates the tables the database lacks (their
    // messages go to standard error), then opens the three tables.
    void openTables();

    TdmDataBase& dm() { return m_dm; }
    const QString& path() const { return m_path; }
    // True when the database has a table of that name, in any letter case.
    bool hasTable(const QString& name) const;

private:
    TdmDataBase m_dm;
    QString m_path;
};
