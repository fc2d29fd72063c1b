/*
 * Finds the database a command works on and opens it, turning every failure along the way into a
 * CliError with ExitCode::Database through unusable. The constructor checks that a file exists
 * (server addresses skip this check), opens the connection and, for Expect::GustrelTables, refuses
 * a database that holds none of the program's tables. openTables is a separate step a command
 * calls afterwards to create the missing tables and open the three tables.
 */
#include "CliDatabase.h"

#include "Errors.h"
#include "ExitCode.h"
#include "database/Schema.h"
#include "database/SchemaCheck.h"
#include "settings/DatabaseLocation.h"
#include "settings/tInfo.h"

#include <QFileInfo>

namespace {

// [[noreturn]] lets hasTable end in a catch block without returning a value.
[[noreturn]] void unusable(const QString& message)
{
    throw CliError{ExitCode::Database, message};
}

} // namespace

QString CliDatabase::chosenPath(const QString& option)
{
    if (!option.isEmpty())
        return option;
    return databaseFullPath(Info.ReturnVariable(ivDATABASEPATH).toString(),
                            Info.ReturnVariable(ivDATABASENAME).toString());
}

CliDatabase::CliDatabase(const QString& option, Expect expect)
    : m_path(chosenPath(option))
{
    // The message depends on where the path came from: a settings path also suggests giving
    // --database.
    if (!isServerAddress(m_path) && !QFileInfo::exists(m_path)) {
        if (!option.isEmpty())
            unusable(QStringLiteral("no database file %1 (make one with: gustrel-cli init %1)")
                         .arg(m_path));
        unusable(QStringLiteral("no database file %1, which the settings name (give --database "
                                "PATH, or make one with: gustrel-cli init PATH)")
                     .arg(m_path));
    }
    try {
        m_dm.OpenDBConnection(m_path);
    } catch (const GustrelError& e) {
        unusable(e.message());
    }
    if (expect == Expect::Anything)
        return;
    // One of the TableCount tables is enough for the database to count as Gustrel's; openTables
    // creates the others later.
    for (int i = 0; i < TableCount; ++i)
        if (hasTable(tableName(i)))
            return;
    // Creating the tables in another program's database would change it behind its back.
    unusable(QStringLiteral("%1 is not a Gustrel database: it has none of the tables %2, %3 "
                            "and %4")
                 .arg(m_path, tableName(0), tableName(1), tableName(2)));
}

bool CliDatabase::hasTable(const QString& name) const
{
    try {
        // The names are compared without regard to letter case.
        return m_dm.dialect()
            .userTables(m_dm.L3ADOConnection())
            .contains(name, Qt::CaseInsensitive);
    } catch (const GustrelError& e) {
        unusable(e.message());
    }
}

void CliDatabase::openTables()
{
    try {
        // Runs first so that the tables exist before they are opened; a failure at any step names
        // the path in the message.
        AllTablesFound(m_dm);
        m_dm.L3EventTblOrig.open();
        m_dm.EventDS.setEnabled(true);
        m_dm.L3EquipmentTbl.open();
        m_dm.L3DownLoadTbl.open();
        m_dm.ActivateDataSourceEventTable();
        m_dm.ActivateDataSourceDownLoadTable();
    } catch (const GustrelError& e) {
        unusable(QStringLiteral("%1 cannot be used: %2").arg(m_path, e.message()));
    }
}
