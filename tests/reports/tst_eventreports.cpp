/*
 * Tests EventReports on the ReportFixture fleet, once for each database engine. The one-unit
 * report is filtered by plant ID and by an optional day range. The all-units report adds each
 * event's crane and description, and it shows one message for each download of an unregistered
 * unit. ScriptedDialogs records the message boxes that would be shown, and the clock is fixed for
 * the whole run. Rows are read back from EventQueryDataSet as the template reads them, and two
 * tests render real PDFs and check their text through pdftotext.
 */
#include "PdfText.h"
#include "ReportFixture.h"
#include "ScriptedDialogs.h"

#include "Errors.h"
#include "database/TdmDataBase.h"
#include "platform/Clock.h"
#include "reports/DataSetRowSource.h"
#include "reports/EventReports.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "settings/CrnConstTypes.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using Range = EventReports::Range;

// The first field is the all-dates flag; when it is set, both dates stay null.
const Range kAllDates{true, {}, {}};

// Both days fall in March 2024, the fixture's month, and both bounds count; days(5, 5) is all of 5
// March, from 00:00:00 through 23:59:00.
Range days(int from, int to)
{
    return {false, QDate(2024, 3, from), QDate(2024, 3, to)};
}

// The report's events as "download|time|text" (and "|crane|description" when the
// dataset has them), read as the template reads them.
QStringList eventRows(TdmDataBase& dm)
{
    // Reads the dataset through the same DataSetRowSource the template uses, so the rows come in
    // the order the report would print them.
    const ReportDataset set = dm.reportDataset(QStringLiteral("EventQueryDataSet"));
    const DataSetRowSource rows(set.dataSet, set.fields);
    // A negative index means the dataset has no CraneID field, as in the one-unit report; then the
    // crane and description columns are left off.
    const int crane = rows.fieldIndex("CraneID");
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // With the dd HH:mm:ss format, download 1's event at 04 Mar 23:59:59 becomes "1|04
        // 23:59:59|d1 04 23:59".
        QStringList row{rows.value(r, rows.fieldIndex("DownLoad")).toString(),
                        ReportFormat::toDateTime(rows.value(r, rows.fieldIndex("DateTime")))
                            ->toString("dd HH:mm:ss"),
                        rows.value(r, rows.fieldIndex("ErrorStr")).toString()};
        if (crane >= 0)
            row << rows.value(r, crane).toString()
                << rows.value(r, rows.fieldIndex("Description")).toString();
        out << row.join(u'|');
    }
    return out;
}

// The text of the message shown once for each download of a unit that has no EquipmentTable row.
QString unregistered()
{
    return QStringLiteral("Unit Serial Number 9999 not Setup and Won't be printed!");
}

} // namespace

class TstEventReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A fixed clock makes any printed date the same on every run; cleanupTestCase restores the
        // default source.
        Clock::setSource([] { return QDateTime(QDate(2025, 6, 1), QTime(9, 30, 15)); });
    }
    void cleanupTestCase() { Clock::setSource({}); }

    void oneUnit_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("plantId");
        QTest::addColumn<Range>("range");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("description");
        // Each case runs once per engine from TestDatabase::engines(), with the engine's name
        // leading the row name.
        for (const QString& engine : TestDatabase::engines()) {
            const auto name = [&](const char* what) {
                return qPrintable(engine + QStringLiteral(": ") + QLatin1String(what));
            };
            // All six events of crane 1001, from downloads 1 and 3, are listed by download and
            // then by time, so 01 Mar comes after 06 Mar.
            QTest::newRow(name("registered unit, all dates"))
                << engine << "1001" << kAllDates
                << QStringList{"1|04 23:59:59|d1 04 23:59", "1|05 00:00:00|d1 05 00:00",
                               "1|05 23:59:00|d1 05 23:59", "1|06 00:00:00|d1 06 00:00",
                               "3|01 10:00:00|d3 01 10:00", "3|05 08:00:00|d3 05 08:00"}
                << "Tower crane north";
            // On a one-day range, 05 Mar 00:00 and 23:59 both fall inside, while 04 Mar 23:59:59
            // and 06 Mar 00:00 fall outside.
            QTest::newRow(name("same-day range keeps 00:00 and 23:59"))
                << engine << "1001" << days(5, 5)
                << QStringList{"1|05 00:00:00|d1 05 00:00", "1|05 23:59:00|d1 05 23:59",
                               "3|05 08:00:00|d3 05 08:00"}
                << "Tower crane north";
            // 1 to 4 March keeps 04 Mar 23:59:59, the last second of the last day, and drops 05
            // Mar 00:00.
            QTest::newRow(name("range over days"))
                << engine << "1001" << days(1, 4)
                << QStringList{"1|04 23:59:59|d1 04 23:59", "3|01 10:00:00|d3 01 10:00"}
                << "Tower crane north";
            // Without an EquipmentTable row the unit's events are still listed, and the looked-up
            // description stays empty.
            QTest::newRow(name("unregistered unit still has its events"))
                << engine << "9999" << kAllDates
                << QStringList{"4|05 09:00:00|d4 05 09:00", "5|05 09:00:00|d5 05 09:00"} << "";
            QTest::newRow(name("unknown plant ID"))
                << engine << "4242" << kAllDates << QStringList{} << "";
            QTest::newRow(name("no events in the range"))
                << engine << "1002" << days(6, 30) << QStringList{} << "Mobile crane 7";
            // A plant ID holding quotes and an OR clause matches no rows, which holds only if it
            // is compared as one string value.
            QTest::newRow(name("a quote in the plant ID is only a character"))
                << engine << "10\"01' OR 'a'='a" << kAllDates << QStringList{} << "";
        }
    }
    void oneUnit()
    {
        QFETCH(QString, engine);
        QFETCH(QString, plantId);
        QFETCH(Range, range);
        QFETCH(QStringList, rows);
        QFETCH(QString, description);
        REQUIRE_ENGINE(engine);
        ReportFixture fx(engine);
        ScriptedDialogs dialogs;
        EventReports reports(fx.dm(), ReportFixture::appPath());
        // A report comes back with no dialog shown, even when no events match.
        const std::unique_ptr<ReportEngine> report = reports.ReportByPlantID(plantId, range);
        QVERIFY(report);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(eventRows(fx.dm()), rows);
        QCOMPARE(reports.lookedUpDescription(), description);
        // The equipment query holds one row when a description was found, and none otherwise.
        QCOMPARE(fx.dm().L3EquipmentQuery.recordCount(), description.isEmpty() ? 0 : 1);
        // Even an empty result gives a report of one page.
        QVERIFY(report->prepare() >= 1);
    }

    void allUnits_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Range>("range");
        QTest::addColumn<QStringList>("rows");
        for (const QString& engine : TestDatabase::engines()) {
            const auto name = [&](const char* what) {
                return qPrintable(engine + QStringLiteral(": ") + QLatin1String(what));
            };
            // Every 1001 row ends with the same crane and description; rows of 9999 never appear,
            // since it is unregistered.
            const QString north = QStringLiteral("|1001|Tower crane north");
            // Crane 1001's events from downloads 1 and 3 come before download 2 of crane 1002, so
            // the rows are grouped by crane, not by download number.
            QTest::newRow(name("all dates"))
                << engine << kAllDates
                << QStringList{"1|04 23:59:59|d1 04 23:59" + north,
                               "1|05 00:00:00|d1 05 00:00" + north,
                               "1|05 23:59:00|d1 05 23:59" + north,
                               "1|06 00:00:00|d1 06 00:00" + north,
                               "3|01 10:00:00|d3 01 10:00" + north,
                               "3|05 08:00:00|d3 05 08:00" + north,
                               "2|05 12:00:00|d2 05 12:00|1002|Mobile crane 7"};
            QTest::newRow(name("one day"))
                << engine << days(5, 5)
                << QStringList{"1|05 00:00:00|d1 05 00:00" + north,
                               "1|05 23:59:00|d1 05 23:59" + north,
                               "3|05 08:00:00|d3 05 08:00" + north,
                               "2|05 12:00:00|d2 05 12:00|1002|Mobile crane 7"};
        }
    }
    void allUnits()
    {
        QFETCH(QString, engine);
        QFETCH(Range, range);
        QFETCH(QStringList, rows);
        REQUIRE_ENGINE(engine);
        ReportFixture fx(engine);
        ScriptedDialogs dialogs;
        EventReports reports(fx.dm(), ReportFixture::appPath());
        const std::unique_ptr<ReportEngine> report = reports.ReportAllData(range);
        QVERIFY(report);
        // One message per download of the unregistered unit.
        QCOMPARE(dialogs.texts(), (QStringList{unregistered(), unregistered()}));
        QCOMPARE(dialogs.shown()[0].kind, Dialogs::Kind::Information);
        QCOMPARE(dialogs.shown()[0].buttons, Dialogs::Buttons(Dialogs::Ok));
        QCOMPARE(eventRows(fx.dm()), rows);
    }

    void allUnitsWithNothingToPrint_data() { addEngineRows(); }
    void allUnitsWithNothingToPrint()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        ReportFixture fx(engine);
        ScriptedDialogs dialogs;
        EventReports reports(fx.dm(), ReportFixture::appPath());
        // 20 to 25 March holds no events, so no report is returned and the last box asks for unit
        // descriptions.
        QVERIFY(!reports.ReportAllData(days(20, 25)));
        QCOMPARE(dialogs.texts().last(),
                 QStringLiteral("Please Setup Descriptions for Unit Serial Numbers"));
        QCOMPARE(dialogs.shown().last().kind, Dialogs::Kind::Information);
    }

    void missingTemplateFile_data()
    {
        QTest::addColumn<bool>("oneUnit");
        QTest::addColumn<QString>("file");
        QTest::newRow("one unit") << true << CrnConst::oneUnitReportFileName();
        QTest::newRow("all units") << false << CrnConst::allUnitsReportFileName();
    }
    void missingTemplateFile()
    {
        QFETCH(bool, oneUnit);
        QFETCH(QString, file);
        ReportFixture fx(QStringLiteral("sqlite"));
        QTemporaryDir empty;
        ScriptedDialogs dialogs;
        // An empty temporary folder stands as the program path, so the template file is not found.
        EventReports reports(fx.dm(), empty.path() + QDir::separator());
        QVERIFY(!(oneUnit ? reports.ReportByPlantID("1001", kAllDates)
                          : reports.ReportAllData(kAllDates)));
        const ScriptedDialogs::Shown& box = dialogs.shown().last();
        // The box text joins its parts with lone carriage returns and quotes the file name;
        // StderrDialogs writes each break as " | ".
        QCOMPARE(box.text, "Report Framework\r\"" + file + "\"\rfile Not found!");
        QCOMPARE(box.kind, Dialogs::Kind::Warning);
        QCOMPARE(box.buttons, Dialogs::Buttons(Dialogs::Ok));
        QCOMPARE(box.defaultButton, Dialogs::Ok);
        // The queries ran all the same.
        QVERIFY(fx.dm().L3EventQuery.active());
    }

    void datasetsAndVariablesReachTheTemplate_data()
    {
        QTest::addColumn<bool>("withRange");
        QTest::newRow("range") << true;
        QTest::newRow("all dates") << false;
    }
    void datasetsAndVariablesReachTheTemplate()
    {
        QFETCH(bool, withRange);
        ReportFixture fx(QStringLiteral("sqlite"));
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        // A template of its own that prints a field of each dataset and the variables.
        QFile file(dir.filePath(CrnConst::oneUnitReportFileName()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // DownLoadEventQueryDataSet is left out: the one-unit report does not fill it.
        const QList<QPair<QString, QString>> firstFields{{"EventQueryDataSet", "DownLoad"},
                                                         {"EquipmentQueryDataSet", "SerialNumber"},
                                                         {"EquipmentDataSet", "Description"},
                                                         {"DownLoadDataSet", "CraneID"},
                                                         {"EventDataSet", "ErrorStr"}};
        QByteArray fields;
        // Each pair writes name=[name."field"] followed by a space, e.g.
        // EventQueryDataSet=[EventQueryDataSet."DownLoad"]; the double quotes are escaped as
        // &quot; when the template is written.
        for (const auto& [name, field] : firstFields)
            fields += QStringLiteral("%1=[%1.\"%2\"] ").arg(name, field).toUtf8();
        file.write("<report><band kind=\"title\" height=\"40\">"
                   "<text width=\"200\" height=\"5\" format=\"yyyy-mm-dd\">From [FromDate] To "
                   "[ToDate] Print [PrintDownloadDate]</text>"
                   "<text y=\"10\" width=\"200\" height=\"20\" size=\"6\">" +
                   fields.replace('"', "&quot;") + "</text></band></report>");
        file.close();
        EventReports reports(fx.dm(), dir.path() + QDir::separator());
        const std::unique_ptr<ReportEngine> report =
            reports.ReportByPlantID("1002", withRange ? days(1, 31) : kAllDates);
        QVERIFY(report);
        const QString page = renderedPages(*report, dir.path()).value(0).simplified();
        // Without a range both dates print as 0; with 1 to 31 March they follow the text's
        // yyyy-mm-dd format.
        QVERIFY2(page.contains(withRange ? "From 2024-03-01 To 2024-03-31 Print 1"
                                         : "From 0 To 0 Print 1"),
                 qPrintable(page));
        // The event dataset gives download 2, the only event of crane 1002.
        QVERIFY2(page.contains("EventQueryDataSet=2"), qPrintable(page));
        QVERIFY(page.contains("EquipmentQueryDataSet=1002"));
        QVERIFY(page.contains("EquipmentDataSet=Mobile crane 7"));
        // Datasets no band runs over are read at their current row.
        QVERIFY(page.contains("DownLoadDataSet=1001"));
        // At its current row EventDataSet shows download 1's event at 04 Mar 23:59:59, not one of
        // crane 1002.
        QVERIFY(page.contains("EventDataSet=d1 04 23:59"));
    }

    void allUnitsReportEndToEnd()
    {
        ReportFixture fx(QStringLiteral("sqlite"));
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        EventReports reports(fx.dm(), ReportFixture::appPath());
        // Only 5 March is asked for: 1001 and 1002 each get a page, while 9999 gets none.
        const std::unique_ptr<ReportEngine> report = reports.ReportAllData(days(5, 5));
        QVERIFY(report);
        // A UK English locale fixes the month names and the am/pm text that the checks below
        // match.
        report->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const QStringList pages = renderedPages(*report, dir.path());
        QCOMPARE(pages.size(), 2);
        QVERIFY2(pages[0].contains("Serial Number: 1001"), qPrintable(pages[0]));
        QVERIFY(pages[0].contains("Unit Description: Tower crane north"));
        // The 23:59 event on 5 March prints in the template's date-time form, with a 12-hour clock
        // and a ":pm" suffix.
        QVERIFY(pages[0].contains("05 Mar 2024 11:59:00:pm"));
        QVERIFY(pages[0].contains("05 Mar 2024"));
        QVERIFY(pages[0].contains("From Date"));
        QVERIFY(pages[1].contains("Serial Number: 1002"));
        QVERIFY(pages[1].contains("Page 2 of 2"));
        QVERIFY(!pages.join("").contains("9999"));
    }
};

QTEST_MAIN(TstEventReports)
#include "tst_eventreports.moc"
