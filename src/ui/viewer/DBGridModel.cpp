/*
 * Narrows a dataset's source model to the fields listed in m_columns and dresses it for a grid.
 * Source columns are kept when their header text matches a listed field in any case. Mapping
 * between shown columns, fields and source rows is done by scanning the source columns on each
 * call. data formats schema date columns and applies each column's alignment. headerData puts an
 * arrow in the vertical header of the row stored by setCurrentSourceRow, and that method repaints
 * the old and the new marked row.
 */
#include "viewer/DBGridModel.h"

#include "database/Schema.h"
#include "database/SqlDialect.h"

DBGridModel::DBGridModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{}

void DBGridModel::setColumns(const QList<GridColumn>& columns)
{
    m_columns = columns;
    // invalidate runs filterAcceptsColumn again, so the shown columns follow the new list.
    invalidate();
}

const GridColumn* DBGridModel::columnFor(const QString& field) const
{
    // The fixed column's empty field must never match a source column.
    if (field.isEmpty())
        return nullptr;
    for (const GridColumn& c : m_columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString DBGridModel::sourceField(int sourceColumn) const
{
    // SQL models name each column by its field.
    return sourceModel() ? sourceModel()->headerData(sourceColumn, Qt::Horizontal).toString()
                         : QString();
}

bool DBGridModel::filterAcceptsColumn(int sourceColumn, const QModelIndex&) const
{
    return columnFor(sourceField(sourceColumn)) != nullptr;
}

int DBGridModel::sourceColumnAt(int column) const
{
    // Counts accepted source columns until the shown index is reached: with source columns A, B, C
    // where only B and C are accepted, column 1 returns 2.
    for (int c = 0, shown = -1; sourceModel() && c < sourceModel()->columnCount(); ++c)
        if (filterAcceptsColumn(c, {}) && ++shown == column)
            return c;
    return -1;
}

QString DBGridModel::fieldAt(int column) const
{
    const int source = sourceColumnAt(column);
    return source < 0 ? QString() : sourceField(source);
}

int DBGridModel::columnOf(const QString& field) const
{
    // Each fieldAt call scans the source columns again, so this lookup grows with the square of
    // the column count.
    for (int c = 0; c < columnCount(); ++c)
        if (fieldAt(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int DBGridModel::rowOfSource(int sourceRow) const
{
    QAbstractItemModel* source = sourceModel();
    if (!source || sourceRow < 0 || sourceRow >= source->rowCount())
        return -1;
    // A proxy index needs an accepted column, but rows map the same in each one, so the first
    // accepted column is enough; with none accepted there is no shown row.
    for (int c = 0; c < source->columnCount(); ++c)
        if (filterAcceptsColumn(c, {}))
            return mapFromSource(source->index(sourceRow, c)).row();
    return -1;
}

void DBGridModel::setCurrentSourceRow(int sourceRow)
{
    // The old shown row is worked out before the field changes, so its arrow is repainted away as
    // well.
    const int before = rowOfSource(m_currentSourceRow);
    m_currentSourceRow = sourceRow;
    const int after = rowOfSource(sourceRow);
    // Both rows get headerDataChanged; when they are the same row it is sent twice, and -1 rows
    // are skipped.
    for (int row : {before, after})
        if (row >= 0)
            emit headerDataChanged(Qt::Vertical, row, row);
}

QVariant DBGridModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole) {
        // Columns without a GridColumn entry fall through to the source's alignment.
        if (const GridColumn* c = columnFor(fieldAt(index.column())))
            return QVariant::fromValue(c->alignment);
    }
    const QVariant value = QSortFilterProxyModel::data(index, role);
    if (role == Qt::DisplayRole && !value.isNull() &&
        isSchemaDateTimeColumn(fieldAt(index.column()))) {
        // Both engines' dates read the same, in the order they sort.
        const QDateTime dt = SqlDialect::dateTimeFromDb(value);
        // Values that do not parse as a date are shown as stored.
        if (dt.isValid())
            return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return value;
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The fixed column: an arrow at the current row, nothing else.
        if (role != Qt::DisplayRole)
            return {};
        // Vertical sections are proxy rows; mapping through column 0 back to the source makes the
        // arrow follow its row after sorting.
        const QModelIndex source = mapToSource(index(section, 0));
        return source.isValid() && source.row() == m_currentSourceRow ? QStringLiteral("\u25B6")
                                                                      : QString();
    }
    const QString field = fieldAt(section);
    if (role == Qt::DisplayRole)
        if (const GridColumn* c = columnFor(field))
            return c->caption;
    // Other roles, and columns whose field has no entry, keep the source's header data.
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const
{
    // The grids never edit cells.
    return QSortFilterProxyModel::flags(index) & ~Qt::ItemIsEditable;
}
