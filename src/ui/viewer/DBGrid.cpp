/*
 * Shows a dataset as a read-only grid where one row at a time can be selected. The view sits on a
 * DBGridModel proxy whose source is the model of the dataset reached through m_link. When the link
 * reports another dataset, bind swaps the proxy's source and lays the columns out again. When the
 * link reports a change, or the proxy is reset or re-sorted, followCurrentRow selects and marks
 * the dataset's recNo row. User moves of the current row come out as cellClicked, and m_following
 * keeps the grid's own selection moves from being reported that way.
 */
#include "viewer/DBGrid.h"

#include "Errors.h"
#include "database/TDataSet.h"
#include "database/TDataSource.h"

#include <QHeaderView>

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent)
{
    // m_model is a member, so the view uses it without owning it; setModel must come before
    // selectionModel() is connected below, because the selection model is made for this model.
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
                // currentRowChanged also fires when followCurrentRow moves the selection;
                // m_following drops those, so a move of the dataset is not echoed back as a user
                // click.
                if (!m_following && current.isValid())
                    emit cellClicked(current.row(), current.column());
            });
    // The current row is shown again once the rows were read anew or sorted.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &DBGrid::followCurrentRow);
    connect(&m_model, &QAbstractItemModel::layoutChanged, this, &DBGrid::followCurrentRow);
    // A new dataset means a new source model, so the proxy's source and the column layout are both
    // redone in bind.
    connect(&m_link, &DataLink::dataSetChanged, this, &DBGrid::bind);
    connect(&m_link, &DataLink::changed, this, &DBGrid::followCurrentRow);
}

void DBGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model.setColumns(columns);
    rebuildColumns();
}

void DBGrid::bind()
{
    TDataSet* d = m_link.dataSet();
    // With no dataset the proxy gets no source and shows no rows or columns.
    m_model.setSourceModel(d ? d->model() : nullptr);
    rebuildColumns();
}

void DBGrid::rebuildColumns()
{
    QHeaderView* header = horizontalHeader();
    const QList<GridColumn>& columns = m_model.columns();
    int visual = 0;
    for (const GridColumn& c : columns) {
        // A column without a field sets the width of the vertical header, which holds the
        // current-row arrow, and takes no section of its own.
        if (c.field.isEmpty()) {
            verticalHeader()->setFixedWidth(c.width);
            continue;
        }
        const int logical = m_model.columnOf(c.field);
        // Fields the dataset has no column for are skipped without using up a visual place.
        if (logical < 0)
            continue;
        // visual counts only placed columns, so the fields come first in the order listed: fixed,
        // SerialNumber, Description puts SerialNumber at visual 0 and Description at 1.
        header->moveSection(header->visualIndex(logical), visual++);
        header->resizeSection(logical, c.width);
        header->setSectionHidden(logical, false);
    }
}

QString DBGrid::text(int row, const QString& field) const
{
    const int column = m_model.columnOf(field);
    // A field not shown gives an empty text rather than an invalid index lookup.
    return column < 0 ? QString() : m_model.index(row, column).data().toString();
}

int DBGrid::currentRow() const
{
    // An inactive link passes -1, which rowOfSource turns into -1.
    return m_model.rowOfSource(m_link.active() ? m_link.dataSet()->recNo() : -1);
}

void DBGrid::followCurrentRow()
{
    // Re-entry guard: moving the selection, or a reset of the model during the move, can lead back
    // here.
    if (m_following)
        return;
    m_following = true;
    try {
        const int sourceRow = m_link.active() ? m_link.dataSet()->recNo() : -1;
        // The arrow is moved before the selection, so the vertical header marks the same row that
        // gets selected.
        m_model.setCurrentSourceRow(sourceRow);
        const int row = m_model.rowOfSource(sourceRow);
        if (row >= 0) {
            // Keeps the column the user was in; with no current index column() is -1, so column 0
            // is used.
            const QModelIndex at = m_model.index(row, qMax(0, currentIndex().column()));
            selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
            scrollTo(at);
        } else {
            // The dataset's row is not shown, or there is none, so no stale row stays selected.
            selectionModel()->clear();
        }
    } catch (const GustrelError&) {
        // The rows cannot be read just now; the next move shows the current row again.
    }
    m_following = false;
}
