#pragma once

#include "reports/ReportRowSource.h"

#include <QList>

class QSqlQuery;

// Rows held in memory: filled by a test, or copied from a query result so that the
// report can read them twice (once to lay out the pages, once to paint them).
class ReportRows final : public ReportRowSource
{
public:
    ReportRows() = default;
    explicit ReportRows(QStringList fieldNames);

    // Every remaining row of an active query, with its column names; the query is
    // left after its last row.
    static ReportRows fromQuery(QSqlQuery& query);

    // Appends one row; missing trailing values are null, surplus ones are dropped.
    void append(QVariantList row);
    void clear() { m_rows.clear(); }

    QStringList fieldNames() const override { return m_fieldNames; }
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    QVariant value(int row, int column) const override;

private:
    QStringList m_fieldNames;
    QList<QVariantList> m_rows;
};
