#pragma once

#include <QString>
#include <QStringList>

class TdmDataBase;
class TTable;

// Outcome of the table check, for the main window's status bar.
struct TableCheckResult
{
    bool found = false;
    QString statusText; // "Not all Tables Found!" when not found, empty otherwise
};

// The table check: creates the tables the database lacks (a download table without its
// DownLoad column is replaced), showing "Created table :-  " or "Error while trying to
// create table :- " with the table name. Runs once per connection: later calls return
// the first result, so the start-up check that runs before the tables are first opened
// is not repeated when the main window is shown.
TableCheckResult AllTablesFound(TdmDataBase& dm);
// The same check, run again whatever ran before.
TableCheckResult runTableCheck(TdmDataBase& dm);

// Field completion of one table object; the names of the fields added. Raises
// EDatabaseError.
QStringList AddAllFields(TTable& table);
// The field check: examines nothing.
bool AllFieldsFound();

// The database side of "&Load Database File" once the user chose a file (or server
// address): opens it, stores its folder (with a trailing separator) and name in the
// settings, reopens the event and download tables and returns the number of events.
// Raises EDatabaseError when it cannot be opened: the connection is then closed and the
// settings still name the previous database.
qint64 SwitchDatabaseFile(TdmDataBase& dm, const QString& chosenPath);
