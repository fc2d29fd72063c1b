#include "database/SqlDialect.h"

#include "Errors.h"
#include "database/DateTimeText.h"
#include "database/ServerAddress.h"
#include "database/SqlEventRowWriter.h"
#include "database/SqlExec.h"
#include "database/SqliteEventRowWriter.h"
#include "settings/DatabaseLocation.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>

namespace {

// Another program (or a second Gustrel on the same file) may hold the write lock for a
// moment; wait this long before giving up.
constexpr int BusyTimeoutMs = 5000;

// True when this process may not write the file or the file carries no write bit for anyone;
// either one makes openFile choose read-only mode.
bool deniesWriting(const QFileInfo& fi)
{
    // The permission bits count even for an administrator, for whom the system would
    // allow the write anyway: a file marked read-only stays unchanged.
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !fi.isWritable() || !(fi.permissions() & anyWrite);
}

// Names the kind of file that is not a database, where it can be told.
QString notADatabaseReason(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened is named as unreadable before its header is examined.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read");
    // Both markers sit at bytes 4 to 18, so 32 bytes are enough; a shorter or empty file simply
    // fails the comparison and gets the generic reason.
    const QByteArray head = f.read(32);
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        return QStringLiteral("it is a Microsoft Access database; Gustrel keeps its data in "
                              "SQLite files or on a PostgreSQL server");
    return QStringLiteral("it is not an SQLite database file");
}

// SQLite's type affinity rules, with dates told apart by their type word.
SqlDialect::Column sqliteColumn(const QString& name, const QString& type, bool integerKey)
{
    // Matching is on the upper-cased declared type, INT first, so "LONG INTEGER" and also "BIGINT"
    // come out as Integer, "VARCHAR(50)" as Text with size 50, "DATETIME" as DateTime and "DOUBLE"
    // as Double.
    const QString t = type.toUpper();
    SqlDialect::Column c{name};
    // Captures the first number after an opening parenthesis: "VARCHAR( 50 )" gives 50, while
    // "TEXT" has no match and gets size 0.
    static const QRegularExpression length(QStringLiteral("\\(\\s*(\\d+)"));
    // The row-number flag wins over the type text, so the caller alone decides which column is the
    // engine's own key.
    if (integerKey)
        c.kind = SqlDialect::Kind::AutoIncrement;
    else if (t.contains(QLatin1String("INT")))
        c.kind = SqlDialect::Kind::Integer;
    else if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
             t.contains(QLatin1String("TEXT"))) {
        c.kind = SqlDialect::Kind::Text;
        const auto m = length.match(t);
        c.size = m.hasMatch() ? m.captured(1).toInt() : 0;
    } else if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        c.kind = SqlDialect::Kind::DateTime;
    else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
             t.contains(QLatin1String("DOUB")))
        c.kind = SqlDialect::Kind::Double;
    // A type matching none of the words, such as BLOB or an empty type, keeps Kind::Other.
    return c;
}

// Compares information_schema data_type names exactly; only an integer column can become
// AutoIncrement, and any other type, timestamp with time zone included, stays Other.
SqlDialect::Column serverColumn(const QString& name, const QString& type, int length,
                                bool generated)
{
    SqlDialect::Column c{name};
    if (type == QLatin1String("integer"))
        c.kind = generated ? SqlDialect::Kind::AutoIncrement : SqlDialect::Kind::Integer;
    else if (type == QLatin1String("bigint"))
        c.kind = SqlDialect::Kind::LargeInteger;
    else if (type == QLatin1String("character varying") || type == QLatin1String("character") ||
             type == QLatin1String("text")) {
        c.kind = SqlDialect::Kind::Text;
        // length comes from character_maximum_length, which reads as 0 when the column has no
        // limit, as a text column has none.
        c.size = length;
    } else if (type == QLatin1String("timestamp without time zone"))
        c.kind = SqlDialect::Kind::DateTime;
    else if (type == QLatin1String("double precision"))
        c.kind = SqlDialect::Kind::Double;
    return c;
}

} // namespace

SqlDialect SqlDialect::forPath(const QString& fullPath)
{
    // Decided by the address text alone, before any connection exists.
    return SqlDialect(isServerAddress(fullPath) ? Engine::PostgreSQL : Engine::SQLite);
}

SqlDialect SqlDialect::of(const QSqlDatabase& db)
{
    // Any driver other than QPSQL is taken as SQLite.
    return SqlDialect(db.driverName() == QLatin1String("QPSQL") ? Engine::PostgreSQL
                                                                : Engine::SQLite);
}

QString SqlDialect::driverName() const
{
    return m_engine == Engine::PostgreSQL ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

void SqlDialect::open(QSqlDatabase& db, const QString& fullPath, bool createFile) const
{
    if (m_engine == Engine::PostgreSQL)
        openServer(db, fullPath);
    else
        openFile(db, fullPath, createFile);
}

void SqlDialect::openFile(QSqlDatabase& db, const QString& path, bool createFile) const
{
    const QFileInfo fi(path);
    if (fi.isDir())
        throw EDatabaseError(QStringLiteral("The database %1 is a folder, not a file").arg(path));
    if (!fi.exists() && !createFile)
        throw EDatabaseError(QStringLiteral("The database file %1 does not exist").arg(path));
    // A missing file is never read-only here, so with createFile it is created writable; an
    // existing one is read-only when deniesWriting says so.
    const bool readOnly = fi.exists() && deniesWriting(fi);

    // The URI form lets SQLite refuse to create a missing file and open a protected one
    // read-only, instead of quietly making a new empty database. A protected file with no
    // journal beside it is read as unchangeable: SQLite then makes no lock files next to it.
    const bool pendingJournal = QFileInfo::exists(path + QStringLiteral("-wal"));
    // ro with immutable serves a protected file with no -wal file, plain ro one that has a -wal
    // file so its pending changes are still read, rwc creates a missing file and rw requires an
    // existing one.
    const char* mode = readOnly ? (pendingJournal ? "?mode=ro" : "?mode=ro&immutable=1")
                                : (createFile ? "?mode=rwc" : "?mode=rw");
    // The absolute path becomes a file: URI, fully encoded so characters such as spaces or # in
    // the path stay part of the name, and the mode is appended as its query.
    db.setDatabaseName(QUrl::fromLocalFile(fi.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                       QLatin1String(mode));
    // QSQLITE_OPEN_URI is what makes the driver hand the name to SQLite as a URI together with its
    // mode query.
    QString options = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        // The error is taken before close so the message reports the failed open.
        const QSqlError e = db.lastError();
        db.close();
        raiseDatabaseError(QStringLiteral("Could not open the database file %1").arg(path), e);
    }
    // SQLite reads a file's header only on first use, so a file that is not a database opens fine
    // and only this first query over sqlite_master fails.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        // The probe is released before close so no active query remains on the connection.
        probe = QSqlQuery();
        db.close();
        throw EDatabaseError(QStringLiteral("The file %1 cannot be used as a database: %2")
                                 .arg(path, notADatabaseReason(path)));
    }
    if (readOnly)
        return;
    // WAL lets the viewer read while an import writes; FULL makes each commit durable
    // before the importer moves or deletes its log file. A folder that refuses the WAL
    // files leaves the file in its old journal mode, which still works.
    probe.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    probe.exec(QStringLiteral("PRAGMA synchronous = FULL"));
}

void SqlDialect::openServer(QSqlDatabase& db, const QString& address) const
{
    // parse throws before any connection setting is touched when the address is unusable.
    const ServerAddress a = ServerAddress::parse(address);
    db.setHostName(a.host);
    // A port of -1 from the address leaves the choice to libpq's default.
    db.setPort(a.port);
    db.setUserName(a.user);
    // Cleared so that no password set earlier on this connection object is sent with the server
    // settings.
    db.setPassword(QString());
    db.setDatabaseName(a.database);
    db.setConnectOptions(a.connectOptions);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db.close();
        raiseDatabaseError(
            QStringLiteral("Could not connect to the database server %1").arg(address), e);
    }
}

QString SqlDialect::quote(const QString& identifier)
{
    // Example: a"b becomes "a""b", a single identifier on both engines whatever characters the
    // name holds.
    QString s = identifier;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString SqlDialect::schemaName(const QString& identifier) const
{
    // SQLite creation statements keep the bare name; PostgreSQL ones quote it so that its case
    // survives the folding to lower case.
    return m_engine == Engine::PostgreSQL ? quote(identifier) : identifier;
}

QString SqlDialect::typeWord(Kind kind, int size) const
{
    const bool pg = m_engine == Engine::PostgreSQL;
    switch (kind) {
    case Kind::Integer:
        // On SQLite "LONG INTEGER" contains INT, so sqliteColumn reads it back as Integer.
        return pg ? QStringLiteral("INTEGER") : QStringLiteral("LONG INTEGER");
    case Kind::LargeInteger:
        return QStringLiteral("BIGINT");
    case Kind::AutoIncrement:
        // SQLite records this column with type INTEGER and pk set, which sqliteColumns recognises
        // as the row number; SERIAL reads back as integer with a nextval default, which
        // serverColumns marks as generated.
        return pg ? QStringLiteral("SERIAL PRIMARY KEY")
                  : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case Kind::Text:
        // The same word serves both engines; a size of 0 gives VARCHAR(0).
        return QStringLiteral("VARCHAR(%1)").arg(size);
    case Kind::DateTime:
        return pg ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME");
    case Kind::Double:
        return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("DOUBLE");
    case Kind::Other:
        break;
    }
    // Kind::Other leaves the switch and becomes BLOB.
    return QStringLiteral("BLOB");
}

QString SqlDialect::kindName(Kind kind, int size)
{
    switch (kind) {
    case Kind::Integer:
        return QStringLiteral("integer");
    case Kind::LargeInteger:
        return QStringLiteral("64-bit integer");
    case Kind::AutoIncrement:
        return QStringLiteral("autoincrement integer");
    case Kind::Text:
        // A size of 0 gives plain "text", as for a column read back without a length.
        return size > 0 ? QStringLiteral("text (%1)").arg(size) : QStringLiteral("text");
    case Kind::DateTime:
        return QStringLiteral("date and time");
    case Kind::Double:
        return QStringLiteral("double");
    case Kind::Other:
        break;
    }
    return QStringLiteral("another kind");
}

QString SqlDialect::createIndexStatement(const QString& table, const QString& column) const
{
    // The index is named table_column, e.g. EventTable with DownLoad gives "EventTable_DownLoad";
    // IF NOT EXISTS lets the statement run again without error once an index of that name exists.
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(quote(table + QLatin1Char('_') + column), quote(table), quote(column));
}

QStringList SqlDialect::userTables(const QSqlDatabase& db) const
{
    // PostgreSQL lists only base tables of the current schema, so views are left out; SQLite
    // leaves out its internal sqlite_ tables, the backslash escaping the underscore that LIKE
    // would otherwise take as any character.
    const QString sql =
        m_engine == Engine::PostgreSQL
            ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                             "table_schema = current_schema() AND table_type = 'BASE TABLE'")
            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                             "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    QSqlQuery q = execSql(db, sql, {}, QStringLiteral("Could not read the list of tables"));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    // Sorting here gives the same case-insensitive order on both engines.
    names.sort(Qt::CaseInsensitive);
    return names;
}

QList<SqlDialect::Column> SqlDialect::columns(const QSqlDatabase& db, const QString& table) const
{
    return m_engine == Engine::PostgreSQL ? serverColumns(db, table) : sqliteColumns(db, table);
}

QList<SqlDialect::Column> SqlDialect::sqliteColumns(const QSqlDatabase& db,
                                                    const QString& table) const
{
    QSqlQuery q = execSql(db,
                          QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) "
                                         "ORDER BY cid"),
                          {table}, QStringLiteral("Could not read the columns of %1").arg(table));
    struct Raw
    {
        QString name, type;
        bool pk;
    };
    QList<Raw> raw;
    // pk numbers the key columns, so counting those above 0 tells a one-column key from a
    // composite one.
    int keys = 0;
    while (q.next()) {
        raw.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() > 0});
        keys += raw.back().pk ? 1 : 0;
    }
    QList<Column> out;
    for (const Raw& r : raw) {
        // Only a lone INTEGER PRIMARY KEY is SQLite's own row number, numbered by the engine.
        const bool rowNumber =
            r.pk && keys == 1 && r.type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        out.append(sqliteColumn(r.name, r.type, rowNumber));
    }
    return out;
}

QList<SqlDialect::Column> SqlDialect::serverColumns(const QSqlDatabase& db,
                                                    const QString& table) const
{
    QSqlQuery q =
        execSql(db,
                QStringLiteral("SELECT column_name, data_type, character_maximum_length, "
                               "column_default, is_identity FROM information_schema.columns "
                               "WHERE table_schema = current_schema() AND table_name = ? "
                               "ORDER BY ordinal_position"),
                {table}, QStringLiteral("Could not read the columns of %1").arg(table));
    QList<Column> out;
    while (q.next()) {
        // A column counts as generated when its default calls a sequence, as SERIAL makes it, or
        // when it is an identity column.
        const bool generated = q.value(3).toString().startsWith(QLatin1String("nextval(")) ||
                               q.value(4).toString() == QLatin1String("YES");
        // A null character_maximum_length reads as 0 through toInt.
        out.append(serverColumn(q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(),
                                generated));
    }
    return out;
}

QVariant SqlDialect::dateTimeValue(const QDateTime& dt) const
{
    // Both engines take the text: SQLite stores it as it is (and it sorts), PostgreSQL
    // reads it as a timestamp without zone, so no time-zone conversion happens anywhere.
    const QString text = dateTimeText(dt);
    // A null result of dateTimeText is bound as a null of string type rather than an untyped null.
    return text.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QDateTime SqlDialect::dateTimeFromDb(const QVariant& value)
{
    if (value.isNull())
        return {};
    // A driver that already returns a QDateTime, as QPSQL does for timestamp columns, is passed
    // straight through.
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    QString s = value.toString();
    // Stored text of the form yyyy-MM-dd hh:mm:ss has the space at index 10 replaced by T so
    // ISODate parsing accepts it; text that still does not parse gives an invalid QDateTime.
    if (s.size() > 10 && s.at(10) == QLatin1Char(' '))
        s[10] = QLatin1Char('T');
    return QDateTime::fromString(s, Qt::ISODate);
}

QString SqlDialect::dayRangeCondition(const QString& quotedColumn) const
{
    // The column stands bare on the left of both comparisons, with no function applied to it,
    // which is what lets an index serve the range.
    return quotedColumn + QStringLiteral(" >= ? AND ") + quotedColumn + QStringLiteral(" < ?");
}

QVariantList SqlDialect::dayRangeValues(QDate first, QDate last) const
{
    // Day starts as wall-clock text, like the stored values: no daylight-saving shift.
    const auto dayStart = [](QDate d) {
        return QVariant(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    };
    // Example: first and last on the same day bind that day's midnight and the next day's
    // midnight, so every time on that day matches and the end is excluded.
    return {dayStart(first), dayStart(last.addDays(1))};
}

QString SqlDialect::insertStatement(const QString& table, const QStringList& columns,
                                    const QString& returning) const
{
    QStringList names, marks;
    // Names and placeholders are built in step, so the n-th bound value goes to the n-th column.
    for (const QString& c : columns) {
        names << quote(c);
        marks << QStringLiteral("?");
    }
    QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quote(table), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    if (!returning.isEmpty())
        sql += QStringLiteral(" RETURNING ") + quote(returning);
    return sql;
}

std::unique_ptr<EventRowWriter> SqlDialect::eventRowWriter(const QSqlDatabase& db,
                                                           const QString& insertSql) const
{
    // SQLite gets the writer that binds straight through the sqlite3 handle; any other engine gets
    // the prepared Qt statement.
    if (m_engine == Engine::SQLite)
        return std::make_unique<SqliteEventRowWriter>(db, insertSql);
    // PostgreSQL refuses every further statement of a transaction after one failed.
    return std::make_unique<SqlEventRowWriter>(db, insertSql, *this, true);
}
