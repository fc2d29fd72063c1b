/*
 * Checks ReportEngine end to end. Each test loads a report template from the build folder and sets
 * the English locale. It binds in-memory ReportRows as named datasets and sets the FromDate,
 * ToDate and PrintDownloadDate variables. It then calls prepare() for the page count and renders
 * the pages to text, a QImage or a PDF. Assertions read the page texts for group headers, column
 * headings, footers and formatted values, so they depend on the locale and on the clock that
 * initTestCase pins. Unknown dataset, field or variable names are expected to make prepare() throw
 * EReportError.
 */
#include "PdfText.h"

#include "Errors.h"
#include "platform/Clock.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRows.h"
#include "reports/ReportTemplateReader.h"
#include "settings/CrnConstTypes.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Column names of the event query rows, in the order eventRow fills them. DownLoad appears at
// positions 0 and 5, and eventRow writes the same download number into both.
const QStringList kEventFields{"DownLoad", "PeakSpeed", "ErrorStr", "DateTime",
                               "SetLimit", "DownLoad",  "CraneID",  "Description"};

// GUSTREL_BIN_DIR must expand to a string literal, because it is joined to "/" by literal
// concatenation. Every engine in this file reads its template from that folder.
QString templatePath(const QString& name)
{
    return QStringLiteral(GUSTREL_BIN_DIR "/") + name;
}

// One event row of the all-units query.
QVariantList eventRow(int download, const QString& crane, const QString& description,
                      const QDateTime& when, const QString& text, double limit, double peak)
{
    // The value order must match kEventFields position by position. A swap would, for example, put
    // the peak under SetLimit and change which m/s values the reports show.
    return {download, peak, text, when, limit, download, crane, description};
}

int count(const QString& haystack, const QString& needle)
{
    // QString::count returns qsizetype. Casting to int lets QCOMPARE match it against plain int
    // literals, since QCOMPARE needs both sides to have one type.
    return static_cast<int>(haystack.count(needle));
}

} // namespace

class TstReportEngine : public QObject
{
    Q_OBJECT

private:
    // Folder for the rendered files. QTemporaryDir removes it, with its contents, when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    // UK English, so month names, the am/pm marker and number separators in the expected texts do
    // not follow the machine's locale.
    const QLocale m_english{QLocale::English, QLocale::UnitedKingdom};

    // Loads the named template and sets the pinned locale. Every test builds its engine here or
    // through allUnitsReport, so all of them share that locale.
    ReportEngine engine(const QString& file)
    {
        ReportEngine e(ReportTemplateReader::load(templatePath(file)));
        e.setLocale(m_english);
        return e;
    }

    // The all-units report over rows, with its three variables.
    ReportEngine allUnitsReport(const ReportRows& rows, const QVariant& from = 0,
                                const QVariant& to = 0)
    {
        ReportEngine e = engine(CrnConst::allUnitsReportFileName());
        // The engine is given the address of rows, and each caller keeps its rows in a local that
        // lives as long as the returned engine.
        e.setDataset("EventQueryDataSet", &rows);
        // A 0 for FromDate and ToDate, the default here, is the all-dates case;
        // dateCaptionsOnlyWithARange expects the From/To captions to be hidden for it.
        e.setVariable("FromDate", from);
        e.setVariable("ToDate", to);
        e.setVariable("PrintDownloadDate", 0);
        return e;
    }

    // Three registered units with events of one download each; the second unit's
    // events carry no limit (-1) and a zero peak where the code has no speed.
    static ReportRows threeUnits()
    {
        // Rows come in consecutive runs per CraneID: two events, two events, then one.
        // allUnitsReportPutsEachUnitOnItsOwnPage expects one page per run.
        ReportRows rows(kEventFields);
        const QDate day(2024, 3, 5);
        rows.append(eventRow(1, "1001", "Tower crane north", QDateTime(day, QTime(14, 7, 9)),
                             "Wind Speed Above Alarm Level", 20.0, 23.4));
        rows.append(eventRow(1, "1001", "Tower crane north", QDateTime(day, QTime(14, 9, 0)),
                             "Wind Speed Below Alarm Level", 20.0, 0));
        rows.append(eventRow(2, "1002", "Mobile crane 7", QDateTime(day, QTime(0, 5, 1)),
                             "Battery Low", -1, 0));
        rows.append(eventRow(2, "1002", "Mobile crane 7", QDateTime(day, QTime(9, 0, 0)),
                             "Peak Wind Speed", -1, 12.5));
        rows.append(eventRow(3, "1003", "Luffing crane", QDateTime(day, QTime(23, 59, 0)),
                             "Sensor Fault", -1, 0));
        return rows;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Pins the time Clock reports, so the "Printed on" footer has a known value.
        // cleanupTestCase restores the default source by passing an empty function.
        Clock::setSource([] { return QDateTime(QDate(2025, 6, 1), QTime(9, 30, 15)); });
    }
    void cleanupTestCase() { Clock::setSource({}); }

    void allUnitsReportPutsEachUnitOnItsOwnPage()
    {
        const ReportRows rows = threeUnits();
        ReportEngine report = allUnitsReport(rows, QDate(2024, 3, 1), QDate(2024, 3, 31));
        // prepare() lays out the pages and returns their count; the three units give three pages.
        QCOMPARE(report.prepare(), 3);
        const QStringList pages = renderedPages(report, m_dir.path());
        QCOMPARE(pages.size(), 3);

        const QStringList units{"1001", "1002", "1003"};
        const QStringList descriptions{"Tower crane north", "Mobile crane 7", "Luffing crane"};
        for (int p = 0; p < 3; ++p) {
            const QString& page = pages[p];
            // Exactly one group header per page, so no unit's serial number is repeated or carried
            // over onto a neighbouring unit's page.
            QCOMPARE(count(page, "Serial Number:"), 1);
            QVERIFY2(page.contains("Serial Number: " + units[p]), qPrintable(page));
            QVERIFY2(page.contains("Unit Description: " + descriptions[p]), qPrintable(page));
            // simplified() collapses runs of spaces and line breaks, so the heading matches
            // however the extracted text spaces it.
            QVERIFY(page.simplified().contains("Date / Time"));
            QVERIFY(page.contains("Limit / Data"));
            QVERIFY(page.contains("Error Description"));
            QVERIFY(page.contains("Peak Speed"));
            QVERIFY(page.contains(QStringLiteral("Page %1 of 3").arg(p + 1)));
            QVERIFY(page.contains("Printed on: 01/06/2025 at 09:30:15"));
            // The title is printed once, on the first page.
            QCOMPARE(page.contains("VuvoZerir Event Report"), p == 0);
        }
        // Event times use a 12-hour clock: 14:07:09 becomes 02:07:09:pm, 00:05:01 becomes
        // 12:05:01:am and 23:59:00 becomes 11:59:00:pm.
        QVERIFY(pages[0].contains("05 Mar 2024 02:07:09:pm"));
        QVERIFY(pages[0].contains("20.0m/s"));
        QVERIFY(pages[0].contains("23.4m/s"));
        QVERIFY(pages[1].contains("05 Mar 2024 12:05:01:am"));
        QVERIFY(pages[1].contains("12.5m/s"));
        QVERIFY(pages[2].contains("05 Mar 2024 11:59:00:pm"));
        // Limits below zero and zero peaks are hidden.
        for (const QString& page : pages) {
            QVERIFY2(!page.contains("-1.0m/s"), qPrintable(page));
            // The leading space keeps this from matching inside "20.0m/s". Only a value printed as
            // exactly 0.0m/s fails the check.
            QVERIFY2(!page.contains(" 0.0m/s"), qPrintable(page));
        }
        // The row order of the dataset is kept.
        QVERIFY(pages[0].indexOf("Above Alarm") < pages[0].indexOf("Below Alarm"));
    }

    // Each row pairs a template with a date range. A 0 for both dates stands for all dates and
    // must hide the From/To captions and the dates.
    void dateCaptionsOnlyWithARange_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<QVariant>("to");
        QTest::addColumn<bool>("shown");
        const QString all = CrnConst::allUnitsReportFileName();
        const QString one = CrnConst::oneUnitReportFileName();
        QTest::newRow("all units, range")
            << all << QVariant(QDate(2024, 3, 1)) << QVariant(QDate(2024, 3, 31)) << true;
        QTest::newRow("all units, all dates") << all << QVariant(0) << QVariant(0) << false;
        QTest::newRow("one unit, range")
            << one << QVariant(QDate(2024, 3, 1)) << QVariant(QDate(2024, 3, 31)) << true;
        QTest::newRow("one unit, all dates") << one << QVariant(0) << QVariant(0) << false;
    }
    void dateCaptionsOnlyWithARange()
    {
        QFETCH(QString, file);
        QFETCH(QVariant, from);
        QFETCH(QVariant, to);
        QFETCH(bool, shown);
        const ReportRows events = threeUnits();
        // Both datasets are bound for both templates. The equipment dataset has columns but no
        // rows.
        ReportRows unit({"SerialNumber", "Description"});
        ReportEngine report = engine(file);
        report.setDataset("EventQueryDataSet", &events);
        report.setDataset("EquipmentQueryDataSet", &unit);
        report.setVariable("FromDate", from);
        report.setVariable("ToDate", to);
        report.setVariable("PrintDownloadDate", 1);
        // value(0) gives an empty string when no page came out, so the test fails on the contains
        // checks instead of indexing past the end.
        const QString first = renderedPages(report, m_dir.path()).value(0);
        QVERIFY(first.contains("VuvoZerir Event Report"));
        QCOMPARE(first.contains("From Date"), shown);
        QCOMPARE(first.contains("To Date"), shown);
        QCOMPARE(first.contains("01 Mar 2024"), shown);
        QCOMPARE(first.contains("31 Mar 2024"), shown);
    }

    void longGroupRunsOverPagesWithHeadersOnEach()
    {
        ReportRows rows(kEventFields);
        // 150 events of one unit take more than one page, so the group has to break across pages.
        const int events = 150;
        // Each event text carries its index zero-padded to three digits, so 7 becomes "Event 007
        // here", which the \d{3} pattern below reads back. The events are one minute apart.
        for (int i = 0; i < events; ++i)
            rows.append(eventRow(1, "2001", "Harbour crane",
                                 QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs(i * 60),
                                 QStringLiteral("Event %1 here").arg(i, 3, 10, QLatin1Char('0')),
                                 15.0, 0));
        rows.append(eventRow(2, "2002", "Second crane", QDateTime(QDate(2024, 1, 2), QTime(8, 0)),
                             "Event last here", 15.0, 0));
        ReportEngine report = allUnitsReport(rows);
        const int total = report.prepare();
        // At least two pages for the long group, plus one for the second unit.
        QVERIFY(total >= 3);
        const QStringList pages = renderedPages(report, m_dir.path());
        QCOMPARE(pages.size(), total);
        static const QRegularExpression row(QStringLiteral("Event (\\d{3}) here"));
        // expected steps through every index in order across page breaks, so a row that is lost,
        // repeated or reordered at a break fails the comparison.
        int expected = 0;
        for (int p = 0; p < total; ++p) {
            QVERIFY(pages[p].contains("Error Description"));
            QVERIFY(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(total)));
            for (auto it = row.globalMatch(pages[p]); it.hasNext();)
                QCOMPARE(it.next().captured(1).toInt(), expected++);
        }
        // All 150 rows were seen, each exactly once.
        QCOMPARE(expected, events);
        QVERIFY(pages[0].contains("Serial Number: 2001"));
        // The group header appears only on the group's first page, while the column headings
        // checked above repeat on every page.
        QVERIFY(!pages[1].contains("Serial Number:"));
        // The second unit starts a page of its own, however much room the last had.
        QVERIFY(pages.last().contains("Serial Number: 2002"));
        QVERIFY(pages.last().contains("Event last here"));
        // The last page holds no row of the first unit.
        QVERIFY(!pages.last().contains("Event 149 here"));
    }

    void oneUnitReportTakesTheUnitFromTheEquipmentQuery()
    {
        // This event query has no CraneID or Description columns, so the serial number and
        // description come from the equipment dataset.
        ReportRows events(
            {"DownLoad", "PeakSpeed", "ErrorStr", "DateTime", "SetLimit", "DownLoad"});
        // DateTime is text in "YYYY-MM-DD HH:MM:SS" form here; the format still shows 10:00:00 as
        // 10:00:00:am and 16:30:00 as 04:30:00:pm.
        events.append({7, 0, "Battery Low", "2024-03-05 10:00:00", -1, 7});
        events.append({9, 31.5, "Peak Wind Speed", "2024-03-06 16:30:00", -1, 9});
        ReportRows unit({"SerialNumber", "Description", "PlantNum"});
        unit.append({"1234", "Tower crane 3", "P-12"});
        ReportEngine report = engine(CrnConst::oneUnitReportFileName());
        report.setDataset("EventQueryDataSet", &events);
        report.setDataset("EquipmentQueryDataSet", &unit);
        report.setVariable("FromDate", 0);
        report.setVariable("ToDate", 0);
        report.setVariable("PrintDownloadDate", 1);
        const QStringList pages = renderedPages(report, m_dir.path());
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages[0].contains("Serial Number: 1234"), qPrintable(pages[0]));
        QVERIFY(pages[0].contains("Unit Description: Tower crane 3"));
        QVERIFY(pages[0].contains("Download 7"));
        QVERIFY(pages[0].contains("Download 9"));
        QVERIFY(pages[0].contains("05 Mar 2024 10:00:00:am"));
        QVERIFY(pages[0].contains("06 Mar 2024 04:30:00:pm"));
        QVERIFY(pages[0].contains("31.5m/s"));
        QVERIFY(pages[0].contains("Page 1 of 1"));
    }

    void emptyResultStillGivesAPage()
    {
        ReportRows events(
            {"DownLoad", "PeakSpeed", "ErrorStr", "DateTime", "SetLimit", "DownLoad"});
        ReportRows unit({"SerialNumber", "Description"});
        ReportEngine report = engine(CrnConst::oneUnitReportFileName());
        report.setDataset("EventQueryDataSet", &events);
        report.setDataset("EquipmentQueryDataSet", &unit);
        report.setVariable("FromDate", QDate(2024, 1, 1));
        report.setVariable("ToDate", QDate(2024, 1, 1));
        report.setVariable("PrintDownloadDate", 1);
        const QStringList pages = renderedPages(report, m_dir.path());
        // With no event rows, one page still comes out, carrying the group header and footer but
        // no download lines.
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains("Serial Number:"));
        QVERIFY(pages[0].contains("Page 1 of 1"));
        QVERIFY(!pages[0].contains("Download"));
    }

    // Each row leaves one name unresolved: the CraneID field, the EventQueryDataSet name itself,
    // or the FromDate variable.
    void unknownNamesAreReported_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("datasetName");
        QTest::addColumn<bool>("withVariables");
        QTest::addColumn<QString>("problem");
        QStringList noCrane = kEventFields;
        noCrane.removeAll("CraneID");
        QTest::newRow("field missing") << noCrane << "EventQueryDataSet" << true
                                       << "unknown field \"CraneID\" of dataset "
                                          "\"EventQueryDataSet\"";
        QTest::newRow("dataset missing")
            << kEventFields << "OtherDataSet" << true << "unknown dataset \"EventQueryDataSet\"";
        QTest::newRow("variable missing")
            << kEventFields << "EventQueryDataSet" << false << "unknown variable \"FromDate\"";
    }
    void unknownNamesAreReported()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, datasetName);
        QFETCH(bool, withVariables);
        QFETCH(QString, problem);
        ReportRows rows(fields);
        ReportEngine report = engine(CrnConst::allUnitsReportFileName());
        report.setDataset(datasetName, &rows);
        // Without this block FromDate is unset. PrintDownloadDate is never set in any row, and the
        // expected messages do not name it.
        if (withVariables) {
            report.setVariable("FromDate", 0);
            report.setVariable("ToDate", 0);
        }
        try {
            report.prepare();
            // Reached only if prepare() returns without throwing.
            QFAIL("no error for an unknown name");
        } catch (const EReportError& e) {
            // The message has to name the template file, the problem, and a ", line N:" position
            // in the template.
            QVERIFY2(e.message().contains(CrnConst::allUnitsReportFileName()),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
            QVERIFY(e.message().contains(QRegularExpression(", line \\d+:")));
        }
    }

    void paintsOnAnyPainter()
    {
        const ReportRows rows = threeUnits();
        ReportEngine report = allUnitsReport(rows);
        QCOMPARE(report.prepare(), 3);
        // 840 x 1188 pixels at 4000 dots per metre is 4 pixels per millimetre, which is 210 x 297
        // mm, the size of an A4 page.
        QImage image(210 * 4, 297 * 4, QImage::Format_RGB32);
        image.setDotsPerMeterX(4000);
        image.setDotsPerMeterY(4000);
        image.fill(Qt::white);
        QPainter painter(&image);
        report.paintPage(painter, 0);
        painter.end();
        // The grey title bar spans the top of the page.
        const QColor title = image.pixelColor(image.width() / 4, 10);
        // A grey has equal channels. The check asks for a non-white pixel with equal red and blue,
        // a quarter of the width across and 10 pixels down.
        QVERIFY2(title != QColor(Qt::white) && title.red() == title.blue(),
                 qPrintable(title.name()));
    }

    void progressIsToldPageByPage()
    {
        const ReportRows rows = threeUnits();
        ReportEngine report = allUnitsReport(rows);
        QList<QPair<int, int>> told;
        // The callback receives the pages done and the total. told is captured by reference and is
        // appended to on each call.
        report.setProgress([&](int done, int total) { told.append({done, total}); });
        // No prepare() is called first, yet the expected list shows the total of 3 is already
        // known at the first report.
        report.writePdf(m_dir.filePath("progress.pdf"));
        QCOMPARE(told, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    }
};

// QTEST_MAIN creates the application object and runs each private slot in declaration order. The
// .moc include supplies the meta-object code for a QObject class declared in a .cpp file.
QTEST_MAIN(TstReportEngine)
#include "tst_reportengine.moc"
