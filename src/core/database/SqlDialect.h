#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSqlDatabase;
class EventRowWriter;

// Everything in which the two database engines differ: opening a connection, type words,
// the table and column lists, date values, the fast event insert. Nothing else in the
// program knows which engine it talks to.
//
// Statements written anywhere in the program double-quote every table and column name
// ("EventTable"."DownLoad"): PostgreSQL folds unquoted names to lower case, SQLite accepts
// quoted names as they are, so results come back under the schema's names on both.
class SqlDialect
{
public:
    enum class Engine
    {
        SQLite,
        PostgreSQL
    };
    // Kinds of column the data layer tells apart.
    enum class Kind
    {
        Integer,
        LargeInteger,
        AutoIncrement,
        Text,
        DateTime,
        Double,
        Other
    };
    struct Column
    {
        QString name;
        Kind kind = Kind::Other;
        int size = 0; // declared length of a text column, 0 when none
    };

    explicit SqlDialect(Engine engine = Engine::SQLite)
        : m_engine(engine)
    {}
    // A server address ("postgresql://...") means PostgreSQL, anything else an SQLite file.
    static SqlDialect forPath(const QString& fullPath);
    // The dialect of a connection, by its driver.
    static SqlDialect of(const QSqlDatabase& db);

    Engine engine() const { return m_engine; }
    // The Qt SQL driver for this engine.
    QString driverName() const;

    // Opens db (a connection added with driverName()) on the file or server that fullPath
    // names. A file is created only when createFile is set; a file whose permissions deny
    // writing is opened read-only. SQLite connections get a WAL journal, durable commits
    // and a busy time-out. Raises EDatabaseError naming the problem; db is closed then.
    void open(QSqlDatabase& db, const QString& fullPath, bool createFile = false) const;

    // name between double quotes, inner quotes doubled.
    static QString quote(const QString& identifier);
    // A schema name as the creation statements write it.
    QString schemaName(const QString& identifier) const;
    // The engine's type word for a column of this kind (size: length of a text column).
    QString typeWord(Kind kind, int size = 0) const;
    // A readable name of a kind, for messages ("text (50)", "date and time").
    static QString kindName(Kind kind, int size = 0);
    // The statement creating an index on one column.
    QString createIndexStatement(const QString& table, const QString& column) const;

    // Names of the user tables (system tables left out), sorted ignoring case.
    // Raises EDatabaseError.
    QStringList userTables(const QSqlDatabase& db) const;
    // The columns of a table as they are in the database, in column order; empty when
    // there is no such table. Raises EDatabaseError.
    QList<Column> columns(const QSqlDatabase& db, const QString& table) const;

    // The value to bind for a date and time column (local time, no zone); null when
    // invalid.
    QVariant dateTimeValue(const QDateTime& dt) const;
    // A date and time as read back from either engine; invalid for null or foreign text.
    static QDateTime dateTimeFromDb(const QVariant& value);
    // "column >= ? AND column < ?": whole days from first to last, both included, written
    // so that an index on the column serves it. Bind dayRangeValues in this order.
    QString dayRangeCondition(const QString& quotedColumn) const;
    QVariantList dayRangeValues(QDate first, QDate last) const;
    // INSERT with one placeholder per column; returning names a column to read back.
    QString insertStatement(const QString& table, const QStringList& columns,
                            const QString& returning = {}) const;

    // The fastest way this engine offers to write event rows on db with insertSql (seven
    // placeholders in the order of eventRowColumns()); owned by the caller, to be destroyed
    // before db is closed. Raises EDatabaseError.
    std::unique_ptr<EventRowWriter> eventRowWriter(const QSqlDatabase& db,
                                                   const QString& insertSql) const;

private:
    void openFile(QSqlDatabase& db, const QString& path, bool createFile) const;
    void openServer(QSqlDatabase& db, const QString& address) const;
    QList<Column> sqliteColumns(const QSqlDatabase& db, const QString& table) const;
    QList<Column> serverColumns(const QSqlDatabase& db, const QString& table) const;

    Engine m_engine;
};
