#pragma once

#include "app/DataLink.h"
#include "viewer/DBGridModel.h"

#include <QTableView>

// A data-aware grid: shows the rows of a data source's dataset in the columns it is
// given, marks and selects the dataset's current row, sorts by header clicks and never
// edits. The first column given, without a field, is the fixed column at the left.
class DBGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    // The source whose dataset the grid shows (not owned).
    void setDataSource(TDataSource* source) { m_link.setDataSource(source); }
    DBGridModel* gridModel() { return &m_model; }

    // Lays the columns out again as given: order, widths, header texts; columns of other
    // fields hidden. Undoes what the user did to them; the sort stays.
    void rebuildColumns();
    // The text that row (as shown) holds in the column of field.
    QString text(int row, const QString& field) const;
    // The row (as shown) of the dataset's current row; -1 when none.
    int currentRow() const;

signals:
    // The user made another row current (mouse or keys): its row as shown, and column.
    void cellClicked(int row, int column);

private:
    void bind();
    void followCurrentRow();

    DBGridModel m_model;
    DataLink m_link;
    bool m_following = false;
};
