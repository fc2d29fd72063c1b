/*
 * Makes sure the connected database holds the three tables, and opens the table objects that
 * depend on them. runTableCheck lists the user tables and retires a download table that lacks its
 * DownLoad column. It then creates each missing table with its indexes through TablesQuery, and
 * stores the outcome in dm.tableCheck(). AllTablesFound returns that stored outcome when there is
 * one, instead of checking again. SwitchDatabaseFile opens another database and records its
 * location in the settings.
 */
#include "database/SchemaCheck.h"

#include "Errors.h"
#include "database/Schema.h"
#include "database/SqlExec.h"
#include "database/TdmDataBase.h"
#include "platform/Dialogs.h"
#include "settings/CrnConstTypes.h"
#include "settings/DatabaseLocation.h"
#include "settings/tInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Only this much of the name list is searched.
constexpr int NameListSearchLength = 1000;

// The user tables as a text list, one name per line.
QString tableNameList(const TdmDataBase& dm)
{
    const QStringList names = dm.dialect().userTables(dm.L3ADOConnection());
    // Joins the names with CRLF and ends the text with one as well. With no user tables the result
    // is an empty string, in which present finds nothing.
    return names.isEmpty() ? QString() : names.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

bool present(const QString& nameList, const QString& table)
{
    // Matches the table name as a whole word in any case, with regular-expression characters in
    // the name escaped. Only the first 1000 characters of the list are searched, so a name beyond
    // that point counts as absent.
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(table)),
                                  QRegularExpression::CaseInsensitiveOption);
    return word.match(nameList.left(NameListSearchLength)).hasMatch();
}

// Returns the name as the database spells it, matched ignoring case, or the requested name
// unchanged when nothing matches.
QString actualName(const TdmDataBase& dm, const QString& table)
{
    for (const QString& name : dm.dialect().userTables(dm.L3ADOConnection()))
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    return table;
}

bool hasColumn(const TdmDataBase& dm, const QString& table, const QString& column)
{
    for (const SqlDialect::Column& c : dm.dialect().columns(dm.L3ADOConnection(), table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A download table without its DownLoad column cannot tie events to downloads, so it is
// made again. An empty one is dropped; one holding rows is kept under another name, so
// that nothing the user imported is lost.
void retireDownloadTable(TdmDataBase& dm, const QString& table)
{
    const SqlDialect d = dm.dialect();
    const QSqlDatabase db = dm.L3ADOConnection();
    QSqlQuery count =
        execSql(db, QStringLiteral("SELECT count(*) FROM ") + SqlDialect::quote(table), {},
                QStringLiteral("Could not read the table %1").arg(table));
    // A count query that returns no row is treated as an empty table, so the table is dropped
    // rather than renamed.
    const bool empty = !count.next() || count.value(0).toLongLong() == 0;
    count.finish();
    if (empty) {
        dm.TablesQuery.setSqlText(QStringLiteral("drop table ") + d.schemaName(table));
    } else {
        const QStringList existing = d.userTables(db);
        QString kept = table + QStringLiteral("_Old");
        // Takes the first name not already in use, comparing ignoring case: table_Old, then
        // table_Old2, table_Old3 and so on.
        for (int n = 2; existing.contains(kept, Qt::CaseInsensitive); ++n)
            kept = table + QStringLiteral("_Old%1").arg(n);
        dm.TablesQuery.setSqlText(QStringLiteral("alter table %1 rename to %2")
                                      .arg(d.schemaName(table), d.schemaName(kept)));
    }
    dm.TablesQuery.execSQL();
}

TableCheckResult finished(bool found)
{
    return {found, found ? QString() : QStringLiteral("Not all Tables Found!")};
}

// Creates the table of that index through TablesQuery.
void createTable(TdmDataBase& dm, int index)
{
    QStringList lines;
    CreateTableStatement(index, lines, dm.dialect());
    dm.TablesQuery.setSqlText(lines.join(QLatin1Char('\n')));
    // An out-of-range index leaves the statement text empty. Nothing is then run and no message is
    // shown.
    if (lines.isEmpty())
        return;
    dm.TablesQuery.execSQL();
    for (const QString& sql : createIndexStatements(index, dm.dialect())) {
        dm.TablesQuery.setSqlText(sql);
        dm.TablesQuery.execSQL();
    }
    // The message is shown only after the table and all its indexes have been created.
    Dialogs::instance().plain(QStringLiteral("Created table :-  ") + tableName(index));
}

} // namespace

TableCheckResult runTableCheck(TdmDataBase& dm)
{
    // The stored result is cleared first. A missing connection returns failure without storing it,
    // so the next AllTablesFound call checks again.
    dm.tableCheck().reset();
    if (!dm.isConnected())
        return finished(false);
    const QString downloads = tableName(DownloadReqTableIndex);
    const QString events = tableName(EventTableIndex);
    QString names;
    try {
        names = tableNameList(dm);
        // The download table is examined only when it is present. One without DownLoad is closed
        // before being dropped or renamed. The name list is then read again, so the retired table
        // counts as missing and is created afresh in the loop.
        if (present(names, downloads)) {
            const QString actual = actualName(dm, downloads);
            if (!hasColumn(dm, actual, QStringLiteral("DownLoad"))) {
                dm.L3DownLoadTbl.close();
                retireDownloadTable(dm, actual);
            } else if (!dm.L3DownLoadTbl.active()) {
                dm.L3DownLoadTbl.open();
            }
        }
        names = tableNameList(dm);
    } catch (const GustrelError&) {
        // Any GustrelError while listing or retiring tables is stored as a failed check, and no
        // table is created.
        return *(dm.tableCheck() = finished(false));
    }

    bool found = true;
    // Once the event table exists, whether found or just created, L3EventTblOrig is opened after
    // each created table if it is not active yet. Creating the event table itself, index 2, opens
    // it straight away.
    bool eventTableExists = present(names, events);
    for (int i = 0; i < TableCount; ++i) {
        if (present(names, tableName(i)))
            continue;
        try {
            createTable(dm, i);
            eventTableExists = eventTableExists || i == EventTableIndex;
            if (eventTableExists && !dm.L3EventTblOrig.active())
                dm.L3EventTblOrig.open();
        } catch (const GustrelError&) {
            Dialogs::instance().plain(QStringLiteral("Error while trying to create table :- ") +
                                      tableName(i));
            // The first table that cannot be created ends the loop; tables after it are not
            // attempted, and the failure is stored.
            found = false;
            break;
        }
    }
    return *(dm.tableCheck() = finished(found));
}

TableCheckResult AllTablesFound(TdmDataBase& dm)
{
    // A stored result is returned as it stands, even a failed one, until runTableCheck resets it.
    if (dm.tableCheck())
        return *dm.tableCheck();
    return runTableCheck(dm);
}

QStringList AddAllFields(TTable& table)
{
    return table.addAllFields();
}

bool AllFieldsFound()
{
    return true;
}

qint64 SwitchDatabaseFile(TdmDataBase& dm, const QString& chosenPath)
{
    dm.OpenDBConnection(chosenPath);
    if (isServerAddress(chosenPath)) {
        Info.SetVariable(ivDATABASENAME, chosenPath);
    } else {
        const QFileInfo fi(chosenPath);
        QString folder = QDir::toNativeSeparators(fi.absolutePath());
        if (!folder.endsWith(QDir::separator()))
            folder += QDir::separator();
        Info.SetVariable(ivDATABASEPATH, folder);
        Info.SetVariable(ivDATABASENAME, fi.fileName());
    }
    dm.ActivateDataSourceEventTable();
    dm.ActivateDataSourceDownLoadTable();
    // The event table is re-activated on the new connection before its rows are counted, so the
    // count is taken from the database just opened.
    return dm.L3EventTblOrig.recordCount();
}
