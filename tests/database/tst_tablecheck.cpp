/*
 * Tests the start-up table check of the data module on each database engine. AllTablesFound looks
 * for the three schema tables, creates the missing ones, reports each creation or failure through
 * a dialog, and stops at the first failure. The Check fixture builds a fresh database holding
 * chosen schema tables by index, and ScriptedDialogs records every dialog text so the tests can
 * compare it. The check runs once per connection unless runTableCheck forces it again, and
 * DataModuleCreate runs it before opening the tables. Further tests cover switching the database
 * file in the settings and completing fields from undeclared columns.
 */
#include "Errors.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "database/Schema.h"
#include "database/SchemaCheck.h"
#include "database/TdmDataBase.h"
#include "settings/tInfo.h"

#include <QDir>
#include <QtTest>

namespace {

// Status text the check returns when it does not end with every table present: on a failed
// creation, on a long table list and with no connection.
const QString NotAllFound = QStringLiteral("Not all Tables Found!");

// Dialog text expected after a missing table is made. There are two spaces after the dash, while
// the error text has one.
QString created(const char* table)
{
    return QStringLiteral("Created table :-  ") + QLatin1String(table);
}

// A data module connected to a fresh database holding the tables of the given indexes.
struct Check
{
    // Declared first, so it is built before the data module and destroyed after it, and so it
    // records any dialog the module shows.
    ScriptedDialogs dialogs;
    TestDatabase db;
    TdmDataBase dm;
    // Table indexes follow the schema's order, as the expected messages show: 0 is
    // DownloadReqTable, 1 is EquipmentTable and 2 is EventTable. An empty list leaves the database
    // empty.
    Check(const QString& engine, QList<int> tables)
        : db(engine)
    {
        for (int i : tables)
            createTable(db.db(), i);
    }
    // Kept apart from construction so a test can alter the database before the module connects.
    void connect() { dm.OpenDBConnection(db.path()); }
};

} // namespace

class TstTableCheck : public QObject
{
    Q_OBJECT

private slots:
    void allTablesPresent_data() { addEngineRows(); }
    void allTablesPresent()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Check c(engine, {0, 1, 2});
        c.connect();
        const TableCheckResult r = AllTablesFound(c.dm);
        // With all three tables present nothing is created, so there is no status text and no
        // dialog.
        QVERIFY(r.found);
        QVERIFY(r.statusText.isEmpty());
        QVERIFY(c.dialogs.texts().isEmpty());
        QVERIFY(c.dm.L3DownLoadTbl.active());
        QVERIFY(AllFieldsFound());
    }

    // Each row lists the tables made beforehand and, in index order, the creation messages
    // expected for the rest.
    void missingTablesAreCreated_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<QStringList>("messages");
        for (const QString& e : TestDatabase::engines()) {
            // Only index 1 is left out, so only EquipmentTable is made.
            QTest::addRow("%s unit register missing", qPrintable(e))
                << e << QList<int>{0, 2} << QStringList{created("EquipmentTable")};
            QTest::addRow("%s events and downloads missing", qPrintable(e))
                << e << QList<int>{1}
                << QStringList{created("DownloadReqTable"), created("EventTable")};
            QTest::addRow("%s empty database", qPrintable(e))
                << e << QList<int>{}
                << QStringList{created("DownloadReqTable"), created("EquipmentTable"),
                               created("EventTable")};
        }
    }

    void missingTablesAreCreated()
    {
        QFETCH(QString, engine);
        QFETCH(QList<int>, present);
        QFETCH(QStringList, messages);
        REQUIRE_ENGINE(engine);
        Check c(engine, present);
        c.connect();
        const TableCheckResult r = AllTablesFound(c.dm);
        QVERIFY(r.found);
        // One dialog per created table, in index order.
        QCOMPARE(c.dialogs.texts(), messages);
        // Creation notices use the plain dialog kind.
        QCOMPARE(c.dialogs.shown().at(0).kind, Dialogs::Kind::Plain);
        const SqlDialect d = SqlDialect::of(c.db.db());
        // Each table, whether kept or made, must end up with exactly the columns the schema
        // declares for it.
        for (int i = 0; i < TableCount; ++i)
            QCOMPARE(describe(d.columns(c.db.db(), tableName(i))), describe(schemaColumns(i)));
        QVERIFY(c.dm.L3EventTblOrig.active());
        // The unit register's undeclared columns become fields through completion.
        c.dm.L3EquipmentTbl.open();
        // The unit register's table object declares fewer fields than its table has columns, so
        // completion adds the four remaining ones. The event table object already covers all of
        // its columns.
        QCOMPARE(AddAllFields(c.dm.L3EquipmentTbl),
                 (QStringList{"PlantNum", "RegNum", "Features", "PhoneNum"}));
        QCOMPARE(AddAllFields(c.dm.L3EventTblOrig), QStringList{});
    }

    void namesDifferingInCaseArePresent_data() { addEngineRows(); }
    void namesDifferingInCaseArePresent()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        // Made without quotes: PostgreSQL keeps these names in lower case.
        Check c(engine, {});
        // The auto-increment column type is taken from the engine's dialect.
        QVERIFY(c.db.exec("CREATE TABLE downloadreqtable (download " +
                          SqlDialect::of(c.db.db()).typeWord(SqlDialect::Kind::AutoIncrement) +
                          ", craneid VARCHAR(30), datetime TIMESTAMP, fromdate TIMESTAMP, "
                          "todate TIMESTAMP)"));
        QVERIFY(c.db.exec("CREATE TABLE EQUIPMENTTABLE (SERIALNUMBER VARCHAR(15), "
                          "DESCRIPTION VARCHAR(50))"));
        QVERIFY(c.db.exec("CREATE TABLE eventtable (download INTEGER, datetime TIMESTAMP, "
                          "errorstr VARCHAR(50), errorcode VARCHAR(50), engunits DOUBLE PRECISION, "
                          "setlimit DOUBLE PRECISION, peakspeed DOUBLE PRECISION)"));
        c.connect();
        // Tables whose names differ only in case count as present, so nothing is created and no
        // dialog appears.
        QVERIFY(AllTablesFound(c.dm).found);
        QVERIFY(c.dialogs.texts().isEmpty());
        // The table objects and the record store work on them under their own spelling.
        c.dm.L3EquipmentTbl.open();
        c.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
        WindEvent e;
        e.code = 6;
        e.setLimit = 31;
        e.dateTime = QDateTime(QDate(2015, 3, 16), QTime(14, 45, 30));
        // Download 1 is the row just added for serial 1234. The test expects code 6 to be stored
        // as "Peak Speed" with the set limit 31 in peakspeed, and the event's time as the
        // download's fromdate.
        c.dm.appendEventRows(e);
        c.dm.commit();
        QCOMPARE(c.db.rows("SELECT download, errorstr, peakspeed FROM eventtable"),
                 QStringList{"1|Peak Speed|31"});
        QCOMPARE(c.db.rows("SELECT craneid, fromdate FROM downloadreqtable"),
                 QStringList{"1234|2015-03-16 14:45:30"});
    }

    void downloadTableWithoutItsKeyIsMadeAgain_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("withRows");
        for (const QString& e : TestDatabase::engines()) {
            QTest::addRow("%s empty", qPrintable(e)) << e << false;
            QTest::addRow("%s holding rows", qPrintable(e)) << e << true;
        }
    }

    // A DownloadReqTable lacking the schema's columns is made again. The old table is kept as
    // DownloadReqTable_Old only when it held rows.
    void downloadTableWithoutItsKeyIsMadeAgain()
    {
        QFETCH(QString, engine);
        QFETCH(bool, withRows);
        REQUIRE_ENGINE(engine);
        Check c(engine, {1, 2});
        QVERIFY(c.db.exec("CREATE TABLE \"DownloadReqTable\" (\"CraneID\" VARCHAR(30), "
                          "\"DateTime\" TIMESTAMP)"));
        if (withRows)
            QVERIFY(c.db.exec("INSERT INTO \"DownloadReqTable\" (\"CraneID\") VALUES ('1234')"));
        c.connect();
        QVERIFY(AllTablesFound(c.dm).found);
        QCOMPARE(c.dialogs.texts(), QStringList{created("DownloadReqTable")});
        const SqlDialect d = SqlDialect::of(c.db.db());
        QCOMPARE(describe(d.columns(c.db.db(), "DownloadReqTable")),
                 describe(schemaColumns(DownloadReqTableIndex)));
        // The old rows are kept beside the new table, never dropped.
        QCOMPARE(c.db.hasTable("DownloadReqTable_Old"), withRows);
        // The kept copy still holds the serial inserted before the check.
        if (withRows)
            QCOMPARE(c.db.rows("SELECT \"CraneID\" FROM \"DownloadReqTable_Old\""),
                     QStringList{"1234"});
    }

    void firstFailedCreationEndsTheCheck_data() { addEngineRows(); }
    void firstFailedCreationEndsTheCheck()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Check c(engine, {2});
        // A view is no table, but its name is taken.
        QVERIFY(c.db.exec("CREATE VIEW \"DownloadReqTable\" AS SELECT 1 AS \"x\""));
        // The view makes creating DownloadReqTable fail.
        c.connect();
        const TableCheckResult r = AllTablesFound(c.dm);
        QVERIFY(!r.found);
        QCOMPARE(r.statusText, NotAllFound);
        QCOMPARE(c.dialogs.texts(),
                 QStringList{"Error while trying to create table :- DownloadReqTable"});
        // EquipmentTable was missing too, but it comes after the failed table, so the check ended
        // before making it.
        QVERIFY(!c.db.hasTable("EquipmentTable"));
    }

    void tableNamesCountAsWholeWords_data() { addEngineRows(); }
    void tableNamesCountAsWholeWords()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Check c(engine, {0, 1});
        // A table name matches only as a whole name. Both of these contain EventTable, yet
        // EventTable is still made.
        QVERIFY(c.db.exec("CREATE TABLE \"EventTable_Old\" (\"x\" INTEGER)"));
        QVERIFY(c.db.exec("CREATE TABLE \"MyEventTables\" (\"x\" INTEGER)"));
        c.connect();
        QVERIFY(AllTablesFound(c.dm).found);
        QCOMPARE(c.dialogs.texts(), QStringList{created("EventTable")});
    }

    void onlyTheStartOfALongTableListIsSearched()
    {
        Check c(QStringLiteral("sqlite"), {0, 1, 2});
        // Names sorting before the schema's push it beyond the searched 1000 characters;
        // the check then takes DownloadReqTable for missing and cannot create it.
        for (int i = 0; i < 40; ++i)
            QVERIFY(c.db.exec(QStringLiteral("CREATE TABLE \"Archive_of_older_imports_%1\" (x)")
                                  .arg(i, 2, 10, QLatin1Char('0'))));
        // Each name, such as Archive_of_older_imports_07, has 27 characters, so the 40 names alone
        // come to 1080, past the 1000 searched. All of them sort before DownloadReqTable.
        c.connect();
        QVERIFY(!AllTablesFound(c.dm).found);
        QCOMPARE(c.dialogs.texts(),
                 QStringList{"Error while trying to create table :- DownloadReqTable"});
    }

    // Without a connection the check fails quietly: it returns the status text but shows no
    // dialog.
    void noConnection()
    {
        ScriptedDialogs dialogs;
        TdmDataBase dm;
        const TableCheckResult r = AllTablesFound(dm);
        QVERIFY(!r.found);
        QCOMPARE(r.statusText, NotAllFound);
        QVERIFY(dialogs.texts().isEmpty());
    }

    void checkRunsOncePerConnection()
    {
        Check c(QStringLiteral("sqlite"), {0, 2});
        c.connect();
        QVERIFY(AllTablesFound(c.dm).found);
        // The table is dropped after the first check.
        QVERIFY(c.db.exec("DROP TABLE EquipmentTable"));
        // The second call still reports success and shows no new dialog, because the check's
        // result is kept for the connection.
        QVERIFY(AllTablesFound(c.dm).found);
        QCOMPARE(c.dialogs.texts().size(), 1);
        // runTableCheck runs the check regardless, so EquipmentTable is made and a second dialog
        // appears.
        QVERIFY(runTableCheck(c.dm).found);
        QCOMPARE(c.dialogs.texts().size(), 2);
        c.connect();
        // After reconnecting, tableCheck() reads false again.
        QVERIFY(!c.dm.tableCheck());
    }

    void startUpRepairsBeforeOpening_data() { addEngineRows(); }
    void startUpRepairsBeforeOpening()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        TestEnvironment env;
        Check c(engine, {1});
        // A server database is named by its connection path alone. A file database is found from a
        // folder plus a file name.
        if (c.db.isServer()) {
            Info.SetVariable(ivDATABASENAME, c.db.path());
        } else {
            Info.SetVariable(ivDATABASEPATH, c.db.folder());
            Info.SetVariable(ivDATABASENAME, QStringLiteral("GustrelDB.sqlite"));
        }
        // DataModuleCreate runs the check before activating the tables, so the two missing tables
        // are made and all three open.
        c.dm.DataModuleCreate();
        QCOMPARE(c.dialogs.texts(),
                 (QStringList{created("DownloadReqTable"), created("EventTable")}));
        QVERIFY(c.dm.L3EventTblOrig.active() && c.dm.L3DownLoadTbl.active() &&
                c.dm.L3EquipmentTbl.active());
        // The check already ran for this connection, so calling it again adds no dialog.
        QVERIFY(AllTablesFound(c.dm).found);
        QCOMPARE(c.dialogs.texts().size(), 2);
    }

    void switchingDatabaseFiles()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TestDatabase first(QStringLiteral("sqlite"));
        first.createSchema();
        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("Other.sqlite"));
        makeDatabaseWithRecord(other, 18);
        Info.SetVariable(ivDATABASEPATH, first.folder());
        Info.SetVariable(ivDATABASENAME, QStringLiteral("GustrelDB.sqlite"));
        TdmDataBase dm;
        dm.DataModuleCreate();
        // The switch returns 3 here, the same as the number of event records the next start finds
        // in the new file.
        QCOMPARE(SwitchDatabaseFile(dm, other), 3);
        // The folder is stored in native form with a trailing separator, and the file name is
        // stored separately.
        QCOMPARE(Info.ReturnVariable(ivDATABASEPATH).toString(),
                 QDir::toNativeSeparators(dir.path()) + QDir::separator());
        QCOMPARE(Info.ReturnVariable(ivDATABASENAME).toString(), QStringLiteral("Other.sqlite"));
        QVERIFY(dm.L3EventTblOrig.active() && dm.L3DownLoadTbl.active());
        // After the switch the event and download tables are open, but the unit register is not.
        QVERIFY(!dm.L3EquipmentTbl.active());
        QVERIFY(dialogs.texts().isEmpty());
        // The next start builds its path from the stored folder: doubled separator, same file.
        TdmDataBase next;
        next.DataModuleCreate();
        QCOMPARE(next.L3EventTblOrig.recordCount(), 3);
    }

    void switchingToAServer()
    {
        REQUIRE_ENGINE(QStringLiteral("postgresql"));
        TestEnvironment env;
        TestDatabase server(QStringLiteral("postgresql"));
        server.createSchema();
        Info.SetVariable(ivDATABASEPATH, QStringLiteral("/kept"));
        TdmDataBase dm;
        // Switching to a server returns 0 and stores the connection path as the database name,
        // leaving the folder setting untouched.
        QCOMPARE(SwitchDatabaseFile(dm, server.path()), 0);
        QCOMPARE(Info.ReturnVariable(ivDATABASENAME).toString(), server.path());
        QCOMPARE(Info.ReturnVariable(ivDATABASEPATH).toString(), QStringLiteral("/kept"));
    }

    void switchingToAnUnusableFileKeepsTheSettings()
    {
        TestEnvironment env;
        TestDatabase first(QStringLiteral("sqlite"));
        first.createSchema();
        Info.SetVariable(ivDATABASEPATH, first.folder());
        Info.SetVariable(ivDATABASENAME, QStringLiteral("GustrelDB.sqlite"));
        QTemporaryDir dir;
        const QString junk = dir.filePath(QStringLiteral("junk.sqlite"));
        {
            QFile f(junk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database at all, just some words in a file");
        }
        TdmDataBase dm;
        dm.DataModuleCreate();
        // Opening a file that is not a database raises EDatabaseError. The module is left
        // disconnected, and the stored folder and name keep their earlier values.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, SwitchDatabaseFile(dm, junk));
        QVERIFY(!dm.isConnected());
        QVERIFY(!dm.L3EventTblOrig.active());
        QCOMPARE(Info.ReturnVariable(ivDATABASEPATH).toString(), first.folder());
        QCOMPARE(Info.ReturnVariable(ivDATABASENAME).toString(),
                 QStringLiteral("GustrelDB.sqlite"));
    }

    void fieldCompletionOnExtraEventColumns_data() { addEngineRows(); }
    void fieldCompletionOnExtraEventColumns()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Check c(engine, {0, 1, 2});
        // A column the event table object does not declare.
        QVERIFY(c.db.exec("ALTER TABLE \"EventTable\" ADD COLUMN \"Comment\" VARCHAR(80)"));
        c.connect();
        c.dm.ActivateDataSourceEventTable();
        // Completion returns the added field names and keeps the table open. A second call finds
        // nothing new.
        QCOMPARE(AddAllFields(c.dm.L3EventTblOrig), QStringList{"Comment"});
        QVERIFY(c.dm.L3EventTblOrig.active());
        QCOMPARE(AddAllFields(c.dm.L3EventTblOrig), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TstTableCheck)
#include "tst_tablecheck.moc"
