/*
 * Checks the low-level pieces of log import against fixed expectations. It covers how many bytes
 * each record code takes and how logrecord::decode fills a SlingTests_t from a byte buffer,
 * including buffers cut short. It also covers how the packed date and time fields become a local
 * QDateTime with out-of-range fields replaced, and how FileName_t splits a log file name. Record
 * bytes come either from literal hex or from LogBuilder, while stamps are put straight into a
 * SlingData_t by withStamp. The time-zone tests change the TZ environment variable and put it back
 * before returning, so later tests see the process's usual local zone.
 */
#include "LogBuilder.h"
#include "logimport/DateTimeStamp.h"
#include "logimport/DateTimeStampCache.h"
#include "logimport/FileName.h"
#include "logimport/LogRecord.h"

#include <QTimeZone>
#include <QtTest>

// The record format, the time stamp decoder and the file name pattern.
class TstLogRecord : public QObject
{
    Q_OBJECT

private:
    // Fills only the packed date and the three time fields, which are the only inputs these tests
    // set before converting a stamp.
    static SlingData_t withStamp(quint16 dateStamp, quint8 hours, quint8 mins, quint8 secs)
    {
        SlingData_t s;
        s.TestRecs.Date.DateStamp = dateStamp;
        s.TestRecs.Time.Hours = hours;
        s.TestRecs.Time.Mins = mins;
        s.TestRecs.Time.Secs = secs;
        return s;
    }

    // The wall-clock fields as stored, and the instant.
    static QString described(const QDateTime& dt)
    {
        // QDateTime equality compares instants only, so two values with the same instant but
        // different wall-clock fields would pass as equal. One string holding both the formatted
        // fields and the milliseconds since the epoch makes a comparison fail if either differs.
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" at ") +
               QString::number(dt.toMSecsSinceEpoch());
    }

    // Sets TZ for its lifetime.
    class ScopedTimeZone
    {
    public:
        // Saves TZ before overwriting it, and the destructor puts it back even when a QSKIP or a
        // failed QCOMPARE returns early from the test.
        explicit ScopedTimeZone(const QByteArray& zone)
            : m_old(qgetenv("TZ"))
        {
            qputenv("TZ", zone);
        }
        ~ScopedTimeZone()
        {
            // A null saved value stands for TZ having been unset, so it is removed again rather
            // than set to an empty value.
            if (m_old.isNull())
                qunsetenv("TZ");
            else
                qputenv("TZ", m_old);
        }

    private:
        QByteArray m_old;
    };

private slots:
    void lengthByCode_data()
    {
        // Codes 0, 1, 7 to 12, 14 and 15 are nine-byte plain records, and 18 is the fourteen-byte
        // units change. Every other listed code, 200 and 255 included, is a twelve-byte value
        // record.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("length");
        for (int c : {0, 1, 7, 8, 9, 10, 11, 12, 14, 15})
            QTest::addRow("plain %d", c) << c << 9;
        for (int c : {2, 3, 4, 5, 6, 13, 16, 17, 19, 200, 255})
            QTest::addRow("one value %d", c) << c << 12;
        QTest::newRow("units change 18") << 18 << 14;
    }
    void lengthByCode()
    {
        QFETCH(int, code);
        QFETCH(int, length);
        QCOMPARE(logrecord::lengthOf(quint8(code)), length);
    }

    // The two records written out byte by byte in the format's description.
    void decodesTheDescribedRecords_data()
    {
        // The 12-byte row is a value record and the 9-byte row a plain one, which is why the plain
        // row's SetLimit and LoadUnit columns repeat the preset 777 and 9.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        QTest::addColumn<QDateTime>("stamp");
        QTest::addColumn<int>("setLimit");
        QTest::addColumn<int>("loadUnit");
        QTest::newRow("over upper limit")
            << QByteArray::fromHex("041e2d0e00701e190001aa55") << 4
            << QDateTime(QDate(2015, 3, 16), QTime(14, 45, 30)) << 25 << 1;
        QTest::newRow("anemometer low battery")
            << QByteArray::fromHex("090005080021"
                                   "20aa55")
            << 9 << QDateTime(QDate(2016, 1, 1), QTime(8, 5, 0)) << 777 << 9;
    }
    void decodesTheDescribedRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QFETCH(QDateTime, stamp);
        QFETCH(int, setLimit);
        QFETCH(int, loadUnit);
        // A plain record leaves the value fields as the record before left them.
        SlingData_t s;
        s.TestRecs.SetLimit = 777;
        s.TestRecs.LoadUnit = 9;
        // interm starts at 1 and must come back 0 for both rows, so decode clears it for records
        // that are not units changes.
        quint16 interm = 1;
        // Each literal must have exactly the length its first byte calls for before it is decoded.
        QCOMPARE(bytes.size(), logrecord::lengthOf(quint8(bytes[0])));
        logrecord::decode(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(),
                          s.TestRecs, interm);
        // The code byte lands both in DataType and in the time field all_cmnd.
        QCOMPARE(int(s.TestRecs.DataType), code);
        QCOMPARE(int(s.TestRecs.Time.all_cmnd), code);
        QCOMPARE(s.TestRecs.Termination, logrecord::Termination);
        QCOMPARE(int(s.TestRecs.SetLimit), setLimit);
        QCOMPARE(int(s.TestRecs.LoadUnit), loadUnit);
        QCOMPARE(interm, quint16(0));
        // GetDateTimeStamp reads the Date and Time that decode just wrote into s.TestRecs.
        QCOMPARE(GetDateTimeStamp(s), stamp);
    }

    void decodesUnitsChange()
    {
        // A units change holds three values: SetLimit, then the intermediate limit, which comes
        // back through interm rather than in the record, then LoadUnit.
        const QByteArray b = LogBuilder().unitsChange(0x1234, 0xfedc, 3);
        SlingTests_t rec;
        quint16 interm = 0;
        logrecord::decode(reinterpret_cast<const uchar*>(b.constData()), b.size(), rec, interm);
        QCOMPARE(rec.SetLimit, quint16(0x1234));
        QCOMPARE(interm, quint16(0xfedc));
        QCOMPARE(rec.LoadUnit, quint8(3));
        QCOMPARE(rec.Termination, logrecord::Termination);
    }

    // A record cut short fills only the fields it holds whole.
    void shortRecordFillsWholeFieldsOnly()
    {
        const QByteArray b = LogBuilder().value(4, 0x0201, 7); // 12 bytes
        SlingTests_t rec;
        rec.LoadUnit = 99;
        rec.Termination = 0x1111;
        quint16 interm = 0;
        // Cut at 8 bytes, only the first byte of SetLimit is present, so none of SetLimit,
        // LoadUnit and Termination is written.
        logrecord::decode(reinterpret_cast<const uchar*>(b.constData()), 8, rec, interm);
        QCOMPARE(rec.SetLimit, quint16(0)); // only one of its two bytes was there
        QCOMPARE(rec.LoadUnit, quint8(99));
        QCOMPARE(rec.Termination, quint16(0x1111));
        // At 10 bytes SetLimit and LoadUnit are whole but the two terminator bytes are not, so
        // Termination still holds 0x1111.
        logrecord::decode(reinterpret_cast<const uchar*>(b.constData()), 10, rec, interm);
        QCOMPARE(rec.SetLimit, quint16(0x0201));
        QCOMPARE(rec.LoadUnit, quint8(7));
        QCOMPARE(rec.Termination, quint16(0x1111));
    }

    void overlays()
    {
        // The four bytes after the first member read as one little-endian 32-bit value: 0x11,
        // 0x22, 0x33, 0x44 give 0x44332211.
        TimeStamp_t t{0, 0x11, 0x22, 0x33, 0x44};
        QCOMPARE(t.TimeStamp(), 0x44332211u);
        DateStamp_t d;
        // Day takes the low 5 bits, month the next 4 and years since 2000 the rest: 16 + 3*32 +
        // 15*512 = 7792 = 0x1e70.
        d.DateStamp = LogBuilder::packDate(2015, 3, 16);
        QCOMPARE(d.DateStamp, quint16(0x1e70));
        QCOMPARE(int(d.Day()), 16);
        QCOMPARE(int(d.Month()), 3);
        QCOMPARE(int(d.YearsSince2000()), 15);
    }

    void replacements_data()
    {
        QTest::addColumn<int>("dateStamp");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("mins");
        QTest::addColumn<int>("secs");
        QTest::addColumn<QDateTime>("expected");
        const auto dt = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
        };
        // Packs fields with the same layout as packDate, but without range checks, so rows can
        // hold values no real date has, such as month 15 or years 127.
        const auto packed = [](int years, int month, int day) {
            return int(day | month << 5 | years << 9);
        };
        // Each row pairs a field out of range with the value put in its place. Day 0 becomes 1,
        // month 0 or above 12 becomes January, and years 100 and 127 give 2011. An hour of 24, or
        // a minute or second of 60, becomes 0.
        QTest::newRow("date 0") << 0 << 0 << 0 << 0 << dt(2000, 1, 1);
        QTest::newRow("plain date")
            << packed(15, 3, 16) << 14 << 45 << 30 << dt(2015, 3, 16, 14, 45, 30);
        QTest::newRow("day 0") << packed(15, 3, 0) << 0 << 0 << 0 << dt(2015, 3, 1);
        QTest::newRow("month 0") << packed(15, 0, 5) << 0 << 0 << 0 << dt(2015, 1, 5);
        QTest::newRow("month 13") << packed(15, 13, 5) << 0 << 0 << 0 << dt(2015, 1, 5);
        QTest::newRow("month 15") << packed(15, 15, 5) << 0 << 0 << 0 << dt(2015, 1, 5);
        QTest::newRow("year 99") << packed(99, 12, 31) << 23 << 59 << 59
                                 << dt(2099, 12, 31, 23, 59, 59);
        QTest::newRow("year 100") << packed(100, 6, 1) << 0 << 0 << 0 << dt(2011, 6, 1);
        QTest::newRow("year 127") << packed(127, 6, 1) << 0 << 0 << 0 << dt(2011, 6, 1);
        QTest::newRow("hours 24") << packed(15, 3, 16) << 24 << 10 << 10
                                  << dt(2015, 3, 16, 0, 10, 10);
        QTest::newRow("minutes 60")
            << packed(15, 3, 16) << 10 << 60 << 10 << dt(2015, 3, 16, 10, 0, 10);
        QTest::newRow("seconds 60")
            << packed(15, 3, 16) << 10 << 10 << 60 << dt(2015, 3, 16, 10, 10, 0);
        // 0xffff sets day 31, month 15 and years 127, so month and year are replaced while day 31
        // stays valid in January. The three 255 time fields all become 0.
        QTest::newRow("all 255") << 0xffff << 255 << 255 << 255 << dt(2011, 1, 31);
        // A day beyond the end of its month falls back to the month's last day.
        QTest::newRow("30 February") << packed(15, 2, 30) << 9 << 0 << 0 << dt(2015, 2, 28, 9);
        QTest::newRow("29 February, common year")
            << packed(15, 2, 29) << 0 << 0 << 0 << dt(2015, 2, 28);
        QTest::newRow("29 February, leap year")
            << packed(16, 2, 29) << 0 << 0 << 0 << dt(2016, 2, 29);
        QTest::newRow("31 April") << packed(15, 4, 31) << 0 << 0 << 0 << dt(2015, 4, 30);
        // Day 31 survives because it is checked against January, the month that replaces 14.
        QTest::newRow("31 of month 14") << packed(15, 14, 31) << 0 << 0 << 0 << dt(2015, 1, 31);
    }
    void replacements()
    {
        QFETCH(int, dateStamp);
        QFETCH(int, hours);
        QFETCH(int, mins);
        QFETCH(int, secs);
        QFETCH(QDateTime, expected);
        const QDateTime got = GetDateTimeStamp(
            withStamp(quint16(dateStamp), quint8(hours), quint8(mins), quint8(secs)));
        // Every replacement still yields a valid QDateTime in local time, never an invalid or UTC
        // one.
        QVERIFY(got.isValid());
        QCOMPARE(got.timeSpec(), Qt::LocalTime);
        QCOMPARE(got, expected);
        // The parser's cached decoding applies the same replacements.
        const QDateTime cached = DateTimeStampCache().stampOf(
            withStamp(quint16(dateStamp), quint8(hours), quint8(mins), quint8(secs)));
        // A new cache is made for each row, so this checks the cache's first lookup of each day
        // against the full conversion.
        QCOMPARE(described(cached), described(expected));
    }

    // 01:30 on the morning the clocks go forward does not exist in local time; the unit's
    // record of it must still come through with its own fields.
    void timeInTheSummerTimeGap()
    {
        // Skips rather than fails where the system has no zone data to switch to.
        if (!QTimeZone(QByteArrayLiteral("Europe/London")).isValid())
            QSKIP("No time zone data for Europe/London on this machine");
        // TZ is restored by hand before any check, since a failed QCOMPARE or a QSKIP returns from
        // the function at once.
        const QByteArray oldTz = qgetenv("TZ");
        qputenv("TZ", "Europe/London");
        // If setting TZ took effect, 01:30:15 on 29 March 2015 is invalid in local time, and the
        // skip below relies on that.
        const bool inGap =
            !QDateTime(QDate(2015, 3, 29), QTime(1, 30, 15), Qt::LocalTime).isValid();
        // Both stamps are converted while TZ is still London, before it is restored.
        const QDateTime got =
            GetDateTimeStamp(withStamp(LogBuilder::packDate(2015, 3, 29), 1, 30, 15));
        const QDateTime before =
            GetDateTimeStamp(withStamp(LogBuilder::packDate(2015, 3, 29), 0, 59, 0));
        if (oldTz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldTz);
        if (!inGap)
            QSKIP("The time zone could not be changed for this test");
        QVERIFY(got.isValid());
        // The fields and the formatted text must show the unit's own 01:30:15, not a time shifted
        // out of the gap.
        QCOMPARE(got.date(), QDate(2015, 3, 29));
        QCOMPARE(got.time(), QTime(1, 30, 15));
        QCOMPARE(got.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 QStringLiteral("2015-03-29 01:30:15"));
        // The gap time must still sort after 00:59 on the same morning, so records keep their
        // order across the clock change.
        QVERIFY(before < got);
    }

    // The parser looks the zone up once per day; on days when the clocks change (by an
    // hour or half an hour, at 02:00 or at midnight) it must still give every minute the
    // instant and the fields of the full conversion.
    void cachedStampsMatchTheFullConversion_data()
    {
        // Rows cover a zone with no clock changes and transition days that step by an hour, by
        // half an hour, and at midnight.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::newRow("UTC") << QByteArray("UTC") << QDate(2015, 3, 16);
        QTest::newRow("London, forward") << QByteArray("Europe/London") << QDate(2015, 3, 29);
        QTest::newRow("London, back") << QByteArray("Europe/London") << QDate(2015, 10, 25);
        QTest::newRow("Lord Howe, half hour forward")
            << QByteArray("Australia/Lord_Howe") << QDate(2015, 10, 4);
        QTest::newRow("Lord Howe, half hour back")
            << QByteArray("Australia/Lord_Howe") << QDate(2016, 4, 3);
        QTest::newRow("Sao Paulo, forward at midnight")
            << QByteArray("America/Sao_Paulo") << QDate(2015, 10, 18);
        QTest::newRow("Sao Paulo, back at midnight")
            << QByteArray("America/Sao_Paulo") << QDate(2016, 2, 20);
    }
    void cachedStampsMatchTheFullConversion()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        const QTimeZone tz(zone);
        if (!tz.isValid())
            QSKIP("No time zone data for this zone on this machine");
        const ScopedTimeZone local(zone);
        // A week after the transition the local offset must equal the zone's own offset. Otherwise
        // TZ did not reach Qt's local time, and cache and full conversion could agree on the wrong
        // zone.
        const QDateTime probe(day.addDays(7), QTime(12, 0), Qt::LocalTime);
        QCOMPARE(probe.offsetFromUtc(), tz.offsetFromUtc(probe));

        DateTimeStampCache cache; // one for all three days, as for one file
        // The days before and after are included so that the one cache moves onto and off the
        // transition day, as it would while reading a file.
        for (const QDate d : {day.addDays(-1), day, day.addDays(1)}) {
            for (int minute = 0; minute < 24 * 60; ++minute) {
                // Seconds follow minute % 59, so they run through 0 to 58 and drift against the
                // minutes instead of staying at one value.
                const SlingData_t s =
                    withStamp(LogBuilder::packDate(d.year(), d.month(), d.day()),
                              quint8(minute / 60), quint8(minute % 60), quint8(minute % 59));
                QCOMPARE(described(cache.stampOf(s)), described(GetDateTimeStamp(s)));
            }
        }
    }

    void serialNumber_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("serial");
        // SerialN is up to four characters after the first five, whatever they are. "WSLOG56"
        // gives "56", a five-character name gives an empty serial, and dots get no special
        // treatment.
        QTest::newRow("full name") << "WSLOG1234_150316.wss"
                                   << "1234";
        QTest::newRow("nine characters") << "WSLOG5678"
                                         << "5678";
        QTest::newRow("seven characters") << "WSLOG56"
                                          << "56";
        QTest::newRow("five characters") << "WSLOG"
                                         << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("dots count as characters") << "ab.cd1.2.wss"
                                                  << "1.2.";
    }
    void serialNumber()
    {
        QFETCH(QString, name);
        QFETCH(QString, serial);
        QCOMPARE(FileName_t::fromName(name).SerialN, serial);
    }

    void nameFieldsStopAtFifteenCharacters()
    {
        // The name splits by position into Prefix (5 characters), SerialN (4), SP (1) and FDate
        // (5), so FDate ends at the fifteenth character and "150316" loses its last digit.
        const FileName_t f = FileName_t::fromName(QStringLiteral("WSLOG1234_150316.wss"));
        QCOMPARE(f.Prefix, QStringLiteral("WSLOG"));
        QCOMPARE(f.SP, QStringLiteral("_"));
        QCOMPARE(f.FDate, QStringLiteral("15031"));
    }
};

QTEST_GUILESS_MAIN(TstLogRecord)
#include "tst_logrecord.moc"
