#include "viewer/DBGrid.h"

#include "Errors.h"
#include "database/TDataSet.h"
#include "database/TDataSource.h"

#include <QHeaderView>

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent)
{
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setSortingEnabled(true);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_following && current.isValid())
                    emit cellClicked(current.row(), current.column());
            });
    // The current row is shown again once the rows were read anew or sorted.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &DBGrid::followCurrentRow);
    connect(&m_model, &QAbstractItemModel::layoutChanged, this, &DBGrid::followCurrentRow);
}

void DBGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model.setColumns(columns);
    rebuildColumns();
}

void DBGrid::setDataSource(TDataSource* source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    const auto bind = [this] {
        TDataSet* d = m_source ? m_source->dataSet() : nullptr;
        watch(d);
        m_model.setSourceModel(d ? d->model() : nullptr);
        rebuildColumns();
        followCurrentRow();
    };
    if (source)
        connect(source, &TDataSource::dataSetChanged, this, bind);
    bind();
}

void DBGrid::watch(TDataSet* d)
{
    if (m_watched == d)
        return;
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = d;
    if (d)
        connect(d, &TDataSet::afterScroll, this, &DBGrid::followCurrentRow);
}

void DBGrid::rebuildColumns()
{
    QHeaderView* header = horizontalHeader();
    const QList<GridColumn>& columns = m_model.columns();
    int visual = 0;
    for (const GridColumn& c : columns) {
        if (c.field.isEmpty()) {
            verticalHeader()->setFixedWidth(c.width);
            continue;
        }
        const int logical = m_model.columnOf(c.field);
        if (logical < 0)
            continue;
        header->moveSection(header->visualIndex(logical), visual++);
        header->resizeSection(logical, c.width);
        header->setSectionHidden(logical, false);
    }
}

QString DBGrid::text(int row, const QString& field) const
{
    const int column = m_model.columnOf(field);
    return column < 0 ? QString() : m_model.index(row, column).data().toString();
}

int DBGrid::currentRow() const
{
    return m_model.rowOfSource(m_watched && m_watched->active() ? m_watched->recNo() : -1);
}

void DBGrid::followCurrentRow()
{
    if (m_following)
        return;
    m_following = true;
    try {
        const int sourceRow = m_watched && m_watched->active() ? m_watched->recNo() : -1;
        m_model.setCurrentSourceRow(sourceRow);
        const int row = m_model.rowOfSource(sourceRow);
        if (row >= 0) {
            const QModelIndex at = m_model.index(row, qMax(0, currentIndex().column()));
            selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
            scrollTo(at);
        } else {
            selectionModel()->clear();
        }
    } catch (const GustrelError&) {
        // The rows cannot be read just now; the next move shows the current row again.
    }
    m_following = false;
}
