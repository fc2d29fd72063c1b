/*
 * Tests DeleteRecordRange and its two steps, deleteEventRange and deleteOrphanedDownloads, on
 * every engine. Fixture fills a fresh database with four downloads and fixes the clock. Their
 * events straddle day boundaries; one event has no time and one download has no events. Each case
 * compares the returned value, the dialog texts and what remains in the events and downloads
 * tables, read back as text. Triggers that refuse deletes make the event step or the download step
 * fail on its own.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "database/RecordClearing.h"
#include "database/TdmDataBase.h"
#include "platform/Clock.h"

#include <QtTest>

namespace {

QDateTime at(const QString& text)
{
    // Returns an invalid QDateTime for empty or malformed text, which store() relies on to write a
    // null time.
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// A data module on a fresh database holding these downloads:
//   1 "1111": 2015-03-15 23:59:59, 2015-03-16 00:00:00, 12:30:00, 23:59:59, 2015-03-17 00:00:00
//   2 "2222": 2015-03-16 08:00:00
//   3 "3333": no event (a log file from which no record was stored)
//   4 "4444": one event without a time, and 2015-03-16 09:00:00
struct Fixture
{
    TestEnvironment env; // the error log's setting is read from a profile of the test's own
    TestDatabase db;
    // Declared after db, so it is destroyed first and its connection goes before the test database
    // is dropped.
    TdmDataBase dm;
    ScriptedDialogs dialogs;
    explicit Fixture(const QString& engine)
        : db(engine)
    {
        // Fixes the clock for the whole fixture; the destructor restores the default source so
        // later tests are unaffected.
        Clock::setSource([] { return at("2024-05-06 07:08:09"); });
        db.createSchema();
        dm.OpenDBConnection(db.path());
        store("1111", {"2015-03-15 23:59:59", "2015-03-16 00:00:00", "2015-03-16 12:30:00",
                       "2015-03-16 23:59:59", "2015-03-17 00:00:00"});
        store("2222", {"2015-03-16 08:00:00"});
        store("3333", {});
        store("4444", {"", "2015-03-16 09:00:00"});
    }
    ~Fixture() { Clock::setSource({}); }

    void store(const char* serial, const QStringList& times)
    {
        // Starts a new download; the events appended next belong to it until commit.
        dm.DownloadTableUpdateFileSerialNum(QString::fromLatin1(serial));
        for (const QString& t : times) {
            WindEvent e;
            e.code = 2;
            e.dateTime = at(t); // invalid, so stored as null, for an empty text
            dm.appendEventRows(e);
        }
        dm.commit();
    }

    QStringList downloads() const
    {
        return db.rows("SELECT \"CraneID\" FROM \"DownloadReqTable\" ORDER BY \"DownLoad\"");
    }
    // Sorted here: the engines put a null time at different ends.
    QStringList eventTimes() const
    {
        QStringList rows = db.rows("SELECT \"DownLoad\", \"DateTime\" FROM \"EventTable\"");
        // Plain string order, e.g. "4|2015-…" sorts before "4|NULL" because digits precede 'N'.
        rows.sort();
        return rows;
    }
    QStringList periods() const
    {
        return db.rows("SELECT \"CraneID\", \"FromDate\", \"ToDate\" FROM \"DownloadReqTable\" "
                       "ORDER BY \"DownLoad\"");
    }
};

// A trigger that makes every delete from table fail.
bool refuseDeletes(const TestDatabase& t, const QString& table)
{
    // SQLite accepts RAISE inside the trigger body. PostgreSQL needs a plpgsql function and a
    // row-level trigger that calls it.
    if (!t.isServer())
        return t.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON \"%1\" "
                                     "BEGIN SELECT RAISE(ABORT, 'refused by test'); END")
                          .arg(table));
    return t.exec("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                  "RAISE EXCEPTION 'refused by test'; END $$ LANGUAGE plpgsql") &&
           t.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON \"%1\" FOR EACH ROW "
                                 "EXECUTE FUNCTION refuse()")
                      .arg(table));
}

} // namespace

class TstRecordClearing : public QObject
{
    Q_OBJECT

private slots:
    void deleteRange_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("downloads");
        QTest::addColumn<qint64>("result");

        // All eight events in sorted order, used where nothing should be deleted.
        const QStringList all{"1|2015-03-15 23:59:59", "1|2015-03-16 00:00:00",
                              "1|2015-03-16 12:30:00", "1|2015-03-16 23:59:59",
                              "1|2015-03-17 00:00:00", "2|2015-03-16 08:00:00",
                              "4|2015-03-16 09:00:00", "4|NULL"};
        const QStringList allDownloads{"1111", "2222", "3333", "4444"};
        for (const QString& engine : TestDatabase::engines()) {
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(engine + ": " + name)) << engine;
            };
            // Exactly the events of that day, whatever their time; the downloads left
            // without events go, including the one that never had any.
            row("one day") << day("2015-03-16") << day("2015-03-16")
                           << QStringList{"5 Event Records Deleted!",
                                          "2 Downloads Records Deleted!"}
                           << QStringList{"1|2015-03-15 23:59:59", "1|2015-03-17 00:00:00",
                                          "4|NULL"}
                           << QStringList{"1111", "4444"} << qint64(3);
            // A range with no events shows only the events message, touches no download and
            // returns -1.
            row("inverted range") << day("2015-03-17") << day("2015-03-16")
                                  << QStringList{"0 Event Records Deleted!"} << all << allDownloads
                                  << qint64(-1);
            row("range without events")
                << day("2016-01-01") << day("2016-12-31") << QStringList{"0 Event Records Deleted!"}
                << all << allDownloads << qint64(-1);
            // An event without a time is never in a range.
            row("every day") << day("2000-01-01") << day("2030-12-31")
                             << QStringList{"7 Event Records Deleted!",
                                            "3 Downloads Records Deleted!"}
                             << QStringList{"4|NULL"} << QStringList{"4444"} << qint64(1);
        }
    }

    void deleteRange()
    {
        QFETCH(QString, engine);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, events);
        QFETCH(QStringList, downloads);
        QFETCH(qint64, result);
        REQUIRE_ENGINE(engine);
        Fixture f(engine);

        QCOMPARE(DeleteRecordRange(f.dm, first, last), result);
        QCOMPARE(f.dialogs.texts(), messages);
        for (const auto& shown : f.dialogs.shown())
            QCOMPARE(shown.kind, Dialogs::Kind::Information);
        QCOMPARE(f.eventTimes(), events);
        QCOMPARE(f.downloads(), downloads);
        QVERIFY(f.dm.L3EventTblOrig.active());
        QVERIFY(f.dm.L3DownLoadTbl.active());
        // The download table stays open and shows only the downloads left.
        QCOMPARE(f.dm.L3DownLoadTbl.recordCount(), qint64(downloads.size()));
    }

    void periodsFollowTheEventsLeft_data() { addEngineRows(); }
    void periodsFollowTheEventsLeft()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Fixture f(engine);
        // Deletes 4 events of 1111, 1 of 2222 and 1 of 4444, 6 in all. Each download's FromDate
        // and ToDate then follow its remaining events: 1111 keeps one event, so both dates are
        // equal, and the others become NULL.
        QCOMPARE(deleteEventRange(f.dm, day("2015-03-15"), day("2015-03-16")), qint64(6));
        QCOMPARE(f.periods(), (QStringList{"1111|2015-03-17 00:00:00|2015-03-17 00:00:00",
                                           "2222|NULL|NULL", "3333|NULL|NULL", "4444|NULL|NULL"}));
        // The downloads are left to the second statement.
        QCOMPARE(f.downloads().size(), 4);
        // Only 2222 and 3333 have no events left.
        QCOMPARE(deleteOrphanedDownloads(f.dm), qint64(2));
        QCOMPARE(f.downloads(), (QStringList{"1111", "4444"}));
    }

    void moreEventsThanSixteenBitsCount_data() { addEngineRows(); }
    void moreEventsThanSixteenBitsCount()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        TestEnvironment env;
        TestDatabase db(engine);
        ScriptedDialogs dialogs;
        db.createSchema();
        TdmDataBase dm;
        dm.OpenDBConnection(db.path());
        dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
        const QDateTime start = at("2015-03-16 00:00:00");
        // 65536 is one more than the largest 16-bit unsigned value, so a count held in 16 bits
        // would wrap to 0. Times cycle within the single day so every event is in range.
        constexpr int Count = 65536;
        for (int i = 0; i < Count; ++i) {
            WindEvent e;
            e.code = 2;
            e.dateTime = start.addSecs(i % 86400);
            dm.appendEventRows(e);
        }
        dm.commit();

        // Nothing remains afterwards, so the result is 0.
        QCOMPARE(DeleteRecordRange(dm, day("2015-03-16"), day("2015-03-16")), qint64(0));
        QCOMPARE(dialogs.texts(),
                 (QStringList{"65536 Event Records Deleted!", "1 Downloads Records Deleted!"}));
        QCOMPARE(db.scalar("SELECT count(*) FROM \"DownloadReqTable\"").toInt(), 0);
    }

    void failedEventDeletionChangesNothing_data() { addEngineRows(); }
    void failedEventDeletionChangesNothing()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Fixture f(engine);
        QVERIFY(refuseDeletes(f.db, "EventTable"));
        const QStringList before = f.eventTimes();
        // The refused delete is rolled back as a whole: no event goes, no download step runs and
        // the result is -1.
        QCOMPARE(DeleteRecordRange(f.dm, day("2015-03-16"), day("2015-03-16")), qint64(-1));
        QCOMPARE(f.dialogs.texts(), QStringList{"Error Deleting Event Records!"});
        QCOMPARE(f.eventTimes(), before);
        QCOMPARE(f.downloads().size(), 4);
        // The connection is still usable afterwards.
        QCOMPARE(f.dm.L3EventTblOrig.recordCount(), qint64(before.size()));
    }

    void failedDownloadDeletionKeepsTheDeletedEventsGone_data() { addEngineRows(); }
    void failedDownloadDeletionKeepsTheDeletedEventsGone()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Fixture f(engine);
        QVERIFY(refuseDeletes(f.db, "DownloadReqTable"));
        // Event deletion stays committed even though the download step fails: 3 events remain,
        // which is also the result, and all 4 downloads are kept.
        QCOMPARE(DeleteRecordRange(f.dm, day("2015-03-16"), day("2015-03-16")), qint64(3));
        QCOMPARE(f.dialogs.texts(),
                 (QStringList{"5 Event Records Deleted!", "Error Deleting Download Records!"}));
        QCOMPARE(f.eventTimes().size(), 3);
        QCOMPARE(f.downloads().size(), 4);
        QVERIFY(f.dm.L3DownLoadTbl.active());
    }

    void withoutConnection()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TdmDataBase dm;
        // A module that was never connected reports the event error and returns -1.
        QCOMPARE(DeleteRecordRange(dm, day("2015-03-16"), day("2015-03-16")), qint64(-1));
        QCOMPARE(dialogs.texts(), QStringList{"Error Deleting Event Records!"});
    }
};

QTEST_GUILESS_MAIN(TstRecordClearing)
#include "tst_recordclearing.moc"
