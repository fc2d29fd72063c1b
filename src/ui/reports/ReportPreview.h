#pragma once

#include <QPrintPreviewDialog>
#include <functional>

class QAction;
class QPrinter;
class ReportEngine;

// The report preview: pages as they will print, with zoom, page navigation, page
// setup, printing through the system print dialog, and "Save as PDF". Printing, the
// preview and the PDF file are all painted by the same engine code.
class ReportPreview : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    // Shows the prepared pages of engine (not owned; it must outlive the preview).
    explicit ReportPreview(ReportEngine& engine, QWidget* parent = nullptr);

    // The file "Save as PDF" writes to: asked of the user in a file dialog unless
    // replaced here; an empty answer cancels.
    void setPdfPathChooser(std::function<QString()> chooser) { m_choosePath = std::move(chooser); }
    // Writes the report to a PDF file; false, after telling the user, when it cannot.
    bool saveAsPdf(const QString& path);
    QAction* saveAsPdfAction() const { return m_saveAsPdf; }

private:
    void paint(QPrinter* printer);
    QString askPdfPath();

    ReportEngine& m_engine;
    QAction* m_saveAsPdf;
    std::function<QString()> m_choosePath;
};
