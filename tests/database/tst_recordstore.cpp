/*
 * Tests how TdmDataBase stores downloads and wind events, once for each engine from
 * TestDatabase::engines(); REQUIRE_ENGINE skips an engine that is not available. Each test builds
 * a Store, which creates the schema in a fresh database, opens the data module on it and fixes
 * Clock to one instant, so a download's DateTime can be predicted. The usual order is
 * DownloadTableUpdateFileSerialNum to start a download row, appendEventRows for each record, then
 * commit. Results are read back through TestDatabase's own connection as pipe-joined rows, with
 * NULL for a missing value. Further tests cover refused inserts, serials that look like SQL,
 * over-long serials, an unconnected module, a reopened connection and recomputed periods.
 */
#include "Errors.h"
#include "TestDatabase.h"
#include "database/TdmDataBase.h"
#include "platform/Clock.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Lists the event columns in a fixed order, so each stored event compares as one string
// "DownLoad|DateTime|ErrorStr|ErrorCode|EngUnits|SetLimit|PeakSpeed".
const QString EventColumns = QStringLiteral(
    "SELECT \"DownLoad\", \"DateTime\", \"ErrorStr\", \"ErrorCode\", \"EngUnits\", \"SetLimit\", "
    "\"PeakSpeed\" FROM \"EventTable\"");
// Sorting by DownLoad makes several downloads compare in the order they were numbered.
const QString DownloadColumns =
    QStringLiteral("SELECT \"DownLoad\", \"CraneID\", \"DateTime\", \"FromDate\", \"ToDate\" FROM "
                   "\"DownloadReqTable\" ORDER BY \"DownLoad\"");

// Only the "yyyy-MM-dd HH:mm:ss" form parses; any other text gives an invalid QDateTime.
QDateTime at(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The units default of 1 is what appears as EngUnits 1 in the expected rows. The narrowing casts
// keep code 255 and limit 65535 exact, since they are the largest quint8 and quint16 values.
WindEvent record(int code, const char* time, int setLimit = 0, int intermLimit = 0, int units = 1)
{
    WindEvent e;
    e.code = quint8(code);
    e.dateTime = at(time);
    e.setLimit = quint16(setLimit);
    e.intermLimit = quint16(intermLimit);
    e.loadUnit = quint8(units);
    return e;
}

// A data module connected to a fresh database holding the three empty tables.
struct Store
{
    // Declared before dm, so the database and schema exist before dm opens them, and dm is
    // destroyed first.
    TestDatabase db;
    TdmDataBase dm;
    explicit Store(const QString& engine)
        : db(engine)
    {
        db.createSchema();
        dm.OpenDBConnection(db.path());
        // Pins the import time, so every download row's DateTime is 2024-05-06 07:08:09 in the
        // expectations.
        Clock::setSource([] { return at("2024-05-06 07:08:09"); });
    }
    // Clears the fixed source set in the constructor, so later tests do not inherit it.
    ~Store() { Clock::setSource({}); }
};

// A trigger that refuses every event row whose SetLimit is 999.
bool installRefusal(const TestDatabase& t)
{
    // SQLite can raise from the trigger body itself, while PostgreSQL needs a plpgsql function and
    // then a row trigger calling it. With && the trigger is not created if the function fails, and
    // false is returned.
    if (!t.isServer())
        return t.exec("CREATE TRIGGER refuse BEFORE INSERT ON EventTable WHEN NEW.SetLimit = 999 "
                      "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    return t.exec("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                  "IF NEW.\"SetLimit\" = 999 THEN RAISE EXCEPTION 'refused by test'; END IF; "
                  "RETURN NEW; END $$ LANGUAGE plpgsql") &&
           t.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"EventTable\" FOR EACH ROW "
                  "EXECUTE FUNCTION refuse()");
}

} // namespace

class TstRecordStore : public QObject
{
    Q_OBJECT

private slots:
    void downloadRow_data() { addEngineRows(); }
    void downloadRow()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Store s(engine);
        // With no appendEventRows, the download row gets no FromDate or ToDate.
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
        s.dm.commit();
        // The time of the import, nothing from the log; no events, so no period.
        QCOMPARE(s.db.rows(DownloadColumns), QStringList{"1|1234|2024-05-06 07:08:09|NULL|NULL"});
        // After commit L3DownLoadTbl reads back the new row with the same values as the stored
        // one.
        QCOMPARE(s.dm.L3DownLoadTbl.fieldByName("DownLoad").toInt(), 1);
        QCOMPARE(s.dm.L3DownLoadTbl.fieldByName("CraneID").toString(), QStringLiteral("1234"));
        QCOMPARE(s.dm.L3DownLoadTbl.fieldByName("DateTime").toDateTime(),
                 at("2024-05-06 07:08:09"));
    }

    void eventRows_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("setLimit");
        QTest::addColumn<int>("intermLimit");
        QTest::addColumn<QStringList>("rows");
        // Every expected row starts with download 1 and the record's time.
        const QString t = QStringLiteral("1|2015-03-16 14:45:30|");
        for (const QString& e : TestDatabase::engines()) {
            // Names each case "<engine> <name>" and supplies the engine, leaving code, setLimit,
            // intermLimit and rows to the caller.
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", qPrintable(e), name) << e;
            };
            row("over upper limit")
                << 4 << 25 << 0 << QStringList{t + "Over Upper Limit|4|1|25|NULL"};
            // The given limit of 25 is not kept for code 9: SetLimit is stored as -1.
            row("plain record, no limit")
                << 9 << 25 << 0 << QStringList{t + "Anemometer Low Battery|9|1|-1|NULL"};
            // For code 6 the limit goes into PeakSpeed and SetLimit becomes -1.
            row("peak speed") << 6 << 31 << 0 << QStringList{t + "Peak Speed|6|1|-1|31"};
            // Code 18 expands into rows with codes 18, 16 and 17 in that order. The first two
            // carry setLimit 40 and the third carries intermLimit 12.
            row("units change gives three rows")
                << 18 << 40 << 12
                << QStringList{t + "Units of Measure Changed|18|1|40|NULL",
                               t + "UpperLimit Changed|16|1|40|NULL",
                               t + "Intermediate Limit Changed|17|1|12|NULL"};
            // A code above 18 gets a NULL ErrorStr but keeps its SetLimit.
            row("code above 18 has no text") << 19 << 7 << 0 << QStringList{t + "NULL|19|1|7|NULL"};
            row("code 255") << 255 << 65535 << 0 << QStringList{t + "NULL|255|1|65535|NULL"};
            row("longest text stored whole")
                << 12 << 0 << 0 << QStringList{t + "Powerup / Anemometer ReConnected|12|1|-1|NULL"};
            // ErrorCode is a VARCHAR column, so the test also compares it with the code's decimal
            // text.
            row("code 7 as the text 7")
                << 7 << 0 << 0 << QStringList{t + "Relay Board Not Connected|7|1|-1|NULL"};
        }
    }

    void eventRows()
    {
        QFETCH(QString, engine);
        QFETCH(int, code);
        QFETCH(int, setLimit);
        QFETCH(int, intermLimit);
        QFETCH(QStringList, rows);
        REQUIRE_ENGINE(engine);
        Store s(engine);
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
        const WindEvent e = record(code, "2015-03-16 14:45:30", setLimit, intermLimit);
        s.dm.appendEventRows(e);
        // appendEventRows sets DateTime_Stamp to the record's time, before any commit.
        QCOMPARE(s.dm.DateTime_Stamp, e.dateTime);
        s.dm.commit();
        QCOMPARE(s.db.rows(EventColumns), rows);
        QCOMPARE(s.db.scalar("SELECT \"ErrorCode\" FROM \"EventTable\"").toString(),
                 QString::number(code));
    }

    // Only SQLite is tested here. Dates stored as "yyyy-MM-dd HH:mm:ss" text sort as strings in
    // time order.
    void sqliteStoresDatesAsSortableText()
    {
        Store s(QStringLiteral("sqlite"));
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
        s.dm.appendEventRows(record(4, "2015-03-16 14:45:30", 25));
        s.dm.commit();
        // typeof checks that the storage class is text rather than a number.
        QCOMPARE(s.db.rows("SELECT typeof(DateTime), DateTime FROM EventTable"),
                 QStringList{"text|2015-03-16 14:45:30"});
        // With a single event, FromDate and ToDate are both that event's time.
        QCOMPARE(
            s.db.rows("SELECT typeof(DateTime), DateTime, FromDate, ToDate FROM DownloadReqTable"),
            QStringList{"text|2024-05-06 07:08:09|2015-03-16 14:45:30|2015-03-16 14:45:30"});
    }

    void eachFileUnderItsOwnDownload_data() { addEngineRows(); }
    // The events are appended out of time order (16th, 18th, 17th). The period runs from the
    // earliest to the latest event, not from the first to the last appended. Download 2's single
    // event gives equal From and To dates.
    void eachFileUnderItsOwnDownload()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Store s(engine);
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1111"));
        s.dm.appendEventRows(record(4, "2015-03-16 14:45:30", 25));
        s.dm.appendEventRows(record(9, "2015-03-18 08:00:00"));
        s.dm.appendEventRows(record(5, "2015-03-17 10:00:00", 20));
        s.dm.commit();
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("2222"));
        s.dm.appendEventRows(record(6, "2016-01-01 00:00:00", 30));
        s.dm.commit();
        // A file from which nothing was stored keeps its download row, without a period.
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("3333"));
        s.dm.commit();
        QCOMPARE(s.db.rows(DownloadColumns),
                 (QStringList{"1|1111|2024-05-06 07:08:09|2015-03-16 14:45:30|2015-03-18 08:00:00",
                              "2|2222|2024-05-06 07:08:09|2016-01-01 00:00:00|2016-01-01 00:00:00",
                              "3|3333|2024-05-06 07:08:09|NULL|NULL"}));
        // Events are counted per download: three under download 1 and one under download 2.
        // Download 3 has no events, so it has no group.
        QCOMPARE(s.db.rows("SELECT \"DownLoad\", count(*) FROM \"EventTable\" GROUP BY "
                           "\"DownLoad\" ORDER BY \"DownLoad\""),
                 (QStringList{"1|3", "2|1"}));
    }

    void oneTransactionPerFile_data() { addEngineRows(); }
    void oneTransactionPerFile()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Store s(engine);
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
        for (int i = 0; i < 3; ++i)
            s.dm.appendEventRows(record(4, "2015-03-16 14:45:30", i));
        // Another connection sees the download row at once, the events only after commit.
        QCOMPARE(s.db.scalar("SELECT count(*) FROM \"DownloadReqTable\"").toInt(), 1);
        QCOMPARE(s.db.scalar("SELECT count(*) FROM \"EventTable\"").toInt(), 0);
        s.dm.commit();
        QCOMPARE(s.db.scalar("SELECT count(*) FROM \"EventTable\"").toInt(), 3);
        // The module's own event dataset also holds all three rows after commit.
        QCOMPARE(s.dm.L3EventTblOrig.recordCount(), 3);
    }

    // With setLimit 999 the first row of the code 18 record (code 18, carrying SetLimit) is
    // refused. With intermLimit 999 the third row (code 17, carrying the intermediate limit) is
    // refused, after its 18 and 16 rows were written.
    void errorKeepsWhatWasWrittenBefore_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("setLimit");
        QTest::addColumn<int>("intermLimit");
        QTest::addColumn<QStringList>("codesKept");
        for (const QString& e : TestDatabase::engines()) {
            QTest::addRow("%s first row refused", qPrintable(e))
                << e << 999 << 5 << QStringList{"4", "4", "4"};
            // Rows of the failing record written before the refused one stay as well.
            QTest::addRow("%s third row refused", qPrintable(e))
                << e << 5 << 999 << QStringList{"4", "4", "4", "18", "16"};
        }
    }

    // Three code 4 events at 10:00, 09:00 and 11:00 are written before a code 18 record meets the
    // refusing trigger.
    void errorKeepsWhatWasWrittenBefore()
    {
        QFETCH(QString, engine);
        QFETCH(int, setLimit);
        QFETCH(int, intermLimit);
        QFETCH(QStringList, codesKept);
        REQUIRE_ENGINE(engine);
        Store s(engine);
        QVERIFY(installRefusal(s.db));
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
        s.dm.appendEventRows(record(4, "2015-03-16 10:00:00", 1));
        s.dm.appendEventRows(record(4, "2015-03-16 09:00:00", 2));
        s.dm.appendEventRows(record(4, "2015-03-16 11:00:00", 3));
        try {
            s.dm.appendEventRows(record(18, "2015-03-16 12:00:00", setLimit, intermLimit));
            // Reached only if the refused insert threw nothing.
            QFAIL("the refused row raised nothing");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("refused by test")),
                     qPrintable(e.message()));
        }
        // Committed before the error went on: visible to others without the importer's commit.
        QCOMPARE(s.db.rows("SELECT \"ErrorCode\" FROM \"EventTable\""), codesKept);
        // If rows of the failing record were kept, ToDate moves to its 12:00. Otherwise it stays
        // at 11:00, the latest of the first three. FromDate is 09:00 in both cases.
        const QString lastKept =
            codesKept.size() > 3 ? "2015-03-16 12:00:00" : "2015-03-16 11:00:00";
        QCOMPARE(s.db.rows("SELECT \"FromDate\", \"ToDate\" FROM \"DownloadReqTable\""),
                 QStringList{"2015-03-16 09:00:00|" + lastKept});
        // Commit after the error must still work, and the next file must be numbered 2.
        s.dm.commit();
        // The next file is stored normally.
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("5678"));
        s.dm.appendEventRows(record(9, "2015-03-20 10:00:00"));
        s.dm.commit();
        QCOMPARE(s.db.scalar("SELECT count(*) FROM \"EventTable\" WHERE \"DownLoad\" = 2").toInt(),
                 1);
    }

    // Each serial holds quotes or SQL text and must be stored and found unchanged.
    void serialNumberIsPlainText_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("serial");
        for (const QString& e : TestDatabase::engines()) {
            QTest::addRow("%s double quote", qPrintable(e)) << e << "12\"4";
            QTest::addRow("%s single quote", qPrintable(e)) << e << "O'Br";
            QTest::addRow("%s statement", qPrintable(e))
                << e << "1\"; DROP TABLE \"EventTable\";--";
            QTest::addRow("%s quoted injection", qPrintable(e)) << e << "x' OR '1'='1";
        }
    }

    void serialNumberIsPlainText()
    {
        QFETCH(QString, engine);
        QFETCH(QString, serial);
        REQUIRE_ENGINE(engine);
        Store s(engine);
        // A first download makes the tested serial download 2, which the queries below select.
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("0000"));
        s.dm.DownloadTableUpdateFileSerialNum(serial);
        s.dm.commit();
        QCOMPARE(s.db.scalar("SELECT \"CraneID\" FROM \"DownloadReqTable\" WHERE \"DownLoad\" = 2")
                     .toString(),
                 serial);
        // locate searches from the first row and should land on download 2.
        s.dm.L3DownLoadTbl.first();
        QVERIFY(s.dm.L3DownLoadTbl.locate("CraneID", serial));
        QCOMPARE(s.dm.L3DownLoadTbl.fieldByName("DownLoad").toInt(), 2);
        // The DROP TABLE text must not have run as a statement.
        QVERIFY(s.db.hasTable("EventTable"));
    }

    void serialLongerThanTheColumnIsRefused_data() { addEngineRows(); }
    // CraneID is VARCHAR(30): 30 characters are accepted and 31 throw EDatabaseError.
    void serialLongerThanTheColumnIsRefused()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Store s(engine);
        s.dm.DownloadTableUpdateFileSerialNum(QString(30, QLatin1Char('x')));
        QVERIFY_THROWS_EXCEPTION(
            EDatabaseError, s.dm.DownloadTableUpdateFileSerialNum(QString(31, QLatin1Char('x'))));
        // Only the 30-character row is stored.
        QCOMPARE(s.db.scalar("SELECT count(*) FROM \"DownloadReqTable\"").toInt(), 1);
        // After the refused insert the dataset is back in Browse, not left in an insert state.
        QCOMPARE(s.dm.L3DownLoadTbl.state(), TDataSet::State::Browse);
    }

    void notConnected()
    {
        // Without OpenDBConnection both writes throw EDatabaseError, while commit is expected to
        // return without throwing.
        TdmDataBase dm;
        QVERIFY(!dm.isConnected());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, dm.DownloadTableUpdateFileSerialNum("1234"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                                 dm.appendEventRows(record(4, "2015-03-16 14:45:30")));
        dm.commit();
    }

    void updateHookRunsForEveryRecord_data() { addEngineRows(); }
    // eventTableUpdating is expected once for each appendEventRows call. The code 18 record adds
    // three rows but still counts as one signal, so two calls give two signals.
    void updateHookRunsForEveryRecord()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Store s(engine);
        QSignalSpy spy(&s.dm, &TdmDataBase::eventTableUpdating);
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
        // The event table is closed first, so the checks below show that the hook reopens it and
        // enables EventDS.
        s.dm.L3EventTblOrig.close();
        s.dm.appendEventRows(record(18, "2015-03-16 14:45:30", 4, 5));
        // The hook opens the event table again.
        QVERIFY(s.dm.L3EventTblOrig.active());
        QVERIFY(s.dm.EventDS.enabled());
        s.dm.appendEventRows(record(9, "2015-03-16 14:45:31"));
        QCOMPARE(spy.count(), 2);
        s.dm.commit();
    }

    void periodsFollowDeletedEvents_data() { addEngineRows(); }
    // Download 1 holds events on the 16th and 17th, and download 2 one on the 18th. Deleting from
    // the 17th on leaves only the 16th. updateDownloadPeriods then gives download 1 16th to 16th,
    // and download 2, with no events left, NULL dates.
    void periodsFollowDeletedEvents()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Store s(engine);
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1111"));
        s.dm.appendEventRows(record(4, "2015-03-16 10:00:00", 1));
        s.dm.appendEventRows(record(4, "2015-03-17 10:00:00", 1));
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("2222"));
        s.dm.appendEventRows(record(4, "2015-03-18 10:00:00", 1));
        s.dm.commit();
        // The cut-off date is bound to the ? placeholder rather than written into the SQL.
        QVERIFY(s.db.exec("DELETE FROM \"EventTable\" WHERE \"DateTime\" >= ?",
                          {"2015-03-17 00:00:00"}));
        s.dm.updateDownloadPeriods();
        QCOMPARE(s.db.rows("SELECT \"FromDate\", \"ToDate\" FROM \"DownloadReqTable\" ORDER BY "
                           "\"DownLoad\""),
                 (QStringList{"2015-03-16 10:00:00|2015-03-16 10:00:00", "NULL|NULL"}));
    }

    void importWhileTheEventTableIsBrowsed_data() { addEngineRows(); }
    void importWhileTheEventTableIsBrowsed()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Store s(engine);
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1111"));
        // SetLimit runs 0 to 599, so the first row read back has SetLimit 0.
        for (int i = 0; i < 600; ++i)
            s.dm.appendEventRows(record(4, "2015-03-16 10:00:00", i));
        s.dm.commit();
        // A grid reading the first rows keeps its statement open on the same connection.
        s.dm.L3EventTblOrig.first();
        QCOMPARE(s.dm.L3EventTblOrig.fieldByName("SetLimit").toInt(), 0);
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("2222"));
        s.dm.appendEventRows(record(4, "2015-03-17 10:00:00", 1));
        // The commit must succeed while the open read on the same connection holds unread rows.
        s.dm.commit();
        QCOMPARE(s.db.scalar("SELECT count(*) FROM \"EventTable\"").toInt(), 601);
        s.dm.L3EventTblOrig.last();
        // The full 601 rows are reachable, with the last at recNo 600.
        QCOMPARE(s.dm.L3EventTblOrig.recNo(), 600);
    }

    void pendingRowsSurviveASwitch_data() { addEngineRows(); }
    void pendingRowsSurviveASwitch()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Store s(engine);
        s.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
        s.dm.appendEventRows(record(4, "2015-03-16 10:00:00", 1));
        // Reopening with an uncommitted event must not lose it: another connection counts 1 right
        // after.
        s.dm.OpenDBConnection(s.db.path());
        QCOMPARE(s.db.scalar("SELECT count(*) FROM \"EventTable\"").toInt(), 1);
        {
            // Destroyed at the end of this block without commit, its event is still expected to be
            // stored, giving a count of 2.
            TdmDataBase second;
            second.OpenDBConnection(s.db.path());
            second.DownloadTableUpdateFileSerialNum(QStringLiteral("5678"));
            second.appendEventRows(record(4, "2015-03-16 11:00:00", 1));
        }
        QCOMPARE(s.db.scalar("SELECT count(*) FROM \"EventTable\"").toInt(), 2);
    }
};

// Runs the slots without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TstRecordStore)
#include "tst_recordstore.moc"
