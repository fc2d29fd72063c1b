/*
 * Runs one gustrel-cli session per engine row from addEngineRows, all against a single database:
 * creating it, importing two logs, registering one unit, listing downloads and events as csv,
 * writing two PDF reports and checking the tables. The helper on() puts the database option in
 * front of each command and compares the exit code. pdfText() turns a written report back into
 * text for the checks. For PostgreSQL a TestDatabase on the test server replaces the SQLite file
 * in the runner's work folder.
 */
#include "CliRunner.h"
#include "PdfText.h"
#include "TestDatabase.h"

#include <QFileInfo>
#include <QtTest>

// A fleet owner's session with gustrel-cli on each database engine: a new database, the
// logs of two units imported, one unit registered, listings and reports as PDF files.
class TstCliEngines : public QObject
{
    Q_OBJECT

private:
    // Runs the command on the database and checks its exit code; returns standard output.
    static QString on(const CliRunner& cli, const QString& database, QStringList args, int exitCode,
                      QString* err = nullptr)
    {
        // The database option goes ahead of the subcommand and its arguments.
        const CliRunner::Result r = cli.run(QStringList{"--database", database} + args);
        if (err)
            *err = r.err;
        if (r.exitCode != exitCode)
            qWarning("%s: exit code %d\n%s%s", qPrintable(args.join(' ')), r.exitCode,
                     qPrintable(r.out), qPrintable(r.err));
        // On a wrong exit code the caller gets a marker such as "<exit code 0>" instead of the
        // output, so its following comparison fails. A second "units add 1234" that exits 5 as
        // expected returns its empty standard output.
        return r.exitCode == exitCode ? r.out : QStringLiteral("<exit code %1>").arg(r.exitCode);
    }

    static QString pdfText(const QString& path)
    {
        QString error;
        const QStringList pages = pdfPages(path, &error);
        // No pages counts as a failed read: the error is printed and the empty result makes every
        // contains() check fail.
        if (pages.isEmpty())
            qWarning("%s", qPrintable(error));
        // Form feeds keep page breaks visible while one search still covers the whole report.
        return pages.join(QLatin1Char('\f'));
    }

private slots:
    void session_data() { addEngineRows(); }
    void session()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        CliRunner cli;
        // PostgreSQL: an empty database on the test server, as an administrator makes one.
        std::unique_ptr<TestDatabase> server;
        // The unique_ptr keeps the PostgreSQL database for the whole session; SQLite only needs a
        // file path.
        QString database = cli.work() + QStringLiteral("/fleet.sqlite");
        if (engine == QLatin1String("postgresql")) {
            server = std::make_unique<TestDatabase>(engine);
            database = server->path();
        }

        QVERIFY(cli.run({"init", database}).out.startsWith("created the empty database"));
        // A second init of the same database is refused with exit code 5.
        QCOMPARE(cli.run({"init", database}).exitCode, 5);
        // Exit code 1 goes with the damaged file being reported as NOT read cleanly.
        const QString imported = on(cli, database, {"import", "--keep", "{clean}", "{damaged}"}, 1);
        QVERIFY2(imported.contains("download 1, unit 1234, 46 records stored, read cleanly"),
                 qPrintable(imported));
        QVERIFY2(imported.contains("download 2, unit 0042, 42 records stored, NOT read cleanly"),
                 qPrintable(imported));
        QCOMPARE(on(cli, database, {"units", "add", "1234", "Tower crane 7"}, 0),
                 QStringLiteral("added unit 1234\n"));
        QCOMPARE(on(cli, database, {"units", "add", "1234"}, 5), QString());

        const QStringList downloads =
            on(cli, database, {"downloads", "--format", "csv"}, 0).split('\n', Qt::SkipEmptyParts);
        // The header plus one line for each of the two downloads.
        QCOMPARE(downloads.size(), 3);
        QVERIFY2(downloads.at(1).startsWith("1,1234,Tower crane 7,"), qPrintable(downloads.at(1)));
        QVERIFY(downloads.at(1).endsWith(",2015-03-16 06:58:12,2015-03-19 18:00:41"));
        // 0042 was never registered, so its name column is empty.
        QVERIFY(downloads.at(2).startsWith("2,0042,,"));

        const QStringList day = on(cli, database,
                                   {"events", "--unit", "1234", "--from", "2015-03-17", "--to",
                                    "2015-03-17", "--format", "csv"},
                                   0)
                                    .split('\n', Qt::SkipEmptyParts);
        // The header plus the 13 events of 17 March for unit 1234.
        QCOMPARE(day.size(), 1 + 13);
        QCOMPARE(day.at(1), QStringLiteral("1,2015-03-17 06:58:12,12,Powerup / Anemometer "
                                           "ReConnected,1,-1,"));
        QCOMPARE(day.last(), QStringLiteral("1,2015-03-17 17:30:00,0,Vuvozerir Board Not "
                                            "Connected,1,-1,"));

        // All registered units: 0042 is not registered and is left out, with its message.
        QString err;
        const QString all = cli.work() + QStringLiteral("/all.pdf");
        QVERIFY(on(cli, database, {"report", "--all", "-o", all}, 0, &err).startsWith(all + ": "));
        QVERIFY2(err.contains("Information [Gustrel]: Unit Serial Number 0042 not Setup and Won't "
                              "be printed!"),
                 qPrintable(err));
        QString text = pdfText(all);
        QVERIFY2(text.contains("Serial Number: 1234") && text.contains("Tower crane 7"),
                 qPrintable(text));
        QVERIFY(text.contains("19 Mar 2015"));
        // Neither the unregistered unit nor its 2016 dates may reach the report.
        QVERIFY(!text.contains("0042") && !text.contains("2016"));

        // One unit, one day, registered or not.
        const QString one = cli.work() + QStringLiteral("/one.pdf");
        on(cli, database,
           {"report", "--unit", "0042", "--from", "2016-03-01", "--to", "2016-03-01", "-o", one},
           0);
        text = pdfText(one);
        QVERIFY2(text.contains("01 Mar 2016"), qPrintable(text));
        // With --from and --to equal, the days on either side stay out.
        QVERIFY(!text.contains("29 Feb 2016") && !text.contains("02 Mar 2016"));

        QVERIFY(on(cli, database, {"check"}, 0).endsWith("All tables found.\n"));
    }
};

QTEST_GUILESS_MAIN(TstCliEngines)
#include "tst_cli_engines.moc"
