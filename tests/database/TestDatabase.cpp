/*
 * Gives each test its own throwaway database, either an SQLite file or a freshly created database
 * on the PostgreSQL server named by an environment variable, plus small query helpers. For a
 * server, the constructor uses a short-lived ServerAdmin connection to create a uniquely named
 * database and then rewrites the server URL's path to point at it. The destructor closes the
 * test's own connection and drops that database through a second admin connection. Connection and
 * database names draw on one file-wide counter, so several objects can coexist. exec, scalar, rows
 * and hasTable all go through db() and run(), which reports SQL failures only as warnings.
 */
#include "TestDatabase.h"

#include "database/TdmDataBase.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace {

// Incremented by ServerAdmin and TestDatabase alike, so every connection name registered with
// QSqlDatabase is new.
int g_counter = 0;

const char* const PgUrlVariable = "GUSTREL_TEST_PG_URL";

QString serverUrl()
{
    // Empty when the variable is unset; available() reads that as "no server".
    return qEnvironmentVariable(PgUrlVariable);
}

// Runs sql on db, reporting an error as a test warning.
bool run(QSqlQuery& q, const QString& sql, const QVariantList& values)
{
    // With no values the SQL runs directly. Otherwise it is prepared and the values are bound
    // positionally in list order, so their count and order must match the placeholders. A failed
    // prepare short-circuits before any binding.
    const bool ok = values.isEmpty() ? q.exec(sql) : (q.prepare(sql) && [&] {
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec();
    }());
    // Only a warning is logged; callers turn the returned bool into a test failure, e.g.
    // QVERIFY(t.exec(...)).
    if (!ok)
        qWarning("SQL failed: %s\n  %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return ok;
}

// A connection to the server's own test database, for creating and dropping databases.
struct ServerAdmin
{
    // A default member initializer runs before the constructor body, so the name exists when
    // addDatabase needs it.
    QString name = QStringLiteral("test-pg-admin-%1").arg(++g_counter);
    QSqlDatabase db;
    ServerAdmin()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        // Opens the server URL exactly as configured, that is, the database in its path and not a
        // per-test one.
        SqlDialect(SqlDialect::Engine::PostgreSQL).open(db, serverUrl());
    }
    ~ServerAdmin()
    {
        // QSqlDatabase::removeDatabase expects no handle to the connection to remain alive, so
        // this object's copy is cleared before removal.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

} // namespace

QStringList TestDatabase::engines()
{
    return {QStringLiteral("sqlite"), QStringLiteral("postgresql")};
}

bool TestDatabase::available(const QString& engine, QString* why)
{
    // Only the server engine has a precondition; SQLite can always run.
    if (engine != QLatin1String("postgresql"))
        return true;
    // why is dereferenced here, so it must be non-null; REQUIRE_ENGINE passes a local string.
    if (serverUrl().isEmpty()) {
        *why = QStringLiteral("GUSTREL_TEST_PG_URL is not set: no PostgreSQL test server");
        return false;
    }
    return true;
}

bool TestDatabase::required(const QString& engine)
{
    // Only the exact value "1" makes a missing server a failure instead of a skip.
    return engine == QLatin1String("postgresql") &&
           qEnvironmentVariable("GUSTREL_TEST_PG_REQUIRED") == QLatin1String("1");
}

TestDatabase::TestDatabase(const QString& engine)
    : m_engine(engine)
    , m_connectionName(QStringLiteral("test-db-%1").arg(++g_counter))
{
    const SqlDialect dialect(isServer() ? SqlDialect::Engine::PostgreSQL
                                        : SqlDialect::Engine::SQLite);
    if (isServer()) {
        // Uses the counter value just taken for m_connectionName together with the process id. For
        // example, pid 4321 and counter 7 give gustrel_t_4321_7, so neither parallel test
        // processes nor several databases in one process collide.
        m_serverDatabase = QStringLiteral("gustrel_t_%1_%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(g_counter);
        {
            // Scoped so the admin connection is closed and removed before the test's own
            // connection opens.
            ServerAdmin admin;
            QSqlQuery q(admin.db);
            run(q, QStringLiteral("CREATE DATABASE ") + m_serverDatabase, {});
        }
        QUrl url(serverUrl());
        // Keeps the scheme, user, host, port and query of the server URL and replaces only the
        // database part.
        url.setPath(QLatin1Char('/') + m_serverDatabase);
        m_path = url.toString();
    } else {
        // Lives inside the QTemporaryDir, so it is deleted together with the object.
        m_path = m_dir.filePath(QStringLiteral("GustrelDB.sqlite"));
    }
    QSqlDatabase d = QSqlDatabase::addDatabase(dialect.driverName(), m_connectionName);
    dialect.open(d, m_path, true);
}

TestDatabase::~TestDatabase()
{
    // Runs before the drop; if the test already closed the connection, closeConnection returns at
    // once.
    closeConnection();
    if (isServer()) {
        ServerAdmin admin;
        QSqlQuery q(admin.db);
        // FORCE ends any other sessions still attached, such as a data module's own connection,
        // and IF EXISTS keeps a failed CREATE from producing a second error.
        run(q, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverDatabase), {});
    }
}

void TestDatabase::closeConnection()
{
    // Makes repeated calls harmless, e.g. an explicit close followed by the destructor's.
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    // false only fetches the handle without reopening it, and the temporary dies before
    // removeDatabase runs.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString TestDatabase::folder() const
{
    return isServer() ? QString() : m_dir.path();
}

QSqlDatabase TestDatabase::db() const
{
    // After closeConnection this returns an invalid handle rather than reopening.
    return QSqlDatabase::database(m_connectionName, false);
}

void TestDatabase::createSchema()
{
    // Creates the tables in index order 0 to TableCount-1.
    for (int i = 0; i < TableCount; ++i)
        createTable(db(), i);
}

bool TestDatabase::exec(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q(db());
    return run(q, sql, values);
}

QVariant TestDatabase::scalar(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q(db());
    // A failed query and a query with no rows both yield an invalid QVariant.
    if (!run(q, sql, values) || !q.next())
        return {};
    return q.value(0);
}

QStringList TestDatabase::rows(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q(db());
    QStringList out;
    // A marker row, so a comparison against expected rows fails visibly instead of matching an
    // empty list.
    if (!run(q, sql, values))
        return {QStringLiteral("<error>")};
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            // Null is tested before type, so a null timestamp prints as NULL. Date-times are
            // printed to the second, without zone or milliseconds, so both engines produce the
            // same text.
            if (q.isNull(i))
                cols << QStringLiteral("NULL");
            else if (v.metaType().id() == QMetaType::QDateTime)
                cols << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else
                cols << v.toString();
        }
        // E.g. a row holding 1 and a null becomes "1|NULL".
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

bool TestDatabase::hasTable(const QString& name) const
{
    // Asks the dialect matching the connection's driver for its user tables; the case-insensitive
    // match covers engines that fold unquoted names.
    const QStringList tables = SqlDialect::of(db()).userTables(db());
    return tables.contains(name, Qt::CaseInsensitive);
}

void addEngineRows()
{
    // Must be called from a _data() slot; each row is named after its engine.
    QTest::addColumn<QString>("engine");
    for (const QString& e : TestDatabase::engines())
        QTest::newRow(qPrintable(e)) << e;
}

QString describe(const QList<SqlDialect::Column>& columns)
{
    QStringList out;
    // kindName turns kind and size into a type word, so live columns and schema fields yield
    // comparable strings.
    for (const auto& c : columns)
        out << QStringLiteral("%1 %2").arg(c.name, SqlDialect::kindName(c.kind, c.size));
    return out.join(QLatin1String(", "));
}

QString describe(const QList<FieldDef>& fields)
{
    QStringList out;
    for (const auto& f : fields)
        out << QStringLiteral("%1 %2").arg(f.name, SqlDialect::kindName(f.kind, f.size));
    return out.join(QLatin1String(", "));
}

void makeDatabaseWithRecord(const QString& path, quint8 code)
{
    // Creates the file, then opens it with a data module, adds one download with serial "1234" and
    // one event at a fixed time, and commits.
    createDatabaseFile(path);
    TdmDataBase writer;
    writer.OpenDBConnection(path);
    writer.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
    WindEvent e;
    e.code = code;
    e.dateTime = QDateTime(QDate(2015, 3, 16), QTime(14, 45, 30));
    writer.appendEventRows(e);
    writer.commit();
}
