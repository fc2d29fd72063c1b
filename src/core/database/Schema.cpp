/*
 * Describes the three database tables and turns that description into engine-specific SQL.
 * columnsOf is the single column list that every public function reads. schemaColumns and
 * declaredFields expose that list, while CreateTableStatement and createIndexStatements turn it
 * into statements through a SqlDialect. createTable runs those statements on a connection.
 * createDatabaseFile uses them to build a new SQLite file under a uniquely named connection, and
 * removes the file again if any step fails.
 */
#include "database/Schema.h"

#include "Errors.h"
#include "database/SqlExec.h"
#include "settings/CrnConstTypes.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

namespace {

using Kind = SqlDialect::Kind;

// Returns references to function-local statics, so each list is built once and callers may keep
// the reference. Any index other than the three tables gets the shared empty list.
const QList<FieldDef>& columnsOf(int index)
{
    static const QList<FieldDef> download{{QStringLiteral("DownLoad"), Kind::AutoIncrement},
                                          {QStringLiteral("CraneID"), Kind::Text, 30},
                                          {QStringLiteral("DateTime"), Kind::DateTime},
                                          {QStringLiteral("FromDate"), Kind::DateTime},
                                          {QStringLiteral("ToDate"), Kind::DateTime}};
    static const QList<FieldDef> equipment{{QStringLiteral("SerialNumber"), Kind::Text, 15},
                                           {QStringLiteral("Description"), Kind::Text, 50},
                                           {QStringLiteral("PlantNum"), Kind::Text, 50},
                                           {QStringLiteral("RegNum"), Kind::Text, 50},
                                           {QStringLiteral("Features"), Kind::Text, 50},
                                           {QStringLiteral("PhoneNum"), Kind::Text, 50}};
    // ErrorStr is wide enough for the longest event text (32 characters), stored whole.
    static const QList<FieldDef> event{
        {QStringLiteral("DownLoad"), Kind::Integer},  {QStringLiteral("DateTime"), Kind::DateTime},
        {QStringLiteral("ErrorStr"), Kind::Text, 50}, {QStringLiteral("ErrorCode"), Kind::Text, 50},
        {QStringLiteral("EngUnits"), Kind::Double},   {QStringLiteral("SetLimit"), Kind::Double},
        {QStringLiteral("PeakSpeed"), Kind::Double}};
    static const QList<FieldDef> none;
    switch (index) {
    case DownloadReqTableIndex:
        return download;
    case EquipmentTableIndex:
        return equipment;
    case EventTableIndex:
        return event;
    default:
        return none;
    }
}

// Equipment fields the unit register declares; the rest arrive by field completion.
constexpr int DeclaredEquipmentFields = 2;

// Numbers the connections createDatabaseFile opens, so each one gets its own name, such as
// gustrel-create-0 and then gustrel-create-1. The atomic add keeps the names distinct even under
// concurrent calls.
QAtomicInt g_connectionCounter;

} // namespace

QString tableName(int index)
{
    const auto& names = CrnConst::databaseTableNames();
    // Bounds-checked, so an index outside the name table gives a null QString instead of reading
    // past the end.
    return index >= 0 && index < int(names.size()) ? names[size_t(index)] : QString();
}

const QList<FieldDef>& schemaColumns(int index)
{
    return columnsOf(index);
}

QList<FieldDef> declaredFields(int index)
{
    const QList<FieldDef>& all = columnsOf(index);
    // For the unit register, mid(0, 2) copies only SerialNumber and Description. Every other table
    // returns all of its columns.
    return index == EquipmentTableIndex ? all.mid(0, DeclaredEquipmentFields) : all;
}

QStringList eventRowColumns()
{
    QStringList names;
    for (const FieldDef& f : columnsOf(EventTableIndex))
        names << f.name;
    return names;
}

bool isSchemaDateTimeColumn(const QString& name)
{
    // Scans the columns of every table, so a DateTime-kind column of any table counts. For
    // example, "todate" matches ToDate in the download table.
    for (int i = 0; i < TableCount; ++i)
        for (const FieldDef& f : columnsOf(i))
            if (f.kind == Kind::DateTime && f.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

void CreateTableStatement(int index, QStringList& lines, const SqlDialect& dialect)
{
    lines.clear();
    const QList<FieldDef>& columns = columnsOf(index);
    if (columns.isEmpty())
        return;
    lines << QStringLiteral("CREATE TABLE %1 (").arg(dialect.schemaName(tableName(index)));
    for (const FieldDef& f : columns) {
        // Before the first column, lines holds only the CREATE TABLE line. So the first column
        // gets no leading comma, and each later column begins with one.
        const QString comma = lines.size() == 1 ? QString() : QStringLiteral(",");
        lines << comma + dialect.schemaName(f.name) + QLatin1Char(' ') +
                     dialect.typeWord(f.kind, f.size) + QLatin1Char(' ');
    }
    lines << QStringLiteral(" ) ");
}

QStringList createIndexStatements(int index, const SqlDialect& dialect)
{
    // Only EventTable gets indexes; every other index yields an empty list and so no statements.
    if (index != EventTableIndex)
        return {};
    // The orphan clean-up looks events up by download, reports and clearing by time.
    const QString table = tableName(index);
    return {dialect.createIndexStatement(table, QStringLiteral("DownLoad")),
            dialect.createIndexStatement(table, QStringLiteral("DateTime"))};
}

void createTable(const QSqlDatabase& db, int index)
{
    const SqlDialect dialect = SqlDialect::of(db);
    QStringList lines;
    CreateTableStatement(index, lines, dialect);
    // The same message labels a failure of the table statement and of each index statement.
    const QString what = QStringLiteral("Could not create the table %1").arg(tableName(index));
    execSql(db, lines.join(QLatin1Char('\n')), {}, what);
    for (const QString& sql : createIndexStatements(index, dialect))
        execSql(db, sql, {}, what);
}

void createDatabaseFile(const QString& path)
{
    // Refusing an existing path means the cleanup below can only ever delete a file this call
    // created.
    if (QFileInfo::exists(path))
        throw EDatabaseError(QStringLiteral("The database file %1 exists already").arg(path));
    const SqlDialect dialect(SqlDialect::Engine::SQLite);
    const QString name =
        QStringLiteral("gustrel-create-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driverName(), name);
        try {
            dialect.open(db, path, true);
            for (int i = 0; i < TableCount; ++i)
                createTable(db, i);
            // A fresh file may be shipped or copied; it must not depend on WAL files.
            execSql(db, QStringLiteral("PRAGMA journal_mode = DELETE"), {},
                    QStringLiteral("Could not finish the database file"));
        } catch (...) {
            // The handle is closed and replaced by an empty QSqlDatabase before removeDatabase, so
            // no live handle still refers to the named connection. The partly written file is then
            // deleted.
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            QFile::remove(path); // it did not exist before: nothing of the user's is lost
            throw;
        }
        // The enclosing block ends db's lifetime before removeDatabase runs, because Qt expects no
        // QSqlDatabase still using the connection at that point.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
