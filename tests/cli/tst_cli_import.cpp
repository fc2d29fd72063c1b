/*
 * Tests gustrel-cli import on the fixture logs and samples, each test with its own CliRunner
 * prepared by steps that begin with init. disposal runs one table row per case: stored settings,
 * options and file in; exit code, summary line, the contents of the logs and backup folders, and
 * any delete confirmation out. The stored settings must come through unchanged. eventsMatchTheLog
 * builds the expected csv rows from a fixture's .events reference with expectedRows() and compares
 * them with the listing. Further tests check the JSON format, the sample folder and progress
 * output. Arguments such as {db}, {logs}, {clean} and {work} are passed to the runner as they
 * stand.
 */
#include "CliRunner.h"
#include "database/WindEventText.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Steps = QList<QStringList>;
// Lets QTest hold Steps in a data column.
Q_DECLARE_METATYPE(Steps)

// gustrel-cli import over real files: what becomes of each file by option and setting,
// the stored settings left as they were, and the events listed afterwards against those
// the log files' generator put in.
class TstCliImport : public QObject
{
    Q_OBJECT

private:
    // Codes 0 to 18 take their text from WindEventText; higher codes such as 21 get an empty
    // string.
    static QString text(int code)
    {
        return code <= 18 ? QString::fromLatin1(WindEventText[size_t(code)].data(),
                                                qsizetype(WindEventText[size_t(code)].size()))
                          : QString();
    }

    // The event rows a log file's reference lists, as the csv listing writes them: one row
    // per stored record, three for a units change; plain records carry no limit.
    static QStringList expectedRows(const QString& fixture, int download)
    {
        // The reference sits beside the fixture under the same name plus ".events".
        QFile f(CliRunner::fixture(fixture + QStringLiteral(".events")));
        // A missing reference gives no rows, which the size check in eventsMatchTheLog catches.
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        // Plain codes are written with a limit of -1 and an empty peak.
        static const QList<int> plain{0, 1, 7, 8, 9, 10, 11, 12, 14, 15};
        QStringList rows;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            // A record line has five '|' fields: the code, the date and time, a value, a second
            // value used only by code 18, and the units.
            const QStringList p = line.split(QLatin1Char('|'));
            if (p.size() != 5)
                continue; // the message lines
            const int code = p.at(0).toInt();
            // Rows follow the csv header order: download, time, code, text, units, limit, peak.
            const QString head = QStringLiteral("%1,%2,").arg(download).arg(p.at(1));
            const QString units = p.at(4);
            const auto row = [&](int c, const QString& limit, const QString& peak) {
                rows
                    << head +
                           QStringLiteral("%1,%2,%3,%4,%5").arg(c).arg(text(c), units, limit, peak);
            };
            // Code 6 puts -1 as the limit and its value as the peak. Other non-plain codes put the
            // value as the limit with no peak.
            if (code == 6)
                row(6, QStringLiteral("-1"), p.at(2));
            else if (plain.contains(code))
                row(code, QStringLiteral("-1"), QString());
            else
                row(code, p.at(2), QString());
            // A units change yields three rows. A line "18|2015-03-18 07:10:00|864|40|2" in
            // download 1 gives code 18 and code 16 with limit 864, then code 17 with limit 40.
            if (code == 18) {
                row(16, p.at(2), QString());
                row(17, p.at(3), QString());
            }
        }
        return rows;
    }

private slots:
    void disposal_data()
    {
        QTest::addColumn<Steps>("settings");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("became");   // in the summary line
        QTest::addColumn<QString>("left");     // the source folder afterwards
        QTest::addColumn<QString>("backedUp"); // the backup folder afterwards
        QTest::addColumn<QString>("question"); // the delete question's answer, if asked

        const QString clean = QStringLiteral("WSLOG1234_150316.wss");
        const QString damaged = QStringLiteral("WSLOG0042_160227.wss");
        // Steps that store both disposal settings, in the pattern "#setting", name, value.
        const auto stored = [](const char* backup, const char* del) {
            return Steps{{"#setting", "Backup On Read", backup},
                         {"#setting", "Delete On Read", del}};
        };
        // An empty expectation means an empty folder, or no question asked.
        const QString none;
        // With no settings stored, the file ends up in the backup folder under a .w~s name.
        QTest::newRow("settings as installed: backup")
            << Steps{} << QStringList{} << clean << 0
            << "backed up to .*__backup.WSLOG1234_150316\\.w~s$" << none << "WSLOG1234_150316.w~s"
            << none;
        QTest::newRow("settings: delete") << stored("0", "1") << QStringList{} << clean << 0
                                          << "deleted$" << none << none << none;
        QTest::newRow("settings: leave") << stored("0", "0") << QStringList{} << clean << 0
                                         << "left in place$" << clean << none << none;
        // With both settings on, the damaged file is backed up, not deleted.
        QTest::newRow("settings: both, backup wins")
            << stored("1", "1") << QStringList{} << damaged << 1 << "backed up" << none
            << "WSLOG0042_160227.w~s" << none;
        QTest::newRow("--keep over the settings")
            << stored("1", "0") << QStringList{"--keep"} << clean << 0 << "left in place$" << clean
            << none << none;
        QTest::newRow("--backup over the settings")
            << stored("0", "1") << QStringList{"--backup"} << damaged << 1 << "backed up" << none
            << "WSLOG0042_160227.w~s" << none;
        QTest::newRow("--delete, clean file") << stored("1", "0") << QStringList{"--delete"}
                                              << clean << 0 << "deleted$" << none << none << none;
        // Corrupt records make --delete ask for confirmation. Without --yes the answer is Cancel
        // and the file stays.
        QTest::newRow("--delete, corrupt records")
            << stored("1", "0") << QStringList{"--delete"} << damaged << 1
            << "kept: corrupt records, delete not confirmed \\(--yes confirms\\)$" << damaged
            << none << "Cancel";
        QTest::newRow("--delete --yes, corrupt records")
            << stored("1", "0") << QStringList{"--delete", "--yes"} << damaged << 1 << "deleted$"
            << none << none << "OK";
        QTest::newRow("settings: delete, corrupt records")
            << stored("0", "1") << QStringList{} << damaged << 1 << "kept: corrupt" << damaged
            << none << "Cancel";
        // The "#file" step puts a file of that name in the backup folder first. The import then
        // renames the log in place, so both folders hold the .w~s name.
        QTest::newRow("backup folder holds the name already")
            << Steps{{"#file", "{backup}/WSLOG1234_150316.w~s", "older"}} << QStringList{"--backup"}
            << clean << 0 << "renamed in place: the backup folder already holds"
            << "WSLOG1234_150316.w~s"
            << "WSLOG1234_150316.w~s" << none;
    }
    void disposal()
    {
        QFETCH(Steps, settings);
        QFETCH(QStringList, options);
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        QFETCH(QString, became);
        QFETCH(QString, left);
        QFETCH(QString, backedUp);
        QFETCH(QString, question);
        CliRunner cli;
        // init must run before the settings it stores. prepare returns an empty string on success
        // and otherwise a message to show.
        const QString unprepared = cli.prepare(Steps{{"init", "{db}"}} + settings);
        QVERIFY2(unprepared.isEmpty(), qPrintable(unprepared));
        // Read now so they can be compared after runs that pass options.
        const QString backupBefore = cli.setting(QStringLiteral("Backup On Read"));
        const QString deleteBefore = cli.setting(QStringLiteral("Delete On Read"));
        // Removes the other fixture, so the folder checks concern only the file under test.
        QDir(cli.logs())
            .remove(file == QLatin1String("WSLOG1234_150316.wss")
                        ? QStringLiteral("WSLOG0042_160227.wss")
                        : QStringLiteral("WSLOG1234_150316.wss"));

        const CliRunner::Result r = cli.run(QStringList{"--database", "{db}", "import"} + options +
                                            QStringList{"{logs}/" + file});
        // Both outputs, added to failure messages.
        const QString seen = QStringLiteral("\n--- stdout:\n%1--- stderr:\n%2").arg(r.out, r.err);
        QVERIFY2(r.exitCode == exitCode, qPrintable(QString::number(r.exitCode) + seen));
        // Multiline lets "$" anchor at the end of the summary line rather than at the end of all
        // output.
        QVERIFY2(
            QRegularExpression(became, QRegularExpression::MultilineOption).match(r.out).hasMatch(),
            qPrintable(seen));
        // Names joined by spaces; an empty string means the folder is empty.
        QCOMPARE(QDir(cli.logs()).entryList(QDir::Files).join(' '), left);
        QStringList backup = QDir(cli.backup()).entryList(QDir::Files);
        QCOMPARE(backup.join(' '), backedUp);
        const QString asked = QStringLiteral(
            "Confirmation [Gustrel]: Some Records Corrupt - Continue with Delete? -> ");
        // The question appears exactly when the row expects an answer.
        QCOMPARE(r.err.contains(asked), !question.isEmpty());
        if (!question.isEmpty())
            QVERIFY2(r.err.contains(asked + question + QLatin1Char('\n')), qPrintable(seen));
        // Options hold for the run only: the desktop program finds its settings as they were.
        if (!options.isEmpty()) {
            QCOMPARE(cli.setting(QStringLiteral("Backup On Read")), backupBefore);
            QCOMPARE(cli.setting(QStringLiteral("Delete On Read")), deleteBefore);
        }
    }

    // Every stored record of the log files is listed, with its values, under its download.
    void eventsMatchTheLog_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("download");
        QTest::newRow("clean") << "WSLOG1234_150316.wss" << 1;
        QTest::newRow("damaged") << "WSLOG0042_160227.wss" << 2;
    }
    void eventsMatchTheLog()
    {
        QFETCH(QString, fixture);
        QFETCH(int, download);
        CliRunner cli;
        // One run each: within a run a leading plain record takes its units from the file
        // before, which the reference of each file cannot know.
        const QString unprepared =
            cli.prepare({{"init", "{db}"},
                         {"--database", "{db}", "import", "--keep", "{clean}"},
                         {"--database", "{db}", "import", "--keep", "{damaged}"}});
        QVERIFY2(unprepared.isEmpty(), qPrintable(unprepared));
        const CliRunner::Result r = cli.run({"--database", "{db}", "events", "--download",
                                             QString::number(download), "--format", "csv"});
        QCOMPARE(r.exitCode, 0);
        QStringList rows = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(
            rows.takeFirst(),
            QStringLiteral("DownLoad,DateTime,ErrorCode,ErrorStr,EngUnits,SetLimit,PeakSpeed"));
        // In time order...
        for (qsizetype i = 1; i < rows.size(); ++i)
            QVERIFY2(rows.at(i - 1).section(',', 1, 1) <= rows.at(i).section(',', 1, 1),
                     qPrintable(rows.at(i)));
        // ...every row the log holds, no other.
        QStringList expected = expectedRows(fixture, download);
        // Stops a missing or unparsed reference from passing.
        QVERIFY(expected.size() > 40);
        // Order is already checked above, so sorting both only keeps rows with equal times from
        // failing the comparison.
        rows.sort();
        expected.sort();
        QCOMPARE(rows, expected);
    }

    // The same rows as JSON, with numbers as numbers and missing values as null.
    void eventsAsJson()
    {
        CliRunner cli;
        const QString unprepared =
            cli.prepare({{"init", "{db}"}, {"--database", "{db}", "import", "--keep", "{clean}"}});
        QVERIFY2(unprepared.isEmpty(), qPrintable(unprepared));
        const CliRunner::Result r =
            cli.run({"--database", "{db}", "events", "--unit", "1234", "--from", "2015-03-18",
                     "--to", "2015-03-18", "--format", "json"});
        QCOMPARE(r.exitCode, 0);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        const QJsonArray events = doc.array();
        // 12 records, the units change giving three rows (codes 18, 16, 17), makes 14.
        QCOMPARE(events.size(), 14); // 12 records, one a units change
        QJsonObject units;
        for (const QJsonValue& v : events)
            if (v.toObject().value("ErrorCode").toInt() == 18)
                units = v.toObject();
        QCOMPARE(units.value("DownLoad").toInt(), 1);
        QCOMPARE(units.value("DateTime").toString(), QStringLiteral("2015-03-18 07:10:00"));
        QCOMPARE(units.value("ErrorStr").toString(), QStringLiteral("Units of Measure Changed"));
        QCOMPARE(units.value("EngUnits").toDouble(), 2.0);
        QCOMPARE(units.value("SetLimit").toDouble(), 864.0);
        // The units change row carries no peak.
        QVERIFY(units.value("PeakSpeed").isNull());
        // Code 21 has no text, so its ErrorStr must be null rather than an empty string.
        const auto noText = std::find_if(events.begin(), events.end(), [](const QJsonValue& v) {
            return v.toObject().value("ErrorCode").toInt() == 21;
        });
        QVERIFY(noText != events.end());
        QVERIFY(noText->toObject().value("ErrorStr").isNull());
    }

    // The README's session: the samples, as a copy, each with the records its reference
    // lists.
    void theSamples()
    {
        CliRunner cli;
        const QDir samples(QStringLiteral(GUSTREL_SOURCE_DIR "/samples/WIND_SPD"));
        const QStringList names = samples.entryList({QStringLiteral("*.wss")}, QDir::Files);
        // The sample folder holds four logs.
        QCOMPARE(names.size(), 4);
        // The import runs on a copy in the runner's work folder.
        QVERIFY(QDir(cli.work()).mkdir(QStringLiteral("WIND_SPD")));
        for (const QString& name : names)
            QVERIFY(QFile::copy(samples.filePath(name), cli.work() + "/WIND_SPD/" + name));
        QVERIFY(cli.prepare({{"init", "{db}"}}).isEmpty());
        const CliRunner::Result r =
            cli.run({"--database", "{db}", "import", "--keep", "{work}/WIND_SPD"});
        // Exit code 1, since the WSLOG3105 sample is not read cleanly.
        QCOMPARE(r.exitCode, 1);
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One summary line per file, matched to the name-sorted list by index.
        QCOMPARE(lines.size(), names.size());
        for (qsizetype i = 0; i < names.size(); ++i) {
            QFile reference(QStringLiteral(GUSTREL_SOURCE_DIR "/samples/reference/") + names.at(i) +
                            QStringLiteral(".events"));
            QVERIFY(reference.open(QIODevice::ReadOnly | QIODevice::Text));
            // Record lines are those that start with digits followed by '|'.
            const qsizetype records = QString::fromUtf8(reference.readAll())
                                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                          .filter(QRegularExpression(QStringLiteral("^\\d+\\|")))
                                          .size();
            const bool clean = !names.at(i).startsWith(QLatin1String("WSLOG3105"));
            // The text after the file path is compared. mid(5, 4) takes the serial from a name,
            // e.g. 1234 from WSLOG1234_150316.wss.
            QCOMPARE(lines.at(i).section(QStringLiteral(": "), 1),
                     QStringLiteral("download %1, unit %2, %3 records stored, %4, left in place")
                         .arg(i + 1)
                         .arg(names.at(i).mid(5, 4))
                         .arg(records)
                         .arg(clean ? "read cleanly" : "NOT read cleanly"));
        }
        // The message the WSLOG3105 sample raises on standard error.
        QVERIFY(r.err.contains(QStringLiteral(
            "Error [Gustrel]: Found Termination in Record 542 But record discarded\n")));
    }

    // Progress when asked for, on lines of its own, apart from the messages and results.
    void progress()
    {
        CliRunner cli;
        const QString unprepared = cli.prepare({{"init", "{db}"}});
        QVERIFY2(unprepared.isEmpty(), qPrintable(unprepared));
        // Without --progress, no progress lines are written.
        const CliRunner::Result quiet =
            cli.run({"--database", "{db}", "import", "--keep", "{clean}"});
        QVERIFY(!quiet.err.contains(QStringLiteral("Importing")));
        const CliRunner::Result r =
            cli.run({"--database", "{db}", "import", "--keep", "--progress", "{logs}"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Importing 1/2 WSLOG0042_160227.wss\n")),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("Importing 2/2 WSLOG1234_150316.wss 100%\n")),
                 qPrintable(r.err));
        // Progress goes only to standard error.
        QVERIFY(!r.out.contains(QStringLiteral("Importing")));
        // No carriage returns, so each progress update is a full line rather than a rewrite.
        QVERIFY(!r.err.contains(QLatin1Char('\r')));
    }
};

QTEST_GUILESS_MAIN(TstCliImport)
#include "tst_cli_import.moc"
