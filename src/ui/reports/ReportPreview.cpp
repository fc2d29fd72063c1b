/*
 * Wraps the print preview dialog round a report engine. Every paint request, whether for the
 * preview or for the printer, goes to paint, which asks the engine for a page range. The added
 * toolbar action asks for a file name and has the engine write a PDF. The engine's progress
 * callback points at a local progress dialog only while pages are being painted.
 */
#include "reports/ReportPreview.h"

#include "Errors.h"
#include "platform/Dialogs.h"
#include "reports/ReportEngine.h"
#include "settings/Documents.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QToolBar>

ReportPreview::ReportPreview(ReportEngine& engine, QWidget* parent)
    : QPrintPreviewDialog(parent)
    , m_engine(engine)
    , m_saveAsPdf(new QAction(tr("Save as PDF"), this))
{
    setWindowTitle(tr("Preview"));
    printer()->setPageLayout(engine.pageLayout());
    printer()->setDocName(QFileInfo(engine.reportTemplate().filePath).completeBaseName());
    m_saveAsPdf->setObjectName(QStringLiteral("SaveAsPdfAction"));
    m_saveAsPdf->setIcon(QIcon::fromTheme(QStringLiteral("document-save-as")));
    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(m_saveAsPdf);
    }
    connect(m_saveAsPdf, &QAction::triggered, this, [this] {
        const QString path = askPdfPath();
        if (!path.isEmpty())
            saveAsPdf(path);
    });
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paint);
}

void ReportPreview::paint(QPrinter* printer)
{
    int from = 0;
    int to = m_engine.pageCount() - 1;
    // Printer pages count from 1, and a from page of 0 means no range. A range of 3 to 5 paints
    // engine pages 2 to 4, and a to page below the from page paints just the one page.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        from = printer->fromPage() - 1;
        to = qMax(from, printer->toPage() - 1);
    }
    QProgressDialog progress(tr("Preparing the report pages..."), QString(), 0, to - from + 1,
                             this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // The callback refers to the local dialog, so it is cleared on both ways out of this method.
    m_engine.setProgress([&progress](int done, int) { progress.setValue(done); });
    QPainter painter;
    if (!painter.begin(printer)) {
        m_engine.setProgress({});
        Dialogs::instance().error(
            tr("The report cannot be printed on \"%1\".").arg(printer->printerName()));
        return;
    }
    m_engine.paintPages(painter, *printer, from, to);
    painter.end();
    m_engine.setProgress({});
}

QString ReportPreview::askPdfPath()
{
    if (m_choosePath)
        return m_choosePath();
    QString folder;
    try {
        folder = GetMyDocuments();
    } catch (const GustrelError&) {
        folder = QDir::homePath();
    }
    const QString proposed = QDir(folder).filePath(
        QFileInfo(m_engine.reportTemplate().filePath).completeBaseName() + QStringLiteral(".pdf"));
    QString path =
        QFileDialog::getSaveFileName(this, tr("Save as PDF"), proposed, tr("PDF files (*.pdf)"));
    // A suffix is added only when the name has none: report becomes report.pdf, while report.v2 is
    // kept as typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

bool ReportPreview::saveAsPdf(const QString& path)
{
    try {
        m_engine.writePdf(path);
        return true;
    } catch (const EReportError& e) {
        Dialogs::instance().error(e.message());
        return false;
    }
}
