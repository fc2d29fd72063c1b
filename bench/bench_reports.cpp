// Times an all-units event report of 100,000 events written to PDF by the report
// engine against a bare loop that draws the same lines of text with QPdfWriter, in
// the same run. Prints both times and their ratio (target: at most 2).
#include "reports/ReportEngine.h"
#include "reports/ReportRows.h"
#include "reports/ReportTemplateReader.h"
#include "settings/CrnConstTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The events are split evenly over the units in order: unit = i * 40 / 100000, so i from 0 to 2499
// gives unit 0 and i = 2500 gives unit 1.
constexpr int kEvents = 100000;
constexpr int kUnits = 40;

ReportRows makeEvents()
{
    // DownLoad appears at both index 0 and index 5. makeLines reads by index: 1 PeakSpeed, 2
    // ErrorStr, 3 DateTime, 4 SetLimit.
    ReportRows rows({"DownLoad", "PeakSpeed", "ErrorStr", "DateTime", "SetLimit", "DownLoad",
                     "CraneID", "Description"});
    const QStringList texts{"Wind Speed Above Alarm Level", "Wind Speed Below Alarm Level",
                            "Peak Wind Speed", "Battery Low", "Sensor Fault"};
    const QDateTime start(QDate(2024, 1, 1), QTime(6, 0));
    for (int i = 0; i < kEvents; ++i) {
        const int unit = i * kUnits / kEvents;
        // Codes cycle through the five texts. Only code 2 gets a nonzero peak, from 10.0 to 39.9
        // (i = 302 gives 10.2). Codes 0 and 1 get limit 20, and the others get -1, which shows as
        // a blank limit.
        const int code = i % texts.size();
        rows.append({unit + 1, code == 2 ? 10.0 + (i % 300) / 10.0 : 0.0, texts[code],
                     start.addSecs(i * 97LL), code < 2 ? 20.0 : -1.0, unit + 1,
                     QString::number(1000 + unit), QStringLiteral("Crane %1").arg(unit + 1)});
    }
    return rows;
}

// The lines the report shows for each event, made before timing the baseline so that
// it measures drawing alone.
struct Line
{
    QString when, limit, text, peak;
};

QList<Line> makeLines(const ReportRows& rows)
{
    QList<Line> lines;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const double limit = rows.value(r, 4).toDouble();
        const double peak = rows.value(r, 1).toDouble();
        // A negative limit or a zero peak becomes an empty string, so that column is left blank on
        // its line.
        lines.append({rows.value(r, 3).toDateTime().toString("dd MMM yyyy hh:mm:ss:ap"),
                      limit < 0 ? QString() : QString::asprintf("%2.1fm/s", limit),
                      rows.value(r, 2).toString(),
                      peak == 0 ? QString() : QString::asprintf("%2.1fm/s", peak)});
    }
    return lines;
}

void baseline(const QList<Line>& lines, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    QPainter p(&writer);
    // Millimetres are converted to painter units through the writer's logical resolution.
    const qreal mm = writer.logicalDpiX() / 25.4;
    QFont bold("Arial");
    bold.setPointSizeF(10);
    bold.setBold(true);
    QFont body("Arial");
    body.setPointSizeF(9);
    // The same fonts as the report's, unshaped like its own.
    bold.setStyleStrategy(QFont::PreferNoShaping);
    body.setStyleStrategy(QFont::PreferNoShaping);
    const QFontMetricsF fm(body, &writer);
    // With 52 lines per page, 100,000 lines fill 1,924 pages, since 52 * 1923 = 99,996 and four
    // lines remain.
    const int perPage = 52;
    for (int i = 0; i < lines.size(); ++i) {
        const int onPage = i % perPage;
        if (onPage == 0) {
            if (i > 0)
                writer.newPage();
            p.setFont(bold);
            p.drawText(QPointF(1 * mm, 5 * mm), "Date   /   Time");
            p.drawText(QPointF(60 * mm, 5 * mm), "Limit / Data");
            p.drawText(QPointF(88 * mm, 5 * mm), "Error Description");
            p.drawText(QPointF(180 * mm, 5 * mm), "Peak Speed");
            // The footer's date is fixed text; the page total is a ceiling division.
            p.drawText(QPointF(0, 284 * mm),
                       QStringLiteral("Printed on: 01/06/2025 at 09:30:15 Page %1 of %2")
                           .arg(i / perPage + 1)
                           .arg((lines.size() + perPage - 1) / perPage));
            p.setFont(body);
        }
        // Lines sit 5 mm apart from 12 mm down, so the 52nd is at 267 mm, above the footer at 284
        // mm.
        const qreal y = (12 + onPage * 5) * mm;
        const Line& l = lines[i];
        p.drawText(QPointF(1 * mm, y), l.when);
        // Limit and peak are right-aligned, ending at 83 mm and 199 mm, by subtracting their width
        // in the body font.
        p.drawText(QPointF(83 * mm - fm.horizontalAdvance(l.limit), y), l.limit);
        p.drawText(QPointF(88 * mm, y), l.text);
        p.drawText(QPointF(199 * mm - fm.horizontalAdvance(l.peak), y), l.peak);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used unless the caller has already chosen one, so the benchmark
    // runs without a display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const ReportRows rows = makeEvents();
    const QList<Line> lines = makeLines(rows);
    // The template as the build installs it beside the program.
    const QString templatePath =
        QDir(QStringLiteral(GUSTREL_BIN_DIR)).filePath(CrnConst::allUnitsReportFileName());

    QElapsedTimer timer;
    timer.start();
    baseline(lines, dir.filePath("baseline.pdf"));
    // Writer setup and the whole drawing loop are timed; the lines were formatted before the timer
    // started.
    const qint64 bare = timer.elapsed();

    // The report side is timed from template load through prepare to the written PDF.
    timer.restart();
    ReportEngine engine(ReportTemplateReader::load(templatePath));
    engine.setDataset("EventQueryDataSet", &rows);
    engine.setVariable("FromDate", 0);
    engine.setVariable("ToDate", 0);
    engine.setVariable("PrintDownloadDate", 0);
    const int pages = engine.prepare();
    engine.writePdf(dir.filePath("report.pdf"));
    const qint64 report = timer.elapsed();

    std::printf("events: %d, report pages: %d\n", kEvents, pages);
    std::printf("QPdfWriter drawing the lines: %lld ms\n", static_cast<long long>(bare));
    std::printf("report engine to PDF:         %lld ms\n", static_cast<long long>(report));
    // If the baseline measures 0 ms, the ratio is printed as 0 instead of dividing.
    std::printf("ratio: %.2f (target <= 2.00)\n", bare > 0 ? double(report) / double(bare) : 0.0);
    return 0;
}
