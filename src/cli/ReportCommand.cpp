// report: an event report written to a PDF file, by the desktop program's report rules.
#include "CliDatabase.h"
#include "Commands.h"
#include "ProgressLine.h"
#include "reports/ReportEngine.h"
#include "settings/CrnConstTypes.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

ExitCode runReport(CommandContext& ctx)
{
    const bool oneUnit = ctx.options.isSet(QStringLiteral("unit"));
    // One equality test rejects both --unit with --all and neither of them.
    if (oneUnit == ctx.options.isSet(QStringLiteral("all")))
        throw CliError{ExitCode::Usage, QStringLiteral("give either --unit or --all")};
    const QString plantId = ctx.options.value(QStringLiteral("unit"));
    // --unit given with an empty value is a Usage error, not a report for a blank plant ID.
    if (oneUnit && plantId.isEmpty())
        throw CliError{ExitCode::Usage, QStringLiteral("--unit needs a plant ID")};
    const QString output = ctx.options.value(QStringLiteral("output"));
    if (output.isEmpty())
        throw CliError{ExitCode::Usage, QStringLiteral("give the PDF file to write with -o FILE")};
    const EventReports::Range range = ctx.range();
    const QFileInfo target(output);
    // The output folder is checked before the database is opened. For example, -o out/r.pdf with
    // no out folder exits with MissingFile, and no work is done.
    if (!QFileInfo(target.absolutePath()).isDir())
        throw CliError{ExitCode::MissingFile,
                       QStringLiteral("cannot write %1: there is no folder %2")
                           .arg(output, QDir::toNativeSeparators(target.absolutePath()))};
    QString templateFile = ctx.options.value(QStringLiteral("template"));
    // A relative template path is resolved against the current directory here, before it is handed
    // to the reports.
    if (!templateFile.isEmpty())
        templateFile = QFileInfo(templateFile).absoluteFilePath();

    CliDatabase db(ctx.database);
    db.openTables();
    EventReports reports(db.dm(), ctx.appPath);
    reports.setTemplateFile(templateFile);
    // Either call returns no engine when the report cannot be made, and which case it was is
    // worked out below.
    std::unique_ptr<ReportEngine> engine =
        oneUnit ? reports.ReportByPlantID(plantId, range) : reports.ReportAllData(range);
    if (!engine) {
        // The report's own message has said why: its template is missing, or nothing is
        // left to print.
        const QString used = templateFile.isEmpty()
                                 ? ctx.appPath + (oneUnit ? CrnConst::oneUnitReportFileName()
                                                          : CrnConst::allUnitsReportFileName())
                                 : templateFile;
        // A missing template means MissingFile. Otherwise the template exists, so a null engine is
        // taken to mean there was nothing to report, and the exit is Refused.
        if (!QFileInfo(used).isFile())
            throw CliError{
                ExitCode::MissingFile,
                QStringLiteral("no report template %1").arg(QDir::toNativeSeparators(used))};
        throw CliError{ExitCode::Refused, QStringLiteral("nothing to report; no file written")};
    }
    // The callback receives the page being written and the page total, shown as "Writing page 3 of
    // 12".
    engine->setProgress([&ctx](int done, int total) {
        ctx.progress.show(QStringLiteral("Writing page %1 of %2").arg(done).arg(total));
    });
    engine->writePdf(output);
    // The progress line is cleared before the result line, so the two do not mix on a terminal.
    ctx.progress.interrupt();
    // The page count is read from the engine after writePdf has run.
    std::printf("%s: %d pages\n", qPrintable(QDir::toNativeSeparators(output)),
                engine->pageCount());
    return ExitCode::Ok;
}

} // namespace

Command reportCommand()
{
    Command c;
    c.name = QStringLiteral("report");
    c.syntax = QStringLiteral("(--unit ID | --all) [--from DATE --to DATE] -o FILE.pdf "
                              "[--template FILE]");
    c.summary = QStringLiteral("Write an event report to a PDF file.");
    c.description = QStringLiteral(
        "Writes the event report that the desktop program's \"Print\" shows, as a PDF file: "
        "for one unit (--unit, its serial number: the events of all its downloads), or for "
        "all registered units (--all; downloads of units not in the register are left out, "
        "each with a message on standard error), over all dates or the days from --from to "
        "--to, both included. The templates are those beside the program (\"VuvoZerir Event "
        "Dwnl_Report.fr3\" for one unit, \"VuvoZerir Event All_Report.fr3\" for all) unless "
        "--template names another.\n\n"
        "Standard output gets the file written and its number of pages. Exit code 5 when "
        "there is nothing to report (--all and no event of a registered unit in the range; "
        "no file is written), 3 when the template is missing.");
    c.options = {
        {QStringLiteral("unit"), QStringLiteral("The unit's serial number (its plant ID)."),
         QStringLiteral("ID")},
        {QStringLiteral("all"), QStringLiteral("All registered units.")},
        fromOption(QStringLiteral("report")),
        toOption(QStringLiteral("report")),
        {{QStringLiteral("o"), QStringLiteral("output")},
         QStringLiteral("The PDF file to write (replaced if it exists)."),
         QStringLiteral("FILE")},
        {QStringLiteral("template"), QStringLiteral("A report template file to use instead."),
         QStringLiteral("FILE")},
    };
    c.run = runReport;
    return c;
}
