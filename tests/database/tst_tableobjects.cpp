/*
 * Tests the table and query objects of the data module on each engine. It covers cursor movement
 * with bof and eof, locate, empty tables, errors raised on misuse, date values, editing the unit
 * register, adding undeclared fields, the grid model, and parameterised queries with whole-day
 * date ranges. The Fixture opens a fresh database with the full schema and by default adds three
 * downloads for serials 1111, 2222 and 3333, numbered 1 to 3 in the DownLoad column. The tests
 * drive the module's TTable and TQuery members directly and check results through the objects or
 * through plain SQL.
 */
#include "Errors.h"
#include "TestDatabase.h"
#include "database/TdmDataBase.h"
#include "platform/Clock.h"

#include <QtTest>

namespace {

// A data module on a fresh database with three downloads (1111, 2222, 3333).
struct Fixture
{
    TestDatabase db;
    TdmDataBase dm;
    explicit Fixture(const QString& engine, bool downloads = true)
        : db(engine)
    {
        db.createSchema();
        dm.OpenDBConnection(db.path());
        if (downloads)
            for (const char* serial : {"1111", "2222", "3333"})
                dm.DownloadTableUpdateFileSerialNum(QString::fromLatin1(serial));
    }
};

// Download number of the current row. Row n of the fixture holds download n.
int current(TTable& t)
{
    return t.fieldByName(QStringLiteral("DownLoad")).toInt();
}

} // namespace

class TstTableObjects : public QObject
{
    Q_OBJECT

private slots:
    void cursorMoves_data() { addEngineRows(); }
    void cursorMoves()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Fixture f(engine);
        TTable& t = f.dm.L3DownLoadTbl;
        QCOMPARE(t.recordCount(), 3);
        // first sets bof. eof stays false until next moves past the last row, and the cursor then
        // stays on the last record.
        t.first();
        QVERIFY(t.bof() && !t.eof());
        QCOMPARE(current(t), 1);
        t.next();
        t.next();
        QCOMPARE(current(t), 3);
        QVERIFY(!t.eof());
        t.next();
        QVERIFY(t.eof());
        QCOMPARE(current(t), 3);
        t.prior();
        QCOMPARE(current(t), 2);
        // prior on the first row sets bof and stays on row 1.
        t.first();
        t.prior();
        QVERIFY(t.bof());
        QCOMPARE(current(t), 1);
        // Unlike next, last sets eof at once. recNo counts from 0, so the third row is 2.
        t.last();
        QVERIFY(t.eof());
        QCOMPARE(current(t), 3);
        QCOMPARE(t.recNo(), 2);
    }

    void locate_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("found");
        for (const QString& e : TestDatabase::engines()) {
            QTest::addRow("%s by text", qPrintable(e)) << e << "CraneID" << QVariant("2222") << 2;
            QTest::addRow("%s by number", qPrintable(e)) << e << "DownLoad" << QVariant(3) << 3;
            QTest::addRow("%s by number as text", qPrintable(e))
                << e << "DownLoad" << QVariant("3") << 3;
            QTest::addRow("%s no partial match", qPrintable(e))
                << e << "CraneID" << QVariant("22") << 0;
            QTest::addRow("%s field name in any case", qPrintable(e))
                << e << "craneid" << QVariant("1111") << 1;
        }
    }

    void locate()
    {
        QFETCH(QString, engine);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(int, found);
        REQUIRE_ENGINE(engine);
        Fixture f(engine);
        TTable& t = f.dm.L3DownLoadTbl;
        // Starting at the last row shows that a failed locate leaves the cursor there. Matching is
        // exact, a number given as text still finds the numeric DownLoad, and field names match in
        // any case. For example, serial 2222 is download 2.
        t.last();
        QCOMPARE(t.locate(field, value), found != 0);
        // Not found: the current row stays.
        QCOMPARE(current(t), found ? found : 3);
    }

    void emptyTable_data() { addEngineRows(); }
    void emptyTable()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Fixture f(engine, false);
        TTable& t = f.dm.L3DownLoadTbl;
        t.open();
        // An open empty table has both bof and eof set, recNo -1 and null field values, and locate
        // finds nothing.
        QVERIFY(t.bof() && t.eof());
        QCOMPARE(t.recNo(), -1);
        QVERIFY(t.fieldByName("CraneID").isNull());
        QVERIFY(t.isEmpty());
        t.last();
        QVERIFY(t.eof());
        QVERIFY(!t.locate("CraneID", "1111"));
    }

    void misuseRaises()
    {
        Fixture f(QStringLiteral("sqlite"));
        TTable& t = f.dm.L3EventTblOrig;
        // A closed table raises EDatabaseError on counting, moving and reading.
        t.close();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.recordCount());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.first());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.fieldByName("DownLoad"));
        f.dm.L3DownLoadTbl.first();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, f.dm.L3DownLoadTbl.fieldByName("NoSuchField"));
        // Setting a field while only browsing raises.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, f.dm.L3DownLoadTbl.setFieldValue("CraneID", "x"));
        f.dm.L3DownLoadTbl.append();
        // DownLoad cannot be set even while appending.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, f.dm.L3DownLoadTbl.setFieldValue("DownLoad", 9));
        // Drops the pending append.
        f.dm.L3DownLoadTbl.cancel();
    }

    void datesComeBackAsDates_data() { addEngineRows(); }
    void datesComeBackAsDates()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Fixture f(engine, false);
        // The clock source is fixed so the download's stamp is known, then reset with an empty
        // source before the event is added.
        Clock::setSource([] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); });
        f.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
        Clock::setSource({});
        WindEvent e;
        e.code = 4;
        e.dateTime = QDateTime(QDate(2015, 3, 16), QTime(14, 45, 30));
        f.dm.appendEventRows(e);
        f.dm.commit();
        const QVariant stamp = f.dm.L3DownLoadTbl.fieldByName("DateTime");
        // The stamp comes back as a QDateTime, not as text.
        QCOMPARE(stamp.metaType().id(), QMetaType::QDateTime);
        QCOMPARE(stamp.toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        // The download's FromDate is the event's time.
        QCOMPARE(f.dm.L3DownLoadTbl.fieldByName("FromDate").toDateTime(), e.dateTime);
        f.dm.L3EventTblOrig.first();
        QCOMPARE(f.dm.L3EventTblOrig.fieldByName("DateTime").toDateTime(), e.dateTime);
        // The test expects no peak speed to be stored for code 4.
        QVERIFY(f.dm.L3EventTblOrig.fieldByName("PeakSpeed").isNull());
    }

    void unitRegisterEdits_data() { addEngineRows(); }
    void unitRegisterEdits()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Fixture f(engine, false);
        TTable& t = f.dm.L3EquipmentTbl;
        t.open();
        for (const char* serial : {"1111", "2222"}) {
            t.append();
            // Each appended serial can be read right after post.
            t.setFieldValue("SerialNumber", QString::fromLatin1(serial));
            t.post();
            QCOMPARE(t.fieldByName("SerialNumber").toString(), QString::fromLatin1(serial));
        }
        QVERIFY(t.locate("SerialNumber", "1111"));
        t.edit();
        // Double quotes, a semicolon and an apostrophe must come back unchanged.
        t.setFieldValue("Description", QStringLiteral("Tower crane \"North\"; it's tall"));
        QCOMPARE(t.fieldByName("Description").toString(),
                 QStringLiteral("Tower crane \"North\"; it's tall"));
        // Moving on stores the change first.
        t.next();
        QCOMPARE(t.state(), TDataSet::State::Browse);
        // The description of 2222 was never set, so it reads NULL.
        QCOMPARE(f.db.rows("SELECT \"SerialNumber\", \"Description\" FROM \"EquipmentTable\" "
                           "ORDER BY \"SerialNumber\""),
                 (QStringList{"1111|Tower crane \"North\"; it's tall", "2222|NULL"}));
        QVERIFY(t.locate("SerialNumber", "2222"));
        // After the delete, the cursor rests on the remaining unit, 1111.
        t.deleteRecord();
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.fieldByName("SerialNumber").toString(), QStringLiteral("1111"));
        t.append();
        // Sixteen characters exceed the 15 the column holds, so post raises and the table stays in
        // Insert until cancel drops the row.
        t.setFieldValue("SerialNumber", QString(16, 'x'));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.post());
        QCOMPARE(t.state(), TDataSet::State::Insert);
        t.cancel();
        QCOMPARE(t.recordCount(), 1);
    }

    void fieldCompletion_data() { addEngineRows(); }
    void fieldCompletion()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Fixture f(engine, false);
        QVERIFY(f.db.exec("INSERT INTO \"EquipmentTable\" (\"SerialNumber\", \"PlantNum\") "
                          "VALUES ('1111', 'P-7')"));
        TTable& t = f.dm.L3EquipmentTbl;
        t.open();
        t.first();
        // PlantNum exists in the table but is not a declared field until completion adds it.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t.fieldByName("PlantNum"));
        QCOMPARE(t.addAllFields(), (QStringList{"PlantNum", "RegNum", "Features", "PhoneNum"}));
        QVERIFY(t.active());
        t.first();
        QCOMPARE(t.fieldByName("PlantNum").toString(), QStringLiteral("P-7"));
        // The added fields follow the declared ones, in the table's column order.
        QCOMPARE(t.fieldNames(), (QStringList{"SerialNumber", "Description", "PlantNum", "RegNum",
                                              "Features", "PhoneNum"}));
        // A second run adds nothing and leaves the table as it was.
        QVERIFY(t.addAllFields().isEmpty());
        QVERIFY(t.active());
    }

    void gridModelFollowsOpenAndClose_data() { addEngineRows(); }
    void gridModelFollowsOpenAndClose()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Fixture f(engine);
        TTable& t = f.dm.L3DownLoadTbl;
        // The model pointer survives close and open. It shows no rows while the table is closed
        // and follows rows appended through the module.
        QAbstractItemModel* grid = t.model();
        QCOMPARE(grid->rowCount(), 3);
        t.close();
        QCOMPARE(grid->rowCount(), 0);
        t.open();
        QCOMPARE(t.model(), grid);
        QCOMPARE(grid->rowCount(), 3);
        f.dm.DownloadTableUpdateFileSerialNum(QStringLiteral("4444"));
        QCOMPARE(grid->rowCount(), 4);
    }

    void queries_data() { addEngineRows(); }
    void queries()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Fixture f(engine, false);
        TQuery& q = f.dm.L3EquipmentQuery;
        q.setSqlText(
            "INSERT INTO \"EquipmentTable\" (\"SerialNumber\", \"Description\") VALUES (?, ?)");
        // A serial containing a double quote is passed as a bound value.
        q.addBindValue("12\"4");
        q.addBindValue("quoted");
        // execSQL returns the number of affected rows: 1 for one insert.
        QCOMPARE(q.execSQL(), 1);
        q.setSqlText("SELECT * FROM \"EquipmentTable\" WHERE \"SerialNumber\" = ?");
        q.addBindValue("12\"4");
        q.open();
        QCOMPARE(q.fieldNames(), (QStringList{"SerialNumber", "Description", "PlantNum", "RegNum",
                                              "Features", "PhoneNum"}));
        QCOMPARE(q.fieldByName("Description").toString(), QStringLiteral("quoted"));
        QCOMPARE(q.recordCount(), 1);
        q.setSqlText("SELECT * FROM \"NoSuchTable\"");
        // A failing open raises and leaves the query inactive.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.open());
        QVERIFY(!q.active());
    }

    void wholeDayRanges_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QStringList>("times");
        for (const QString& e : TestDatabase::engines()) {
            QTest::addRow("%s one day", qPrintable(e))
                << e << QDate(2015, 3, 16) << QDate(2015, 3, 16)
                << QStringList{"2015-03-16 00:00:00", "2015-03-16 23:59:59"};
            QTest::addRow("%s two days", qPrintable(e))
                << e << QDate(2015, 3, 15) << QDate(2015, 3, 16)
                << QStringList{"2015-03-15 23:59:59", "2015-03-16 00:00:00", "2015-03-16 23:59:59"};
            QTest::addRow("%s first day after last", qPrintable(e))
                << e << QDate(2015, 3, 17) << QDate(2015, 3, 16) << QStringList{};
        }
    }

    void wholeDayRanges()
    {
        QFETCH(QString, engine);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QStringList, times);
        REQUIRE_ENGINE(engine);
        Fixture f(engine, false);
        // The four timestamps sit at the edges of 15, 16 and 17 March, and the row added next has
        // no DateTime and must never match.
        for (const char* t : {"2015-03-15 23:59:59", "2015-03-16 00:00:00", "2015-03-16 23:59:59",
                              "2015-03-17 00:00:00"})
            QVERIFY(
                f.db.exec("INSERT INTO \"EventTable\" (\"DownLoad\", \"DateTime\") VALUES (1, ?)",
                          {QString::fromLatin1(t)}));
        QVERIFY(f.db.exec("INSERT INTO \"EventTable\" (\"DownLoad\") VALUES (1)"));
        const SqlDialect d = f.dm.dialect();
        TQuery& q = f.dm.L3EventQuery;
        // The condition and its values select from the start of the first day to the end of the
        // last. For 15 to 16 March that takes 23:59:59 on the 15th and both rows on the 16th, but
        // not 00:00:00 on the 17th. A first day after the last gives nothing.
        q.setSqlText("SELECT \"DateTime\" FROM \"EventTable\" WHERE " +
                     d.dayRangeCondition("\"DateTime\"") + " ORDER BY \"DateTime\"");
        for (const QVariant& v : d.dayRangeValues(first, last))
            q.addBindValue(v);
        q.open();
        QStringList got;
        for (q.first(); !q.eof(); q.next())
            got << q.fieldByName("DateTime").toDateTime().toString("yyyy-MM-dd HH:mm:ss");
        QCOMPARE(got, times);
    }
};

QTEST_GUILESS_MAIN(TstTableObjects)
#include "tst_tableobjects.moc"
