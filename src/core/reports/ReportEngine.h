#pragma once

#include "reports/ReportTemplate.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class ReportRowSource;

// Fills a template with datasets and variables and paints its pages. The first pass
// (prepare) binds every name and lays the bands out on pages, so that the second
// (painting) knows the page count. The same painting serves a printer, the preview
// and a PDF file. Every fault throws EReportError naming the template.
class ReportEngine
{
public:
    explicit ReportEngine(ReportTemplate report);
    ~ReportEngine();
    ReportEngine(ReportEngine&&) noexcept;

    // The dataset the template knows by this name; not owned, and read until the
    // engine is done with it.
    void setDataset(const QString& name, const ReportRowSource* dataset);
    // The same for a dataset the engine keeps for its lifetime.
    void adoptDataset(const QString& name, std::unique_ptr<ReportRowSource> dataset);
    // The value the template reads as [name]; names match without regard to case.
    void setVariable(const QString& name, const QVariant& value);
    // Month names, separators and the plain forms of values (default: QLocale()).
    void setLocale(const QLocale& locale) { m_locale = locale; }
    // Told (pages painted, page count) after each painted page.
    void setProgress(std::function<void(int, int)> progress) { m_progress = std::move(progress); }

    // First pass: binds the names and lays out the pages; returns the page count.
    // [Date] and [Time] are taken from the clock here, once for all pages.
    int prepare();
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const QPageLayout& pageLayout() const { return m_template.page; }
    const ReportTemplate& reportTemplate() const { return m_template; }

    // Paints one page (from 0) with the painter's origin at the page's printable
    // top left corner. Needs prepare().
    void paintPage(QPainter& painter, int page) const;
    // Paints pages from..to (from 0, inclusive; -1: the last) on an open painter of a
    // paged device, starting a new device page between them.
    void paintPages(QPainter& painter, QPagedPaintDevice& device, int from = 0, int to = -1) const;
    // Writes every page to a PDF file at path (prepared first if need be).
    void writePdf(const QString& path);

private:
    struct Slot
    {
        QString name;
        const ReportRowSource* dataset = nullptr;
        QVariant value;
    };
    // A band placed on a page, with the dataset row its fields read.
    struct Placement
    {
        int band;
        int slot;
        int row;
        qreal y;
    };
    struct Page
    {
        qsizetype first;
        qsizetype end;
    };
    friend class ReportPagePainter;

    void bind();
    void bindExpression(ReportExpression& expression, int line);
    void layOut();
    int datasetSlot(const QString& name) const;
    // The text of an expression at a dataset row and page, formatted.
    QString evaluate(const ReportExpression& expression, const ReportFormat& format, int slot,
                     int row, int page) const;
    // The raw value of the expression's first non-literal part.
    QVariant firstValue(const ReportExpression& expression, int slot, int row, int page) const;
    QVariant partValue(const ReportExpression::Part& part, int slot, int row, int page) const;

    ReportTemplate m_template;
    QList<Slot> m_datasets;
    std::vector<std::unique_ptr<ReportRowSource>> m_adopted;
    QList<Slot> m_variables;
    QLocale m_locale;
    std::function<void(int, int)> m_progress;
    QDateTime m_now;
    QList<Placement> m_placements;
    QList<Page> m_pages;
};
