/*
 * Drives the real command-line program the way a user would, from data rows of a Qt test. Each row
 * of commandLines_data gives preparing steps, the arguments, the expected exit code, patterns that
 * standard output and standard error must match, and a pattern standard error must not match.
 * commandLines plays each row in a fresh CliRunner, so no row sees files or settings left by
 * another. errorsGoToTheErrorLog runs one failing report with "Log Errors" on and off and checks
 * the error log file.
 */
#include "CliRunner.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using Steps = QList<QStringList>;
// Registers the list of steps as a metatype so a QTest column can hold it.
Q_DECLARE_METATYPE(Steps)

// gustrel-cli driven as a user drives it: each row is a command line run after some
// preparing steps (see CliRunner::prepare), against real files and a real SQLite database, with the
// exit code and what it writes to standard output and standard error.
class TstCli : public QObject
{
    Q_OBJECT

private:
    static QRegularExpression pattern(const QString& p)
    {
        // With MultilineOption, ^ and $ match at each line, so "^added unit 1234$" needs only one
        // matching line, while \A and \z anchor the whole output.
        return QRegularExpression(p, QRegularExpression::MultilineOption);
    }

    // An empty database at {db}, enough for commands that only need one to open.
    static Steps initDb() { return {{"init", "{db}"}}; }
    static Steps imported()
    {
        // The clean log becomes download 1 and the damaged one download 2; the import ends with 1
        // because of the damaged file, which prepare accepts.
        return {{"init", "{db}"},
                {"--database", "{db}", "import", "--keep", "{clean}", "{damaged}"}};
    }
    // Prefixes the global option that selects {db} as the database.
    static QStringList db(QStringList args) { return QStringList{"--database", "{db}"} + args; }

private slots:
    void commandLines_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");    // must match (multi-line pattern)
        QTest::addColumn<QString>("err");    // must match
        // Checked only when not empty, as commandLines shows.
        QTest::addColumn<QString>("errNot"); // must not match (empty: not checked)

        const Steps none;
        // Help and usage.
        QTest::newRow("no arguments")
            << none << QStringList{} << 2 << "^$"
            << "^gustrel-cli: no command given \\(see gustrel-cli --help\\)$"
            << "";
        QTest::newRow("help") << none << QStringList{"--help"} << 0
                              << "^Commands:$(.|\\n)*^  import (.|\\n)*^Exit codes:$(.|\\n)*^  6 "
                              << "^$"
                              << "";
        QTest::newRow("version") << none << QStringList{"--version"} << 0
                                 << "^gustrel-cli \\d+\\.\\d+\\.\\d+\\.\\d+ \\(.+\\)$"
                                 << "^$"
                                 << "";
        // One row per command, each checking that its help starts with its usage line and ends
        // with the global options.
        for (const char* c :
             {"import", "downloads", "events", "units", "clear", "report", "check", "init"})
            QTest::newRow(qPrintable(QStringLiteral("help of %1").arg(c)))
                << none << QStringList{c, "--help"} << 0
                << QStringLiteral("\\AUsage: gustrel-cli %1 (.|\\n)*^Global options:$").arg(c)
                << "^$"
                << "";
        QTest::newRow("unknown command") << none << QStringList{"export"} << 2 << "^$"
                                         << "^gustrel-cli: unknown command \"export\""
                                         << "";
        QTest::newRow("unknown option")
            << initDb() << db({"downloads", "--all"}) << 2 << "^$"
            << "^gustrel-cli: Unknown option 'all'\\. \\(see gustrel-cli "
               "downloads --help\\)$"
            << "";
        QTest::newRow("option without value")
            << none << QStringList{"events", "--download"} << 2 << "^$"
            << "Missing value after '--download'"
            << "";
        QTest::newRow("bad date")
            << initDb()
            << db({"events", "--unit", "1234", "--from", "2015-02-30", "--to", "2015-03-01"}) << 2
            << "^$"
            << "^gustrel-cli: --from 2015-02-30 is not a date written yyyy-mm-dd"
            << "";
        QTest::newRow("date in another form")
            << initDb()
            << db({"events", "--unit", "1234", "--from", "16/03/2015", "--to", "2015-03-17"}) << 2
            << "^$"
            << "--from 16/03/2015 is not a date"
            << "";
        QTest::newRow("only one end of a range")
            << initDb() << db({"report", "--all", "--from", "2015-03-16", "-o", "{work}/r.pdf"})
            << 2 << "^$"
            << "^gustrel-cli: give both --from and --to, or neither"
            << "";
        QTest::newRow("two disposals")
            << none << QStringList{"import", "--backup", "--delete", "{clean}"} << 2 << "^$"
            << "--backup, --delete and --keep exclude"
            << "";
        QTest::newRow("import without files") << none << QStringList{"import"} << 2 << "^$"
                                              << "import: too few arguments"
                                              << "";
        QTest::newRow("events without selection") << initDb() << db({"events"}) << 2 << "^$"
                                                  << "give either --download or --unit"
                                                  << "";
        QTest::newRow("report without output") << initDb() << db({"report", "--all"}) << 2 << "^$"
                                               << "give the PDF file to write with -o FILE"
                                               << "";
        QTest::newRow("unknown format")
            << initDb() << db({"downloads", "--format", "xml"}) << 2 << "^$"
            << "--format xml: the formats are table, csv or json"
            << "";
        QTest::newRow("empty database option")
            << none << QStringList{"--database=", "downloads"} << 2 << "^$"
            << "--database needs a file"
            << "";

        // The database.
        QTest::newRow("database file missing")
            << none << QStringList{"--database", "{work}/none.sqlite", "downloads"} << 4 << "^$"
            << "^gustrel-cli: no database file .*/none\\.sqlite \\(make one with: gustrel-cli init"
            << "";
        QTest::newRow("settings' database missing")
            << Steps{{"#setting", "DataBase Path", "{work}/nowhere"}} << QStringList{"downloads"}
            << 4 << "^$"
            << "^gustrel-cli: no database file .*/nowhere/GustrelDB\\.sqlite, which the "
               "settings name"
            << "";
        QTest::newRow("settings name the database")
            << Steps{{"init", "{work}/Fleet.sqlite"},
                     {"#setting", "DataBase Path", "{work}"},
                     {"#setting", "DataBase Name", "Fleet.sqlite"},
                     {"--database", "{work}/Fleet.sqlite", "units", "add", "7", "Harbour crane"}}
            << QStringList{"units", "list", "--format", "csv"} << 0
            << "\\ASerialNumber,Description\\n7,Harbour crane\\n\\z"
            << "^$"
            << "";
        QTest::newRow("not a database")
            << Steps{{"#file", "{work}/notes.sqlite", "Shopping list: bolts, grease, rope."}}
            << QStringList{"--database", "{work}/notes.sqlite", "downloads"} << 4 << "^$"
            << "^gustrel-cli: The file .*notes\\.sqlite cannot be used as a database"
            << "";
        // errNot makes sure check creates no tables in a database that is not the program's.
        QTest::newRow("foreign database")
            << Steps{{"#sqlite", "{work}/other.sqlite", "CREATE TABLE Invoices (Id INTEGER)"}}
            << QStringList{"--database", "{work}/other.sqlite", "check"} << 4 << "^$"
            << "is not a Gustrel database: it has none of the tables DownloadReqTable, "
               "EquipmentTable and EventTable$"
            << "Created table";
        QTest::newRow("unreachable server")
            << none
            << QStringList{"--database", "postgresql://gustrel@127.0.0.1:1/fleet?connect_timeout=5",
                           "downloads"}
            << 4 << "^$"
            << "^gustrel-cli: Could not connect to the database server"
            << "";

        // A new database.
        QTest::newRow("init") << none << QStringList{"init", "{work}/New.sqlite"} << 0
                              << "^created the empty database .*New\\.sqlite$"
                              << "^$"
                              << "";
        QTest::newRow("init over a file")
            << initDb() << QStringList{"init", "{db}"} << 5 << "^$"
            << "db\\.sqlite exists already; init never replaces a file"
            << "";
        QTest::newRow("init in a missing folder")
            << none << QStringList{"init", "{work}/no/such/folder/New.sqlite"} << 4 << "^$"
            << "^gustrel-cli: Could not open the database file"
            << "";
        QTest::newRow("init with --database")
            << none << QStringList{"--database", "{db}", "init", "{work}/New.sqlite"} << 2 << "^$"
            << "init takes the new database as its argument"
            << "";

        // Import.
        QTest::newRow("import a clean file")
            << initDb() << db({"import", "--keep", "{clean}"}) << 0
            << "\\A.*WSLOG1234_150316\\.wss: download 1, unit 1234, 46 records stored, read "
               "cleanly, "
               "left in place\\n\\z"
            << "^Message \\[Gustrel\\]: 46 Records were read into Database$"
            << "Error";
        QTest::newRow("import a damaged file")
            << initDb() << db({"import", "--keep", "{damaged}"}) << 1
            << "WSLOG0042_160227\\.wss: download 1, unit 0042, 42 records stored, NOT read cleanly"
            << "\\A^Error \\[Gustrel\\]: Found Termination in Record 21 But record discarded\\n"
               "Error \\[Gustrel\\]: Error Reading Data in Record 43\\n"
               "Message \\[Gustrel\\]: 44 Records were read into Database\\n\\z"
            << "";
        QTest::newRow("suppressed warnings")
            << initDb() << db({"import", "--keep", "--suppress-warnings", "{damaged}"}) << 1
            << "NOT read cleanly"
            << "^Message \\[Gustrel\\]: 44 Records were read into Database$"
            << "Found Termination|Error Reading";
        QTest::newRow("import a folder, by name")
            << initDb() << db({"import", "--keep", "{logs}"}) << 1
            << "\\A.*WSLOG0042_160227\\.wss: download 1, unit 0042, .*\\n"
               ".*WSLOG1234_150316\\.wss: download 2, unit 1234, .*\\n\\z"
            << "44 Records(.|\\n)*46 Records"
            << "";
        QTest::newRow("import in the order given")
            << initDb() << db({"import", "--keep", "{clean}", "{damaged}"}) << 1
            << "\\A.*WSLOG1234_150316\\.wss: download 1, .*\\n.*WSLOG0042_160227\\.wss: download 2"
            << ""
            << "";
        QTest::newRow("a missing file imports nothing")
            << initDb() << db({"import", "--keep", "{clean}", "{logs}/WSLOG9999_000000.wss"}) << 3
            << "^$"
            << "^gustrel-cli: no such file or folder: .*WSLOG9999_000000\\.wss$"
            << "Records were read";
        QTest::newRow("a folder without log files")
            << initDb() << db({"import", "{work}"}) << 0 << "^$"
            << "^gustrel-cli: no log files \\(names ending in wss\\) in "
            << "";

        // Downloads and events.
        QTest::newRow("downloads")
            << imported() << db({"downloads", "--format", "csv"}) << 0
            << "\\ADownLoad,CraneID,Description,DateTime,FromDate,ToDate\\n"
               "1,1234,,\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,2015-03-16 06:58:12,2015-03-19 "
               "18:00:41\\n"
               "2,0042,,[-0-9: ]{19},2016-02-27 06:58:12,2016-03-02 17:30:00\\n\\z"
            << "^$"
            << "";
        QTest::newRow("downloads with descriptions")
            << imported() +
                   Steps{{"--database", "{db}", "units", "add", "0042", "Tower crane, \"north\""}}
            << db({"downloads", "--format", "csv"}) << 0
            << "^2,0042,\"Tower crane, \"\"north\"\"\",[-0-9: ]{19},2016-02-27"
            << "^$"
            << "";
        QTest::newRow("downloads as a table") << imported() << db({"downloads"}) << 0
                                              << "\\ADownLoad  CraneID  Description  DateTime      "
                                                 "       FromDate             ToDate\\n"
                                                 "       1  1234                  [-0-9: ]{19}  "
                                                 "2015-03-16 06:58:12  2015-03-19 18:00:41\\n"
                                              << "^$"
                                              << "";
        QTest::newRow("events of a day")
            << imported()
            << db({"events", "--unit", "1234", "--from", "2015-03-18", "--to", "2015-03-18",
                   "--format", "csv"})
            << 0
            << "\\ADownLoad,DateTime,ErrorCode,ErrorStr,EngUnits,SetLimit,PeakSpeed\\n"
               "1,2015-03-18 06:58:12,12,Powerup / Anemometer ReConnected,2,-1,\\n"
               "1,2015-03-18 07:00:00,13,Continuous Log,2,80,\\n"
               "1,2015-03-18 07:03:00,15,System Password Entered,1,-1,\\n"
               "(1,2015-03-18 [^\\n]*\\n)+\\z"
            << "^$"
            << "";
        QTest::newRow("events of a unit without downloads")
            << imported() << db({"events", "--unit", "7777", "--format", "csv"}) << 0
            << "\\ADownLoad,DateTime,ErrorCode,ErrorStr,EngUnits,SetLimit,PeakSpeed\\n\\z"
            << "^$"
            << "";
        QTest::newRow("events of an unknown download")
            << imported() << db({"events", "--download", "9"}) << 5 << "^$"
            << "^gustrel-cli: there is no download 9$"
            << "";
        QTest::newRow("events of a download that is no number")
            << imported() << db({"events", "--download", "first"}) << 2 << "^$"
            << "--download first is not a download number"
            << "";

        // The unit register.
        QTest::newRow("add a unit")
            << initDb() << db({"units", "add", "1234", "Tower crane 7"}) << 0 << "^added unit 1234$"
            << "^$"
            << "";
        QTest::newRow("list units")
            << initDb() +
                   Steps{db({"units", "add", "1234", "Tower crane 7"}), db({"units", "add", "42"})}
            << db({"units", "list", "--format", "json"}) << 0
            << "\\A\\[\\n  \\{\"SerialNumber\": \"1234\", \"Description\": \"Tower crane 7\"\\},\\n"
               "  \\{\"SerialNumber\": \"42\", \"Description\": \"\"\\}\\n\\]\\n\\z"
            << "^$"
            << "";
        QTest::newRow("duplicate unit")
            << initDb() + Steps{db({"units", "add", "1234"})}
            << db({"units", "add", "1234", "Again"}) << 5 << "^$"
            << "\\A^Warning \\[Gustrel\\]: Duplicate Unit Serial Number\\n\\z"
            << "";
        QTest::newRow("serial number too long")
            << initDb() << db({"units", "add", "1234567890123456"}) << 5 << "^$"
            << "^Error \\[Gustrel\\]: A unit serial number has at most 15 characters; "
               "\"1234567890123456\" has 16\\. No unit was added\\.$"
            << "";
        QTest::newRow("serial number of 15") << initDb() << db({"units", "add", "123456789012345"})
                                             << 0 << "^added unit 123456789012345$"
                                             << "^$"
                                             << "";
        QTest::newRow("empty serial number")
            << initDb() << db({"units", "add", ""}) << 5 << "^$"
            << "Enter the unit's serial number\\. No unit was added"
            << "";
        QTest::newRow("description too long")
            << initDb() << db({"units", "add", "1234", QString(51, QLatin1Char('x'))}) << 5 << "^$"
            << "A unit description has at most 50 characters; this one has 51\\."
            << "";
        QTest::newRow("describe a unit")
            << initDb() + Steps{db({"units", "add", "1234", "Old"}),
                                db({"units", "describe", "1234", "New"})}
            << db({"units", "list", "--format", "csv"}) << 0
            << "\\ASerialNumber,Description\\n1234,New\\n\\z"
            << "^$"
            << "";
        QTest::newRow("describe an unknown unit")
            << initDb() << db({"units", "describe", "1234", "New"}) << 5 << "^$"
            << "No unit with the serial number \"1234\" is registered\\."
            << "";
        QTest::newRow("remove a unit keeps its downloads")
            << imported() +
                   Steps{db({"units", "add", "1234", "Tower"}), db({"units", "remove", "1234"})}
            << db({"downloads", "--format", "csv"}) << 0 << "^1,1234,,(.|\\n)*^2,0042,,"
            << "^$"
            << "";
        QTest::newRow("remove an unknown unit")
            << initDb() << db({"units", "remove", "1234"}) << 5 << "^$"
            << "No unit with the serial number"
            << "";
        QTest::newRow("unknown units command")
            << initDb() << db({"units", "rename", "1"}) << 2 << "^$"
            << "unknown units command \"rename\""
            << "";
        QTest::newRow("units add without serial") << initDb() << db({"units", "add"}) << 2 << "^$"
                                                  << "units add takes SERIAL \\[DESCRIPTION\\]"
                                                  << "";

        // Reports (their contents: tst_cli_engines).
        const Steps registered = imported() + Steps{db({"units", "add", "1234", "Tower crane 7"})};
        QTest::newRow("report")
            << registered << db({"report", "--all", "-o", "{work}/r.pdf"}) << 0
            << "\\A.*r\\.pdf: \\d+ pages\\n\\z"
            << "\\A^Information \\[Gustrel\\]: Unit Serial Number 0042 not Setup "
               "and Won't be printed!\\n\\z"
            << "";
        QTest::newRow("report with another template")
            << registered + Steps{{"#copy", "{templates}/VuvoZerir Event All_Report.fr3",
                                   "{work}/Fleet.fr3"}}
            << db({"report", "--all", "--template", "{work}/Fleet.fr3", "-o", "{work}/r.pdf"}) << 0
            << "r\\.pdf: \\d+ pages"
            << ""
            << "";
        QTest::newRow("report template missing")
            << registered
            << db({"report", "--unit", "1234", "--template", "{work}/none.fr3", "-o",
                   "{work}/r.pdf"})
            << 3 << "^$"
            << "\\A^Warning \\[Gustrel\\]: Report Framework \\| \"none\\.fr3\" \\| file Not "
               "found!\\ngustrel-cli: no report template .*none\\.fr3\\n\\z"
            << "";
        QTest::newRow("template that does not fit")
            << registered
            << db({"report", "--unit", "1234", "--template",
                   "{templates}/VuvoZerir Event All_Report.fr3", "-o", "{work}/r.pdf"})
            << 6 << "^$"
            << "^gustrel-cli: Report template .*unknown field \"CraneID\""
            << "";
        QTest::newRow("nothing to report")
            << imported() << db({"report", "--all", "-o", "{work}/r.pdf"}) << 5 << "^$"
            << "Unit Serial Number 0042 not Setup(.|\\n)*^Information \\[Gustrel\\]: Please Setup "
               "Descriptions for Unit Serial Numbers\\ngustrel-cli: nothing to report; no file "
               "written\\n\\z"
            << "";
        QTest::newRow("report into a missing folder")
            << registered << db({"report", "--all", "-o", "{work}/no/r.pdf"}) << 3 << "^$"
            << "\\A^gustrel-cli: cannot write .*r\\.pdf: there is no folder .*no\\n\\z"
            << "";
        QTest::newRow("report on an empty day")
            << registered
            << db({"report", "--unit", "1234", "--from", "2015-01-01", "--to", "2015-01-01", "-o",
                   "{work}/r.pdf"})
            << 0 << "r\\.pdf: 1 pages"
            << "^$"
            << "";

        // Clearing old records.
        QTest::newRow("clear") << imported()
                               << db({"clear", "--from", "2015-03-16", "--to", "2015-03-19"}) << 0
                               << "\\A48 events deleted, 1 downloads deleted, 42 events left\\n\\z"
                               << "^$"
                               << "";
        QTest::newRow("cleared downloads are gone")
            << imported() + Steps{db({"clear", "--from", "2015-03-16", "--to", "2015-03-19"})}
            << db({"downloads", "--format", "csv"}) << 0 << "\\A[^\\n]*\\n2,0042,[^\\n]*\\n\\z"
            << "^$"
            << "";
        QTest::newRow("clear one day, whatever the time")
            << imported() << db({"clear", "--from", "2015-03-17", "--to", "2015-03-17"}) << 0
            << "\\A13 events deleted, 0 downloads deleted, 77 events left\\n\\z"
            << "^$"
            << "";
        QTest::newRow("clear a range without events")
            << imported() << db({"clear", "--from", "2010-01-01", "--to", "2010-12-31"}) << 0
            << "\\A0 events deleted, 0 downloads deleted, 90 events left\\n\\z"
            << "^$"
            << "";
        QTest::newRow("clear a reversed range")
            << imported() << db({"clear", "--from", "2015-03-19", "--to", "2015-03-16"}) << 0
            << "\\A0 events deleted, 0 downloads deleted, 90 events left\\n\\z"
            << "^$"
            << "";
        QTest::newRow("clear takes empty downloads outside the range too")
            << Steps{{"init", "{db}"},
                     {"#file", "{logs}/WSLOG7777_261001.wss", ""},
                     db({"import", "--keep", "{logs}/WSLOG7777_261001.wss", "{clean}"})}
            << db({"clear", "--from", "2015-03-17", "--to", "2015-03-17"}) << 0
            << "\\A13 events deleted, 1 downloads deleted, 35 events left\\n\\z"
            << "^$"
            << "";
        QTest::newRow("clear without a range") << initDb() << db({"clear"}) << 2 << "^$"
                                               << "give the days to clear with --from and --to"
                                               << "";

        // Table check.
        QTest::newRow("check") << imported() << db({"check"}) << 0
                               << "\\ADownloadReqTable: 2 rows\\nEquipmentTable: 0 rows, further "
                                  "columns: PlantNum, RegNum, Features, PhoneNum\\nEventTable: 90 "
                                  "rows\\nAll tables found\\.\\n\\z"
                               << "^$"
                               << "";
        QTest::newRow("check creates a missing table")
            << Steps{{"#sqlite", "{db}",
                      "CREATE TABLE EventTable (DownLoad LONG INTEGER, DateTime DATETIME, ErrorStr "
                      "VARCHAR(50), ErrorCode VARCHAR(50), EngUnits DOUBLE, SetLimit DOUBLE, "
                      "PeakSpeed DOUBLE)"}}
            << db({"check"}) << 0 << "^DownloadReqTable: 0 rows$(.|\\n)*^All tables found\\.$"
            << "\\A^Message \\[Gustrel\\]: Created table :-  DownloadReqTable\\n"
               "Message \\[Gustrel\\]: Created table :-  EquipmentTable\\n\\z"
            << "";
        QTest::newRow("check finds an unusable table")
            << Steps{{"init", "{db}"},
                     {"#sqlite", "{db}",
                      "DROP TABLE EquipmentTable;CREATE TABLE EquipmentTable (SerialNumber "
                      "INTEGER, Description VARCHAR(50))"}}
            << db({"check"}) << 1 << "^EquipmentTable: unusable: (.|\\n)*^All tables found\\.$"
            << "^$"
            << "";
    }
    void commandLines()
    {
        QFETCH(Steps, steps);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QString, errNot);
        // A new runner per row means a new temporary profile with fresh copies of the logs.
        CliRunner cli;
        const QString unprepared = cli.prepare(steps);
        // A failed step fails the row with its own message before the command is run.
        QVERIFY2(unprepared.isEmpty(), qPrintable(unprepared));
        const CliRunner::Result r = cli.run(args);
        // Both outputs are appended to each failure message, so a failing row shows what the
        // program wrote.
        const QString seen = QStringLiteral("\n--- stdout:\n%1--- stderr:\n%2").arg(r.out, r.err);
        QVERIFY2(r.exitCode == exitCode,
                 qPrintable(QStringLiteral("exit code %1%2").arg(r.exitCode).arg(seen)));
        QVERIFY2(pattern(out).match(r.out).hasMatch(), qPrintable(QStringLiteral("stdout") + seen));
        QVERIFY2(pattern(err).match(r.err).hasMatch(), qPrintable(QStringLiteral("stderr") + seen));
        if (!errNot.isEmpty())
            QVERIFY2(!pattern(errNot).match(r.err).hasMatch(),
                     qPrintable(QStringLiteral("stderr") + seen));
    }

    // An error the command did not expect goes to the error log when "Log Errors" is on,
    // as in the desktop program, and is the one line on standard error.
    void errorsGoToTheErrorLog_data()
    {
        QTest::addColumn<QString>("logErrors");
        QTest::newRow("on") << "1";
        QTest::newRow("off") << "0";
    }
    void errorsGoToTheErrorLog()
    {
        QFETCH(QString, logErrors);
        CliRunner cli;
        // Adding unit 1234 lets the report get as far as the template; the setting is written
        // last, after the import.
        const QString unprepared =
            cli.prepare(imported() +
                        Steps{db({"units", "add", "1234"}), {"#setting", "Log Errors", logErrors}});
        QVERIFY2(unprepared.isEmpty(), qPrintable(unprepared));
        const CliRunner::Result r =
            cli.run(db({"report", "--unit", "1234", "--template",
                        "{templates}/VuvoZerir Event All_Report.fr3", "-o", "{work}/r.pdf"}));
        // Exit code 6 is the report template error from "template that does not fit".
        QCOMPARE(r.exitCode, 6);
        // Exactly one newline: the unexpected error is the only line on standard error.
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QFile log(cli.documents() + QStringLiteral("/Gustrel/Gustrel Error.log"));
        // The log file exists only when the setting is "1".
        QCOMPARE(log.exists(), logErrors == QLatin1String("1"));
        if (log.exists()) {
            QVERIFY(log.open(QIODevice::ReadOnly));
            const QString entry = QString::fromUtf8(log.readAll());
            // The entry holds the error's class name, ended by CR LF, and the message naming the
            // unknown field.
            QVERIFY2(entry.contains(QStringLiteral("EReportError\r\n")), qPrintable(entry));
            QVERIFY(entry.contains(QStringLiteral("unknown field \"CraneID\"")));
        }
    }
};

// The tests need an event loop for QProcess but no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
