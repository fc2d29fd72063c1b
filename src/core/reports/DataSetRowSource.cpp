/*
 * Lets a report read a dataset through its model. The row count and each field's model column are
 * worked out once and kept in mutable members, so the const reads can fill them on first use. A
 * field's column is found by name in the record of the QSqlQueryModel that sits under a proxy
 * model. If the dataset is null or not active, it reads as having no rows and no values.
 */
#include "reports/DataSetRowSource.h"

#include "database/TDataSet.h"

#include <QAbstractProxyModel>
#include <QSqlQueryModel>
#include <QSqlRecord>

DataSetRowSource::DataSetRowSource(TDataSet* dataSet, QStringList fields)
    : m_dataSet(dataSet)
    , m_fields(std::move(fields))
    , m_columns(m_fields.size(), -2)
{}

QAbstractItemModel* DataSetRowSource::model() const
{
    return m_dataSet && m_dataSet->active() ? m_dataSet->model() : nullptr;
}

int DataSetRowSource::rowCount() const
{
    // m_rowCount of -1 means not yet counted. All remaining batches are fetched first, so the
    // count covers the whole result and not just the loaded part. The count is then kept, so rows
    // added later are not seen.
    if (m_rowCount < 0) {
        QAbstractItemModel* m = model();
        while (m && m->canFetchMore({}))
            m->fetchMore({});
        m_rowCount = m ? m->rowCount() : 0;
    }
    return m_rowCount;
}

int DataSetRowSource::modelColumn(int column) const
{
    if (m_columns[column] == -2) {
        // Set to -1 before the search, so a model that is not a proxy over a QSqlQueryModel is
        // looked at only once and every later read of the field gives no value.
        m_columns[column] = -1;
        // By the result's own column names: grids may give the headers captions.
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model());
        if (const auto* sql =
                proxy ? qobject_cast<const QSqlQueryModel*>(proxy->sourceModel()) : nullptr)
            m_columns[column] = sql->record().indexOf(m_fields[column]);
    }
    return m_columns[column];
}

QVariant DataSetRowSource::value(int row, int column) const
{
    // This range check also guards the m_columns index used in modelColumn.
    if (column < 0 || column >= m_fields.size() || row < 0 || row >= rowCount())
        return {};
    const int c = modelColumn(column);
    QAbstractItemModel* m = model();
    return c >= 0 && m ? m->index(row, c).data(Qt::EditRole) : QVariant();
}

int DataSetRowSource::currentRow() const
{
    // A negative recNo is clamped to row 0.
    return m_dataSet && m_dataSet->active() ? qMax(0, m_dataSet->recNo()) : 0;
}
