/*
 * Runs ReadLogData over byte buffers built with LogBuilder or read from fixture files. Each test
 * checks what reaches the store, which message boxes are shown, the boolean result and the running
 * count in LogReadState. parse() wraps one call with a ScriptedDialogs, which records every box
 * shown, and a MemoryImportStore, which collects the stored WindEvents. A LogReadState passed to
 * several calls carries units, limits and the count from one file to the next. Each test function
 * gets a new TestEnvironment, and some switch on warning suppression through Info before parsing.
 */
#include "LogBuilder.h"
#include "MemoryImportStore.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "database/TdmDataBase.h"
#include "logimport/ReadLogData.h"
#include "settings/tInfo.h"

#include <QtTest>

// The parser over byte buffers: record lengths, terminators, re-synchronisation, the
// messages, the carried units and the running count.
class TstReadLogData : public QObject
{
    Q_OBJECT

private:
    using Codes = QList<int>;

    // The closing box counts every record read, discarded ones included, while DwnldRecrd counts
    // only stored records: the stray-byte row shows 3 but stores 2.
    static QString closing(int n)
    {
        return QString::number(n) + " Records were read into Database";
    }
    static QString found(int n)
    {
        // The number here and in errorReading() is the zero-based position of the faulty record
        // among those read. A fault in the first record shows 0.
        return "Found Termination in Record " + QString::number(n) + " But record discarded";
    }
    static QString errorReading(int n)
    {
        return "Error Reading Data in Record " + QString::number(n);
    }
    static Codes codesOf(const QList<WindEvent>& events)
    {
        Codes c;
        for (const WindEvent& e : events)
            c << e.code;
        return c;
    }
    // Filler that moves a terminator away from where its record expects it.
    static QByteArray junk(int n) { return QByteArray(n, char(0x33)); }

    struct Parsed
    {
        bool result;
        QList<WindEvent> events;
        QStringList messages;
    };
    // The dialogs and store live only for this call, so messages and events are per call while
    // state carries over. The store gets a file serial number before parsing starts.
    static Parsed parse(const QByteArray& data, LogReadState& state)
    {
        ScriptedDialogs dialogs;
        MemoryImportStore store;
        store.DownloadTableUpdateFileSerialNum(QStringLiteral("0001"));
        const bool result = ReadLogData(data, &store, state);
        return {result, store.events(), dialogs.texts()};
    }

private slots:
    // Each test function gets its own TestEnvironment, created before it and destroyed after it.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void records_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Codes>("stored");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("result");

        const QByteArray p0 = LogBuilder().plain(0);
        const QByteArray p9 = LogBuilder().plain(9);
        const QByteArray v4 = LogBuilder().value(4, 25, 1);

        // An empty buffer is not an error: nothing is stored, the closing box shows 0 records, and
        // the result is true.
        QTest::newRow("empty file") << QByteArray() << Codes{} << QStringList{closing(0)} << true;
        QTest::newRow("one of each kind")
            << (LogBuilder().plain(9).value(4, 25, 1).unitsChange(30, 20, 2).bytes())
            << Codes{9, 4, 18} << QStringList{closing(3)} << true;
        QTest::newRow("code 200 is 12 bytes") << (LogBuilder().value(200, 5, 0).plain(1).bytes())
                                              << Codes{200, 1} << QStringList{closing(2)} << true;
        // Builds one record for each code from 0 to 255 with the length lengthOf gives that code,
        // so all 256 must be read back in order with no resynchronisation.
        QTest::newRow("every code") <<
            [] {
                LogBuilder b;
                for (int c = 0; c < 256; ++c) {
                    if (c == 18)
                        b.unitsChange(1, 2, 3);
                    else if (c <= 15 && c != 2 && c != 3 && c != 4 && c != 5 && c != 6 && c != 13)
                        b.plain(quint8(c));
                    else
                        b.value(quint8(c), 1, 1);
                }
                return b.bytes();
            }() <<
            [] {
                Codes c;
                for (int i = 0; i < 256; ++i)
                    c << i;
                return c;
            }() << QStringList{closing(256)}
                                    << true;
        // The record after a stray code byte is read one byte early and its terminator
        // turns up one byte late.
        QTest::newRow("stray byte") << (p9 + QByteArray(1, 0) + p0 + p9) << Codes{9, 9}
                                    << QStringList{found(1), closing(3)} << false;
        // A code-0 head expects its terminator right after its seven bytes. Twelve junk bytes push
        // it 12 late, still within reach, so the record is discarded with found(1) and v4 is read
        // next.
        QTest::newRow("terminator 12 bytes late")
            << (p9 + LogBuilder::head(0, 0, 0, 0, 0) + junk(12) + LogBuilder::terminator() + v4)
            << Codes{9, 4} << QStringList{found(1), closing(3)} << false;
        // Not found within reach: parsing goes on 14 bytes after the expected terminator.
        QTest::newRow("terminator out of reach")
            << (LogBuilder::head(0, 0, 0, 0, 0) + junk(14) + v4) << Codes{4}
            << QStringList{errorReading(0), closing(2)} << false;
        // The terminator sits 3 bytes late in the last two bytes and is still found, so the
        // message is found(0) rather than a read error.
        QTest::newRow("terminator at the very end")
            << (LogBuilder::head(0, 0, 0, 0, 0) + junk(3) + LogBuilder::terminator()) << Codes{}
            << QStringList{found(0), closing(1)} << false;
        // Five junk bytes run the second record to the end of the data with no terminator, which
        // counts as a read error for record 1.
        QTest::newRow("no terminator before the end")
            << (v4 + LogBuilder::head(0, 0, 0, 0, 0) + junk(5)) << Codes{4}
            << QStringList{errorReading(1), closing(2)} << false;
        // Ten bytes of a value record hold its units byte but not its terminator.
        QTest::newRow("cut after the units byte")
            << (p9 + v4.left(10)) << Codes{9} << QStringList{errorReading(1), closing(2)} << false;
        QTest::newRow("cut inside the head")
            << (v4 + p9.left(3)) << Codes{4} << QStringList{errorReading(1), closing(2)} << false;
        QTest::newRow("one lone byte")
            << QByteArray(1, 4) << Codes{} << QStringList{errorReading(0), closing(1)} << false;
        // A units change cut before its terminator must not pass as a whole record.
        QTest::newRow("units change cut before its terminator")
            << (p9 + LogBuilder().unitsChange(1, 2, 3).bytes().left(12)) << Codes{9}
            << QStringList{errorReading(1), closing(2)} << false;
        // A wrong code makes the parser expect the terminator too early: the record is
        // lost but the next is found again.
        QTest::newRow("plain code in a value record")
            << (LogBuilder::head(1, 0, 0, 0, 0) + LogBuilder::word(25) + char(1) +
                LogBuilder::terminator() + p9)
            << Codes{9} << QStringList{found(0), closing(2)} << false;
    }
    void records()
    {
        QFETCH(QByteArray, data);
        QFETCH(Codes, stored);
        QFETCH(QStringList, messages);
        QFETCH(bool, result);
        // A fresh state per row, so DwnldRecrd starts at 0 and must end equal to the number of
        // events stored.
        LogReadState state;
        const Parsed p = parse(data, state);
        QCOMPARE(codesOf(p.events), stored);
        QCOMPARE(p.messages, messages);
        QCOMPARE(p.result, result);
        QCOMPARE(state.DwnldRecrd, quint64(stored.size()));
    }

    // The stored record fields as the store receives them.
    void eventFields_data()
    {
        // intermLimit is nonzero only for code 18, and every other code stores 0 there.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("setLimit");
        QTest::addColumn<int>("intermLimit");
        QTest::addColumn<int>("loadUnit");
        QTest::addColumn<QDateTime>("stamp");
        QTest::newRow("code 4") << QByteArray::fromHex("041e2d0e00701e190001aa55") << 25 << 0 << 1
                                << QDateTime(QDate(2015, 3, 16), QTime(14, 45, 30));
        QTest::newRow("code 6 peak") << LogBuilder().value(6, 412, 2).bytes() << 412 << 0 << 2
                                     << QDateTime(LogBuilder::day(), QTime(12, 0));
        QTest::newRow("code 18") << LogBuilder().unitsChange(300, 65535, 4).bytes() << 300 << 65535
                                 << 4 << QDateTime(LogBuilder::day(), QTime(12, 0));
        QTest::newRow("code 255") << LogBuilder().value(255, 65535, 255).bytes() << 65535 << 0
                                  << 255 << QDateTime(LogBuilder::day(), QTime(12, 0));
        // A plain record made of a head and a terminator only, stored as 28 February with its time
        // unchanged.
        QTest::newRow("30 February kept on the 28th")
            << (LogBuilder::head(9, LogBuilder::packDate(2015, 2, 30), 7, 8, 9) +
                LogBuilder::terminator())
            << 0 << 0 << 0 << QDateTime(QDate(2015, 2, 28), QTime(7, 8, 9));
    }
    void eventFields()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, setLimit);
        QFETCH(int, intermLimit);
        QFETCH(int, loadUnit);
        QFETCH(QDateTime, stamp);
        LogReadState state;
        const Parsed p = parse(data, state);
        QVERIFY(p.result);
        QCOMPARE(p.events.size(), 1);
        const WindEvent& e = p.events.first();
        // The stored code must equal the first byte of the data in every row.
        QCOMPARE(int(e.code), int(quint8(data[0])));
        QCOMPARE(int(e.setLimit), setLimit);
        QCOMPARE(int(e.intermLimit), intermLimit);
        QCOMPARE(int(e.loadUnit), loadUnit);
        QCOMPARE(e.dateTime, stamp);
    }

    // Log files as a unit writes them, against the events their generator put in.
    void fixtures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("clean, units change inside") << "WSLOG1234_150316.wss";
        QTest::newRow("stray byte, cut short") << "WSLOG0042_160227.wss";
    }
    void fixtures()
    {
        QFETCH(QString, name);
        // The .events file lists one stored event per line as code|date
        // time|setLimit|intermLimit|loadUnit, followed by "box: " and the text of each message
        // shown.
        const QString path = QStringLiteral(GUSTREL_TEST_DATA "/logimport/") + name;
        QFile log(path);
        QFile reference(path + ".events");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(reference.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList expected =
            QString::fromUtf8(reference.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        LogReadState state;
        const Parsed p = parse(log.readAll(), state);
        QStringList got;
        for (const WindEvent& e : p.events)
            got << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(e.code)
                       .arg(e.dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                       .arg(e.setLimit)
                       .arg(e.intermLimit)
                       .arg(e.loadUnit);
        for (const QString& m : p.messages)
            got << QStringLiteral("box: ") + m;
        QCOMPARE(got, expected);
        // The result is true exactly when the closing box was the only message.
        QCOMPARE(p.result, p.messages.size() == 1);
    }

    // A plain record has no units byte: it takes the last one read before it, from a
    // discarded record, or from an earlier file, or 0 at the start of the run.
    void carriedUnits()
    {
        // The same state goes to every parse below, standing in for the files of one import run.
        LogReadState state;
        // The first plain record has nothing before it and gets 0, and the third takes unit 7 from
        // the value record in between.
        Parsed p = parse(LogBuilder().plain(9).value(4, 25, 7).plain(10), state);
        QCOMPARE(p.events.at(0).loadUnit, quint8(0));
        QCOMPARE(p.events.at(2).loadUnit, quint8(7));

        p = parse(LogBuilder().plain(11), state); // next file
        QCOMPARE(p.events.at(0).loadUnit, quint8(7));
        // SetLimit carries over to the next file the same way as the units byte.
        QCOMPARE(p.events.at(0).setLimit, quint16(25));

        // A discarded record (terminator one byte late) still leaves its units.
        const QByteArray late = LogBuilder::head(5, 0, 0, 0, 0) + LogBuilder::word(30) + char(8) +
                                char(0) + LogBuilder::terminator();
        // Code 5 is a 12-byte value record, and the extra 0 byte moves its terminator one byte
        // late. The record is discarded, yet plain record 12 takes its units byte 8.
        p = parse(late + LogBuilder().plain(12).bytes(), state);
        QCOMPARE(codesOf(p.events), Codes{12});
        QCOMPARE(p.events.at(0).loadUnit, quint8(8));

        // So does a record cut short, for the fields it held whole.
        p = parse(LogBuilder().value(4, 40, 6).bytes().left(10), state);
        // Ten bytes of the value record hold SetLimit 40 and unit 6 whole. Nothing is stored, but
        // the next file's plain record takes both.
        QVERIFY(p.events.isEmpty());
        p = parse(LogBuilder().plain(14), state);
        QCOMPARE(p.events.at(0).loadUnit, quint8(6));
        QCOMPARE(p.events.at(0).setLimit, quint16(40));
    }

    void messageBoxes()
    {
        // Built by hand rather than through parse() so that the kind, buttons and default button
        // of each box can be read.
        ScriptedDialogs dialogs;
        MemoryImportStore store;
        store.DownloadTableUpdateFileSerialNum(QStringLiteral("0001"));
        LogReadState state;
        const QByteArray p9 = LogBuilder().plain(9);
        // p9 is record 0. The stray 0 is read as a plain record, swallows the second p9 and finds
        // its terminator one byte late, giving found(1). The junk-filled head never finds one,
        // giving errorReading(2), and the closing box counts 3.
        ReadLogData(p9 + QByteArray(1, 0) + p9 + LogBuilder::head(0, 0, 0, 0, 0) + junk(14), &store,
                    state);
        const QList<ScriptedDialogs::Shown>& shown = dialogs.shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].text, found(1));
        QCOMPARE(shown[1].text, errorReading(2));
        for (int i : {0, 1}) {
            // Fault boxes are errors with a single Ok button, which is also the default.
            QCOMPARE(shown[i].kind, Dialogs::Kind::Error);
            QCOMPARE(shown[i].buttons, Dialogs::Buttons(Dialogs::Ok));
            QCOMPARE(shown[i].defaultButton, Dialogs::Ok);
        }
        QCOMPARE(shown[2].kind, Dialogs::Kind::Plain);
        QCOMPARE(shown[2].text, closing(3));
    }

    void suppressedWarnings()
    {
        // Suppression hides the fault boxes but not the closing box, and the result stays false.
        Info.SetVariable(ivSUPPRESSWARNINGS, true);
        LogReadState state;
        const QByteArray p9 = LogBuilder().plain(9);
        // The stray byte swallows the second p9 and the last four bytes are cut inside a head, so
        // only the first record is stored.
        const Parsed p = parse(p9 + QByteArray(1, 0) + p9 + p9.left(4), state);
        QCOMPARE(p.messages, QStringList{closing(3)});
        QVERIFY(!p.result);
        QCOMPARE(codesOf(p.events), Codes{9});
    }

    // The setting is read for each message, so a change during a parse counts at once.
    void suppressSettingReadForEachMessage()
    {
        LogReadState state;
        // Switches suppression on when the first record is stored, which falls between the two
        // faults in the data below.
        state.onRecordCounted = [](quint64) { Info.SetVariable(ivSUPPRESSWARNINGS, true); };
        const QByteArray p9 = LogBuilder().plain(9);
        const QByteArray stray = QByteArray(1, 0) + p9;
        // The first stray record is discarded before any record is counted, so found(0) is shown.
        // Once the middle p9 is stored the setting is on, and the second stray's fault stays
        // hidden.
        const Parsed p = parse(stray + p9 + stray, state);
        QCOMPARE(p.messages, (QStringList{found(0), closing(3)}));
    }

    // A data module that never connected (or none at all): every good record is a
    // warning, whatever the setting, and still counted.
    void noConnection_data()
    {
        QTest::addColumn<bool>("moduleExists");
        QTest::newRow("data module not connected") << true;
        QTest::newRow("no data module") << false;
    }
    void noConnection()
    {
        QFETCH(bool, moduleExists);
        Info.SetVariable(ivSUPPRESSWARNINGS, true); // not for this warning
        ScriptedDialogs dialogs;
        // A TdmDataBase that never connected and a null pointer must both be treated as a failed
        // connection.
        TdmDataBase dm;
        LogReadState state;
        const QByteArray data = LogBuilder().plain(9).value(4, 1, 1).unitsChange(1, 2, 3);
        const bool result =
            ReadLogData(data + QByteArray(1, 0), moduleExists ? &dm : nullptr, state);
        QVERIFY(!result);
        QCOMPARE(state.DwnldRecrd, quint64(3));
        const QString failed = QStringLiteral("Connection to DataBase Failed");
        QCOMPARE(dialogs.texts(), (QStringList{failed, failed, failed, closing(4)}));
        QCOMPARE(dialogs.shown().first().kind, Dialogs::Kind::Warning);
    }

    // The count goes on past what 16 bits hold, and progress ends at the end of the data.
    void runningCountDoesNotWrap()
    {
        Info.SetVariable(ivSUPPRESSWARNINGS, true);
        LogBuilder b;
        const int records = 70000;
        for (int i = 0; i < records; ++i)
            b.plain(9);
        LogReadState state;
        // Starting at 65530, the count passes 65535 after six records and ends at 135530, which 16
        // bits cannot hold.
        state.DwnldRecrd = 65530;
        quint64 shown = 0;
        int counted = 0;
        // Called once per stored record with the new count, so the last value seen must equal the
        // final DwnldRecrd.
        state.onRecordCounted = [&](quint64 n) {
            shown = n;
            ++counted;
        };
        QList<qint64> progress;
        // Every call must report the whole buffer size as total, and the done values are collected
        // to check their order and their end.
        state.onProgress = [&](qint64 done, qint64 total) {
            QCOMPARE(total, qint64(b.bytes().size()));
            progress << done;
        };
        const Parsed p = parse(b, state);
        QVERIFY(p.result);
        QCOMPARE(p.events.size(), records);
        QCOMPARE(state.DwnldRecrd, quint64(65530 + records));
        QCOMPARE(shown, state.DwnldRecrd);
        QCOMPARE(counted, records);
        QCOMPARE(p.messages, QStringList{closing(records)});
        // More than two calls shows progress is reported during the parse, not only at its start
        // and end.
        QVERIFY(progress.size() > 2);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QCOMPARE(progress.last(), qint64(b.bytes().size()));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TstReadLogData)
#include "tst_readlogdata.moc"
