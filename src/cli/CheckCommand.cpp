// check: the table check and repair the desktop program runs at start.
#include "CliDatabase.h"
#include "Commands.h"
#include "Errors.h"
#include "database/SchemaCheck.h"

#include <cstdio>

namespace {

// Runs the check again, then opens and reads each of the three tables on its own, so one broken
// table marks the result unusable without hiding the other tables' row counts.
ExitCode runCheck(CommandContext& ctx)
{
    CliDatabase db(ctx.database);
    TdmDataBase& dm = db.dm();
    // Run afresh, whatever ran when the connection opened.
    const TableCheckResult check = runTableCheck(dm);
    bool usable = true;
    for (TTable* t : {&dm.L3DownLoadTbl, &dm.L3EquipmentTbl, &dm.L3EventTblOrig}) {
        // The try is per table: a GustrelError is reported on that table's line, and the loop goes
        // on with the next table.
        try {
            if (!t->active())
                t->open();
            AddAllFields(*t);
            QString line = QStringLiteral("%1: %2 rows").arg(t->tableName()).arg(t->recordCount());
            // Only a table with further columns gets the list; otherwise the line ends after the
            // count, as in "NAME: 12 rows".
            if (!t->addedFields().isEmpty())
                line += QStringLiteral(", further columns: ") +
                        t->addedFields().join(QStringLiteral(", "));
            std::printf("%s\n", qPrintable(line));
        } catch (const GustrelError& e) {
            usable = false;
            std::printf("%s: unusable: %s\n", qPrintable(t->tableName()), qPrintable(e.message()));
        }
    }
    AllFieldsFound();
    std::printf("%s\n", check.found ? "All tables found." : qPrintable(check.statusText));
    // Ok only when the check found every table and no table threw; otherwise NotClean, which the
    // help gives as exit code 1.
    return check.found && usable ? ExitCode::Ok : ExitCode::NotClean;
}

} // namespace

Command checkCommand()
{
    Command c;
    c.name = QStringLiteral("check");
    c.syntax = QString();
    c.summary = QStringLiteral("Check the tables and create the missing ones.");
    c.description = QStringLiteral(
        "The table check the desktop program runs at start: creates the tables the database "
        "lacks (\"Created table :-  NAME\" on standard error), replaces a download table "
        "without its DownLoad column (one that holds rows is kept under another name), and "
        "makes the unit register's further columns readable. Standard output gets one line "
        "per table with its number of rows, then \"All tables found.\" or \"Not all Tables "
        "Found!\". Exit code 1 when a table is missing or cannot be used. A database holding "
        "none of Gustrel's tables is refused (exit code 4): make a new one with init.");
    c.run = runCheck;
    return c;
}
