#pragma once

#include <QList>
#include <QSortFilterProxyModel>
#include <QString>

// One column of a data grid: the field it shows (empty for the fixed column at the left),
// its header text, width in pixels and alignment.
struct GridColumn
{
    QString field;
    QString caption;
    int width = 64;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// What a data grid shows of a dataset's rows: only the fields of its columns, under their
// header texts, dates written out in one format, and the current row marked in the fixed
// column. Header clicks sort it without touching the dataset.
class DBGridModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit DBGridModel(QObject* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    // The field shown in a column of this model; empty when none.
    QString fieldAt(int column) const;
    // The column of this model showing field (any case); -1 when it is not shown.
    int columnOf(const QString& field) const;
    // The row of this model showing a row of the source; -1 when none.
    int rowOfSource(int sourceRow) const;
    // Marks that row of the source as the current one (-1: none).
    void setCurrentSourceRow(int sourceRow);

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;

private:
    QString sourceField(int sourceColumn) const;
    // The source column behind a column of this model (the accepted ones keep their
    // order); -1 when none.
    int sourceColumnAt(int column) const;
    const GridColumn* columnFor(const QString& field) const;

    QList<GridColumn> m_columns;
    int m_currentSourceRow = -1;
};
