/*
 * Tests the table schema against both dialects. It checks the exact text CreateTableStatement
 * gives for each table index, and empty output for indexes outside the tables. It also checks that
 * tables created in a live database report the same columns as schemaColumns, that EventTable gets
 * its two indexes, and that the empty SQLite database shipped beside the executable matches the
 * schema. The engine names "sqlite" and "postgresql" choose a SqlDialect, and tests needing a live
 * server are skipped through REQUIRE_ENGINE.
 */
#include "TestDatabase.h"
#include "database/Schema.h"
#include "database/SqlDialect.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Any name other than "postgresql", including a misspelt one, gives the SQLite dialect.
SqlDialect dialectOf(const QString& engine)
{
    return SqlDialect(engine == QLatin1String("postgresql") ? SqlDialect::Engine::PostgreSQL
                                                            : SqlDialect::Engine::SQLite);
}

} // namespace

class TstSchema : public QObject
{
    Q_OBJECT

private slots:
    // SQLite names are bare and PostgreSQL names double-quoted. PostgreSQL uses SERIAL PRIMARY KEY
    // for the autoincrement key, TIMESTAMP for DATETIME, DOUBLE PRECISION for DOUBLE and INTEGER
    // for LONG INTEGER. Each column after the first begins with a comma, and the last line closes
    // the statement.
    void createTableStatement_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("sqlite DownloadReqTable")
            << "sqlite" << 0
            << QStringList{"CREATE TABLE DownloadReqTable (",
                           "DownLoad INTEGER PRIMARY KEY AUTOINCREMENT ",
                           ",CraneID VARCHAR(30) ",
                           ",DateTime DATETIME ",
                           ",FromDate DATETIME ",
                           ",ToDate DATETIME ",
                           " ) "};
        QTest::newRow("sqlite EquipmentTable")
            << "sqlite" << 1
            << QStringList{"CREATE TABLE EquipmentTable (", "SerialNumber VARCHAR(15) ",
                           ",Description VARCHAR(50) ",     ",PlantNum VARCHAR(50) ",
                           ",RegNum VARCHAR(50) ",          ",Features VARCHAR(50) ",
                           ",PhoneNum VARCHAR(50) ",        " ) "};
        QTest::newRow("sqlite EventTable")
            << "sqlite" << 2
            << QStringList{
                   "CREATE TABLE EventTable (", "DownLoad LONG INTEGER ",  ",DateTime DATETIME ",
                   ",ErrorStr VARCHAR(50) ",    ",ErrorCode VARCHAR(50) ", ",EngUnits DOUBLE ",
                   ",SetLimit DOUBLE ",         ",PeakSpeed DOUBLE ",      " ) "};
        QTest::newRow("postgresql DownloadReqTable")
            << "postgresql" << 0
            << QStringList{"CREATE TABLE \"DownloadReqTable\" (",
                           "\"DownLoad\" SERIAL PRIMARY KEY ",
                           ",\"CraneID\" VARCHAR(30) ",
                           ",\"DateTime\" TIMESTAMP ",
                           ",\"FromDate\" TIMESTAMP ",
                           ",\"ToDate\" TIMESTAMP ",
                           " ) "};
        QTest::newRow("postgresql EventTable") << "postgresql" << 2
                                               << QStringList{"CREATE TABLE \"EventTable\" (",
                                                              "\"DownLoad\" INTEGER ",
                                                              ",\"DateTime\" TIMESTAMP ",
                                                              ",\"ErrorStr\" VARCHAR(50) ",
                                                              ",\"ErrorCode\" VARCHAR(50) ",
                                                              ",\"EngUnits\" DOUBLE PRECISION ",
                                                              ",\"SetLimit\" DOUBLE PRECISION ",
                                                              ",\"PeakSpeed\" DOUBLE PRECISION ",
                                                              " ) "};
    }

    void createTableStatement()
    {
        QFETCH(QString, engine);
        QFETCH(int, index);
        QFETCH(QStringList, lines);
        // Starting non-empty shows that the function replaces the list's contents instead of
        // appending.
        QStringList out{"left over"};
        CreateTableStatement(index, out, dialectOf(engine));
        QCOMPARE(out, lines);
    }

    void indexOutsideTheTableGivesNoStatement_data()
    {
        QTest::addColumn<int>("index");
        // Valid indexes are 0 to 2, so -1, 3 and 1000 all fall outside.
        QTest::newRow("-1") << -1;
        QTest::newRow("3") << 3;
        QTest::newRow("large") << 1000;
    }

    void indexOutsideTheTableGivesNoStatement()
    {
        QFETCH(int, index);
        QStringList out{"left over"};
        CreateTableStatement(index, out, SqlDialect());
        QVERIFY(out.isEmpty());
        // createIndexStatements also gives an empty list for the same indexes.
        QVERIFY(createIndexStatements(index, SqlDialect()).isEmpty());
    }

    void createdTablesHaveTheSchemaKinds_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("index");
        // One case for each engine and table, named after the table.
        for (const QString& e : TestDatabase::engines())
            for (int i = 0; i < TableCount; ++i)
                QTest::addRow("%s %s", qPrintable(e), qPrintable(tableName(i))) << e << i;
    }

    void createdTablesHaveTheSchemaKinds()
    {
        QFETCH(QString, engine);
        QFETCH(int, index);
        REQUIRE_ENGINE(engine);
        TestDatabase t(engine);
        t.createSchema();
        // Reads the columns back from the live connection through the dialect that matches it.
        // Both sides go through describe before being compared.
        const auto columns = SqlDialect::of(t.db()).columns(t.db(), tableName(index));
        QCOMPARE(describe(columns), describe(schemaColumns(index)));
    }

    void eventTableGetsItsIndexes_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("sql");
        QTest::newRow("sqlite") << "sqlite"
                                << "SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                   "tbl_name = 'EventTable' ORDER BY name";
        QTest::newRow("postgresql") << "postgresql"
                                    << "SELECT indexname FROM pg_indexes WHERE "
                                       "tablename = 'EventTable' ORDER BY indexname";
    }

    void eventTableGetsItsIndexes()
    {
        QFETCH(QString, engine);
        QFETCH(QString, sql);
        REQUIRE_ENGINE(engine);
        TestDatabase t(engine);
        t.createSchema();
        // The two index names are sorted by the query, one on DateTime and one on DownLoad.
        QCOMPARE(t.rows(sql), (QStringList{"EventTable_DateTime", "EventTable_DownLoad"}));
    }

    void emptyDatabaseBesideTheExecutable()
    {
        const QString shipped = QStringLiteral(GUSTREL_BIN_DIR "/GustrelDB.sqlite");
        QVERIFY2(QFile::exists(shipped), qPrintable(shipped));
        // Looked at through a copy: opening a database may change its journal mode.
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));
        QVERIFY(QFile::copy(shipped, copy));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "shipped");
            db.setDatabaseName(copy);
            // Read-only, so the checks cannot change even the copy.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
            // The shipped file must use the delete journal mode.
            QCOMPARE(q.value(0).toString(), QStringLiteral("delete"));
            const SqlDialect d(SqlDialect::Engine::SQLite);
            // Exactly these three user tables are expected.
            QCOMPARE(d.userTables(db),
                     (QStringList{"DownloadReqTable", "EquipmentTable", "EventTable"}));
            // Each table must match the schema and hold no rows.
            for (int i = 0; i < TableCount; ++i) {
                QCOMPARE(describe(d.columns(db, tableName(i))), describe(schemaColumns(i)));
                QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM ") + tableName(i)) && q.next());
                QCOMPARE(q.value(0).toInt(), 0);
            }
        }
        // Called after the block, so db and q are already destroyed; Qt warns when a connection
        // still in use is removed.
        QSqlDatabase::removeDatabase("shipped");
    }
};

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
