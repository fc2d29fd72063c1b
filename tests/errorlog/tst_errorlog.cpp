/*
 * Tests the error log: the text of one entry, how LogError appends entries to a file, and when the
 * exception handlers log. errorLogEntry builds an entry from a time, a class name and a message.
 * LogError stamps the entry with the time from Clock and appends it to the file at
 * errorLogFilePath, creating the folder if needed. ApplicationEventsException reads the ivLOGFILE
 * setting at each call, and runReportingErrors runs a function and logs whatever it throws. init
 * fixes an English locale so that month names are predictable, and cleanup restores the system
 * locale.
 */
#include "Errors.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "errorlog/ErrorLog.h"
#include "errorlog/ExceptionReport.h"
#include "platform/Clock.h"
#include "settings/tInfo.h"

#include <QFile>
#include <QLocale>
#include <QtTest>

class TstErrorLog : public QObject
{
    Q_OBJECT

private:
    // A missing or unreadable file reads as empty, so tests check absence and content the same
    // way.
    static QByteArray readLog()
    {
        QFile f(errorLogFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void setNow(int hour, int minute)
    {
        // Every LogError after this call is stamped with this moment. The seconds are set to 41 so
        // that the tests show the stamp leaves them out.
        Clock::setSource([=] { return QDateTime(QDate(2026, 3, 7), QTime(hour, minute, 41)); });
    }

private slots:
    // The stamp uses the short month name of the default locale, so the locale is fixed for each
    // test and restored afterwards.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void timeStamp_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("stamp");
        // The stamp uses a 12-hour clock with a two-digit hour and lower-case am or pm, so 14:05
        // becomes 02:05 pm.
        QTest::newRow("afternoon") << QTime(14, 5) << "02:05 pm on 07/Mar/2026";
        QTest::newRow("morning") << QTime(9, 7) << "09:07 am on 07/Mar/2026";
        // Hour 0 shows as 12 am and hour 12 as 12 pm. These are the two hours where a 12-hour
        // clock does not simply take the hour modulo 12.
        QTest::newRow("midnight") << QTime(0, 0) << "12:00 am on 07/Mar/2026";
        QTest::newRow("noon") << QTime(12, 30) << "12:30 pm on 07/Mar/2026";
        // The seconds are cut off, not rounded, so 23:59:59 stays 11:59 pm.
        QTest::newRow("last minute") << QTime(23, 59, 59) << "11:59 pm on 07/Mar/2026";
    }

    void timeStamp()
    {
        QFETCH(QTime, time);
        QFETCH(QString, stamp);
        const QByteArray entry =
            errorLogEntry(QDateTime(QDate(2026, 3, 7), time), "EFileError", "Disk full");
        // An entry is four lines, each ending in CRLF, and the last line is the separator -->>.
        QCOMPARE(entry, "Error Time Stamp: " + stamp.toUtf8() +
                            "\r\nError Class: EFileError\r\nError Message: Disk full\r\n-->>\r\n");
    }

    void monthNameOfTheLocale()
    {
        // Only the month follows the locale. The expected "am" stays in English, so the am/pm
        // marker does not come from the locale.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        const QByteArray entry =
            errorLogEntry(QDateTime(QDate(2026, 2, 1), QTime(8, 0)), "EOSError", "x");
        const QString shortFebruary = QLocale().monthName(2, QLocale::ShortFormat);
        // This guards the test itself: if the French short name were "Feb", the check below could
        // also pass with an English stamp.
        QVERIFY(shortFebruary != QStringLiteral("Feb"));
        QVERIFY(entry.startsWith(
            ("Error Time Stamp: 08:00 am on 01/" + shortFebruary + "/2026\r\n").toUtf8()));
    }

    void firstEntryCreatesTheFolder()
    {
        TestEnvironment env;
        setNow(14, 5);
        // A fresh environment has no log folder, so LogError has to create it before it writes.
        QVERIFY(!QFileInfo::exists(env.documentsDir() + "/Gustrel"));
        LogError("EDatabaseError", "Table not found");
        QCOMPARE(readLog(), QByteArray("Error Time Stamp: 02:05 pm on 07/Mar/2026\r\n"
                                       "Error Class: EDatabaseError\r\n"
                                       "Error Message: Table not found\r\n"
                                       "-->>\r\n"));
        // The file name is fixed, whatever the entry holds.
        QCOMPARE(QFileInfo(errorLogFilePath()).fileName(), QStringLiteral("Gustrel Error.log"));
    }

    void twoEntriesInOrder()
    {
        TestEnvironment env;
        setNow(10, 1);
        LogError("EFileError", "first");
        setNow(10, 2);
        LogError("EOSError", "second");
        const QList<QByteArray> lines = readLog().split('\n');
        QCOMPARE(lines.size(), 9); // eight lines, and the empty rest after the last break
        // Each piece keeps its carriage return, because the split is on line feeds only.
        QCOMPARE(lines[0], QByteArray("Error Time Stamp: 10:01 am on 07/Mar/2026\r"));
        QCOMPARE(lines[2], QByteArray("Error Message: first\r"));
        QCOMPARE(lines[3], QByteArray("-->>\r"));
        QCOMPARE(lines[4], QByteArray("Error Time Stamp: 10:02 am on 07/Mar/2026\r"));
        QCOMPARE(lines[5], QByteArray("Error Class: EOSError\r"));
        QCOMPARE(lines[6], QByteArray("Error Message: second\r"));
        QCOMPARE(lines[7], QByteArray("-->>\r"));
    }

    void multiLineMessageKeptUnchanged()
    {
        TestEnvironment env;
        setNow(16, 45);
        // The message's own line feeds are written as bare LF and not turned into CRLF, and the
        // non-ASCII letter is written as UTF-8.
        LogError("EDatabaseError", QString::fromUtf8("near \"FROM\":\nsyntax error\nT\u00f6ne"));
        QCOMPARE(readLog(), QString::fromUtf8("Error Time Stamp: 04:45 pm on 07/Mar/2026\r\n"
                                              "Error Class: EDatabaseError\r\n"
                                              "Error Message: near \"FROM\":\nsyntax error\n"
                                              "T\u00f6ne\r\n-->>\r\n")
                                .toUtf8());
    }

    void existingBytesKept_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("joint");
        // Bytes that are not valid UTF-8 must survive. This holds only if the file is appended to
        // as raw bytes, without being decoded and written again.
        QTest::newRow("entries of another encoding")
            << QByteArray("Error Message: Fehler \xe4\xf6\xfc \xff\xfe\x80\r\n-->>\r\n")
            << QByteArray();
        QTest::newRow("bare line feeds") << QByteArray("one\ntwo\n") << QByteArray();
        // A file whose last line has no break gets CRLF before the new entry, so the stamp starts
        // on a line of its own. A file already ending in LF gets nothing added.
        QTest::newRow("last line without a break")
            << QByteArray("\x01\x02 torn") << QByteArray("\r\n");
    }

    void existingBytesKept()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, joint);
        TestEnvironment env;
        // The folder is created here because this test writes the file before LogError ever runs.
        QDir().mkpath(env.documentsDir() + "/Gustrel");
        {
            // The inner block closes this file before LogError opens it to append.
            QFile f(errorLogFilePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        setNow(14, 5);
        LogError("EFileError", "later");
        // The expected entry is built by the same errorLogEntry, so this checks only what comes
        // before the entry.
        QCOMPARE(readLog(), before + joint +
                                errorLogEntry(QDateTime(QDate(2026, 3, 7), QTime(14, 5)),
                                              "EFileError", "later"));
    }

    void unwritableLogRaisesFileError()
    {
        TestEnvironment env;
        // With the folder blocked, LogError reports the failure by throwing EFileError, not by
        // returning.
        env.blockDataFolder();
        QVERIFY_THROWS_EXCEPTION(EFileError, LogError("EOSError", "x"));
    }

    void handlerFollowsTheSettingAtEveryCall()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        setNow(14, 5);
        // ivLOGFILE is off in a fresh environment, so this exception writes no file.
        ApplicationEventsException({"EFileError", "dropped"});
        QVERIFY(!QFileInfo::exists(errorLogFilePath()));
        QVERIFY(!Info.ReturnVariable(ivLOGFILE).toBool());

        // The setting is read at each call: switching it on and then off changes what the next
        // exception does.
        Info.SetVariable(ivLOGFILE, true);
        ApplicationEventsException({"EFileError", "kept"});
        QVERIFY(readLog().contains("Error Message: kept\r\n"));

        Info.SetVariable(ivLOGFILE, false);
        ApplicationEventsException({"EFileError", "dropped again"});
        QVERIFY(!readLog().contains("dropped"));
        // None of the three calls showed a dialog, whether it logged or not.
        QVERIFY(dialogs.shown().isEmpty());
    }

    void handlerSurvivesAnUnwritableLog()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        Info.SetVariable(ivLOGFILE, true);
        env.blockDataFolder();
        // A failed write inside the handler becomes a warning, not an exception or a dialog.
        // ignoreMessage also fails the test if that warning never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not log the error"));
        ApplicationEventsException({"EDatabaseError", "lost"});
        QVERIFY(dialogs.shown().isEmpty());
        // The handler is still usable afterwards.
        QFile::remove(env.documentsDir() + "/Gustrel");
        ApplicationEventsException({"EDatabaseError", "kept"});
        QVERIFY(readLog().contains("Error Message: kept\r\n"));
    }

    void runReportingErrorsNamesTheClass_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("line");
        // kind picks what the function throws. The program's own error logs its class name, a
        // std::exception logs as Exception, and std::bad_alloc logs as EOutOfMemory even though it
        // is also a std::exception. Anything else is checked by its message line.
        QTest::newRow("program error") << 0 << QByteArray("Error Class: EVariantError\r\n");
        QTest::newRow("standard exception") << 1 << QByteArray("Error Class: Exception\r\n");
        QTest::newRow("out of memory") << 2 << QByteArray("Error Class: EOutOfMemory\r\n");
        QTest::newRow("anything else") << 3 << QByteArray("Error Message: Unknown error\r\n");
    }

    void runReportingErrorsNamesTheClass()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, line);
        TestEnvironment env;
        Info.SetVariable(ivLOGFILE, true);
        const bool finished = runReportingErrors([kind] {
            switch (kind) {
            case 0:
                throw EVariantError("Could not convert");
            case 1:
                throw std::runtime_error("runtime");
            case 2:
                throw std::bad_alloc();
            default:
                // An int is not an exception class, yet it still ends the function and is logged
                // as an unknown error.
                throw 42;
            }
        });
        // runReportingErrors returns false when the function threw and true when it returned
        // normally, as the empty lambda below shows.
        QVERIFY(!finished);
        // If the check fails, the whole log is printed.
        QVERIFY2(readLog().contains(line), readLog().constData());
        QVERIFY(runReportingErrors([] {}));
    }
};

QTEST_GUILESS_MAIN(TstErrorLog)
#include "tst_errorlog.moc"
