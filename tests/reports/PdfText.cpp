/*
 * Turns a PDF into the text of each page by running pdftotext and reading its standard output;
 * renderedPages first has a ReportEngine write its report to a PDF file.
 */
#include "PdfText.h"

#include "reports/ReportEngine.h"

#include <QDir>
#include <QProcess>

QStringList pdfPages(const QString& pdfPath, QString* error)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    // A timeout, a crash or a nonzero exit code all count as failure; the error then carries the
    // process error string and whatever the tool wrote on standard error.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        if (error)
            *error =
                QStringLiteral("pdftotext failed: %1 %2")
                    .arg(tool.errorString(), QString::fromLocal8Bit(tool.readAllStandardError()));
        return {};
    }
    // Pages are split at form feeds, so a three-page file yields four pieces until the empty last
    // one is dropped.
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\f');
    // pdftotext ends the last page with a form feed too.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QStringList renderedPages(ReportEngine& engine, const QString& dir)
{
    const QString path = QDir(dir).filePath(QStringLiteral("report.pdf"));
    // The file is always named report.pdf, so a second call with the same dir overwrites the
    // first.
    engine.writePdf(path);
    return pdfPages(path);
}
