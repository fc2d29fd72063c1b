/*
 * Fills a template and paints it. bind resolves each Field and Variable part to a slot, and Field
 * parts also to a column, which partValue later uses without checks. layOut turns the bands into
 * placements grouped into pages. prepare must run before any painting, because pageCount and
 * ReportPagePainter read m_placements and m_pages. Datasets and variables share the Slot struct
 * and are found by case-insensitive name.
 */
#include "reports/ReportEngine.h"

#include "Errors.h"
#include "platform/Clock.h"
#include "reports/ReportPagePainter.h"
#include "reports/ReportRowSource.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

ReportEngine::ReportEngine(ReportTemplate report)
    : m_template(std::move(report))
{}

ReportEngine::~ReportEngine() = default;
ReportEngine::ReportEngine(ReportEngine&&) noexcept = default;

namespace {

template <typename List> int slotNamed(const List& list, const QString& name)
{
    // A linear search that returns the first case-insensitive match, or -1.
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

void ReportEngine::setDataset(const QString& name, const ReportRowSource* dataset)
{
    const int slot = slotNamed(m_datasets, name);
    // A repeated name replaces the earlier dataset in its existing slot instead of adding a second
    // one.
    if (slot >= 0)
        m_datasets[slot].dataset = dataset;
    else
        m_datasets.append({name, dataset, {}});
}

void ReportEngine::adoptDataset(const QString& name, std::unique_ptr<ReportRowSource> dataset)
{
    setDataset(name, dataset.get());
    // The row source stays in m_adopted for the engine's lifetime, even after another dataset
    // replaces it under the same name.
    m_adopted.push_back(std::move(dataset));
}

void ReportEngine::setVariable(const QString& name, const QVariant& value)
{
    const int slot = slotNamed(m_variables, name);
    if (slot >= 0)
        m_variables[slot].value = value;
    else
        m_variables.append({name, nullptr, value});
}

int ReportEngine::datasetSlot(const QString& name) const
{
    const int slot = slotNamed(m_datasets, name);
    // A slot whose dataset is null counts as unknown.
    return slot >= 0 && m_datasets[slot].dataset ? slot : -1;
}

int ReportEngine::prepare()
{
    // Binding comes first, because layOut evaluates group conditions through the bound slots.
    bind();
    m_now = Clock::now();
    layOut();
    return pageCount();
}

void ReportEngine::bind()
{
    for (ReportBand& band : m_template.bands) {
        // Only Data bands must name a dataset. Every band's condition and every element's text and
        // hide value are bound.
        if (band.kind == ReportBand::Kind::Data && datasetSlot(band.dataset) < 0)
            throw m_template.error(band.line,
                                   QStringLiteral("unknown dataset \"%1\"").arg(band.dataset));
        bindExpression(band.condition, band.line);
        for (ReportElement& e : band.elements) {
            bindExpression(e.text, e.line);
            bindExpression(e.hideValue, e.line);
        }
    }
}

void ReportEngine::bindExpression(ReportExpression& expression, int line)
{
    for (ReportExpression::Part& part : expression.parts()) {
        if (part.kind == ReportExpression::Kind::Field) {
            part.slot = datasetSlot(part.text);
            if (part.slot < 0)
                throw m_template.error(line,
                                       QStringLiteral("unknown dataset \"%1\"").arg(part.text));
            part.column = m_datasets[part.slot].dataset->fieldIndex(part.field);
            if (part.column < 0)
                throw m_template.error(line,
                                       QStringLiteral("unknown field \"%1\" of dataset \"%2\"")
                                           .arg(part.field, part.text));
        } else if (part.kind == ReportExpression::Kind::Variable) {
            // Any variable that has been set will bind, even one whose value is null.
            part.slot = slotNamed(m_variables, part.text);
            if (part.slot < 0)
                throw m_template.error(line,
                                       QStringLiteral("unknown variable \"%1\"").arg(part.text));
        }
    }
}

void ReportEngine::layOut()
{
    m_placements.clear();
    m_pages.clear();
    int title = -1, header = -1, footer = -1;
    // If a band kind appears more than once, the last band of that kind is used.
    for (int i = 0; i < m_template.bands.size(); ++i) {
        switch (m_template.bands[i].kind) {
        case ReportBand::Kind::Title:
            title = i;
            break;
        case ReportBand::Kind::PageHeader:
            header = i;
            break;
        case ReportBand::Kind::PageFooter:
            footer = i;
            break;
        default:
            break;
        }
    }
    const qreal pageHeight = m_template.page.paintRect(QPageLayout::Millimeter).height();
    // Heights are in millimetres. footerTop is where the footer is drawn and where body bands must
    // stop.
    const qreal footerTop = pageHeight - (footer >= 0 ? m_template.bands[footer].height : 0);

    int slot = -1, row = 0;
    qreal y = 0;
    bool bodyUsed = false;
    const auto place = [&](int band) {
        // The current slot and row are recorded, so header and footer placements read the dataset
        // row in effect when they are placed.
        m_placements.append({band, slot, row, y});
        y += m_template.bands[band].height;
    };
    const auto openPage = [&] {
        m_pages.append({m_placements.size(), 0});
        y = 0;
        if (m_pages.size() == 1 && title >= 0)
            place(title);
        if (header >= 0)
            place(header);
        bodyUsed = false;
    };
    const auto closePage = [&] {
        if (footer >= 0)
            m_placements.append({footer, slot, row, footerTop});
        m_pages.last().end = m_placements.size();
    };
    // A band that does not fit goes to a new page, unless the page is still empty
    // and a new one would not give it more room.
    const auto makeRoom = [&](qreal height, bool forceNewPage) {
        // While bodyUsed is false, the page holds only the title and header. A band too tall for
        // the page is then placed anyway, instead of opening empty pages without end.
        if (bodyUsed && (forceNewPage || y + height > footerTop)) {
            closePage();
            openPage();
        }
    };

    openPage();
    QList<int> groups;
    for (int b = 0; b < m_template.bands.size(); ++b) {
        const ReportBand& band = m_template.bands[b];
        if (band.kind == ReportBand::Kind::GroupHeader) {
            // Group headers collect until the next Data band and apply only to that band.
            groups << b;
            continue;
        }
        if (band.kind != ReportBand::Kind::Data)
            continue;
        slot = datasetSlot(band.dataset);
        const ReportRowSource* dataset = m_datasets[slot].dataset;
        QStringList previous;
        for (row = 0; row < dataset->rowCount(); ++row) {
            QStringList keys;
            // changed ends up as the index of the first group whose key differs. Row 0 places
            // every group. Example: with groups A and B, keys going from (x,1) to (x,2) give
            // changed = 1, so only B's header is placed.
            qsizetype changed = row == 0 ? 0 : groups.size();
            for (qsizetype g = 0; g < groups.size(); ++g) {
                keys << evaluate(m_template.bands[groups[g]].condition, {}, slot, row, 0);
                if (changed == groups.size() && keys[g] != previous[g])
                    changed = g;
            }
            for (qsizetype g = changed; g < groups.size(); ++g) {
                const ReportBand& group = m_template.bands[groups[g]];
                // Room is made for the group header plus one data band, so a header is never left
                // alone at the foot of a page.
                makeRoom(group.height + band.height, group.startNewPage);
                place(groups[g]);
                bodyUsed = true;
            }
            makeRoom(band.height, false);
            place(b);
            bodyUsed = true;
            previous = std::move(keys);
        }
        // After the band, row is left at its last row, so the closing footer reads it. An empty
        // dataset gives row 0.
        row = qMax(0, dataset->rowCount() - 1);
        groups.clear();
    }
    closePage();
}

QVariant ReportEngine::partValue(const ReportExpression::Part& part, int slot, int row,
                                 int page) const
{
    switch (part.kind) {
    case ReportExpression::Kind::Field: {
        // A dataset the band does not run over is read at its current row.
        const ReportRowSource* dataset = m_datasets[part.slot].dataset;
        // A dataset the band does not run over is read at its own current row.
        const int at = part.slot == slot ? row : dataset->currentRow();
        // A row at or past the end, including any row of an empty dataset, reads as null.
        return at < dataset->rowCount() ? dataset->value(at, part.column) : QVariant();
    }
    case ReportExpression::Kind::Variable:
        return m_variables[part.slot].value;
    case ReportExpression::Kind::Date:
        return m_now.date();
    case ReportExpression::Kind::Time:
        return m_now.time();
    case ReportExpression::Kind::Page:
        // Pages are counted from 0 internally and shown from 1.
        return page + 1;
    case ReportExpression::Kind::TotalPages:
        return pageCount();
    case ReportExpression::Kind::Literal:
        break;
    }
    return part.text;
}

QString ReportEngine::evaluate(const ReportExpression& expression, const ReportFormat& format,
                               int slot, int row, int page) const
{
    QString out;
    for (const ReportExpression::Part& part : expression.parts()) {
        if (part.kind == ReportExpression::Kind::Literal)
            out += part.text;
        else
            out += format.apply(partValue(part, slot, row, page), m_locale);
    }
    return out;
}

QVariant ReportEngine::firstValue(const ReportExpression& expression, int slot, int row,
                                  int page) const
{
    const ReportExpression::Part* part = expression.firstValue();
    return part ? partValue(*part, slot, row, page) : QVariant();
}

void ReportEngine::paintPage(QPainter& painter, int page) const
{
    ReportPagePainter(*this, painter).paint(page);
}

void ReportEngine::paintPages(QPainter& painter, QPagedPaintDevice& device, int from, int to) const
{
    // A negative to, or one past the end, means the last page. A negative from means 0. If from is
    // past last, nothing is painted.
    const int last = to < 0 ? pageCount() - 1 : qMin(to, pageCount() - 1);
    ReportPagePainter pages(*this, painter);
    for (int i = qMax(0, from); i <= last; ++i) {
        // A new device page starts only between pages, because the device is already on its first
        // page.
        if (i > qMax(0, from))
            device.newPage();
        pages.paint(i);
        if (m_progress)
            m_progress(i - qMax(0, from) + 1, last - qMax(0, from) + 1);
    }
}

void ReportEngine::writePdf(const QString& path)
{
    // layOut always opens at least one page, so this prepares at most once. Later changes need an
    // explicit prepare().
    if (m_pages.isEmpty())
        prepare();
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Gustrel"));
    writer.setTitle(QFileInfo(m_template.filePath).completeBaseName());
    // The layout is set before begin() so that it applies to the first page.
    writer.setPageLayout(m_template.page);
    QPainter painter;
    if (!painter.begin(&writer))
        throw EReportError(QStringLiteral("The PDF file \"%1\" cannot be written.")
                               .arg(QDir::toNativeSeparators(path)));
    paintPages(painter, writer);
    if (!painter.end())
        throw EReportError(QStringLiteral("The PDF file \"%1\" could not be completed.")
                               .arg(QDir::toNativeSeparators(path)));
}
