#pragma once

#include "database/SqlDialect.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

// Index of a table in the database table name table; also the index of its creation
// statement.
enum TableIndex
{
    DownloadReqTableIndex = 0,
    EquipmentTableIndex = 1,
    EventTableIndex = 2
};
inline constexpr int TableCount = 3;

struct FieldDef
{
    QString name;
    SqlDialect::Kind kind = SqlDialect::Kind::Other;
    int size = 0; // length of a text field
};

// The name of the table of that index.
QString tableName(int index);
// Every column the creation statement of that table makes, in column order; empty for an
// index outside 0 to 2.
const QList<FieldDef>& schemaColumns(int index);
// The fields the data module declares for the table object of that table (the unit
// register's last four columns only become fields through field completion).
QList<FieldDef> declaredFields(int index);
// EventTable's columns in the order the record store binds them.
QStringList eventRowColumns();
// True for the schema's date and time columns (DateTime, FromDate, ToDate), any case.
bool isSchemaDateTimeColumn(const QString& name);

// Clears lines and fills them with the creation statement of the table of that index in
// the engine's words; an index outside 0 to 2 leaves lines empty.
void CreateTableStatement(int index, QStringList& lines, const SqlDialect& dialect);
// The statements creating the indexes that go with a new table of that index.
QStringList createIndexStatements(int index, const SqlDialect& dialect);
// Creates the table of that index with its indexes on db. Raises EDatabaseError.
void createTable(const QSqlDatabase& db, int index);
// Creates a new SQLite file at path holding the three empty tables, in a journal mode
// that needs no companion files. Raises EDatabaseError (also when path exists).
void createDatabaseFile(const QString& path);
