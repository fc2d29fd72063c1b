#pragma once

#include "reports/ReportRowSource.h"

#include <QPointer>

class QAbstractItemModel;
class TDataSet;

// A dataset of the data module as a report reads it: the published field names, and the
// rows through the dataset's model, read from the database as the report gets to them.
// The dataset's cursor is left where it is.
class DataSetRowSource final : public ReportRowSource
{
public:
    // dataSet is not owned; a null or closed one has no rows.
    DataSetRowSource(TDataSet* dataSet, QStringList fields);

    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override;
    QVariant value(int row, int column) const override;
    // The dataset's current row (the first when it has none).
    int currentRow() const override;

private:
    QAbstractItemModel* model() const;
    int modelColumn(int column) const;

    QPointer<TDataSet> m_dataSet;
    QStringList m_fields;
    mutable QList<int> m_columns; // model column of each field, -2 until looked up
    mutable int m_rowCount = -1;
};
