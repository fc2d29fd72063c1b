/*
 * Keeps rows in memory behind the ReportRowSource interface. fromQuery copies a query's column
 * names and its remaining rows, append adds rows sized to the columns, and value gives a null
 * QVariant outside the table.
 */
#include "reports/ReportRows.h"

#include <QSqlQuery>
#include <QSqlRecord>

ReportRows::ReportRows(QStringList fieldNames)
    : m_fieldNames(std::move(fieldNames))
{}

ReportRows ReportRows::fromQuery(QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    ReportRows rows(names);
    // Each copied row holds exactly one value for each column name.
    while (query.next()) {
        QVariantList row;
        row.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            row << query.value(i);
        rows.m_rows << std::move(row);
    }
    return rows;
}

void ReportRows::append(QVariantList row)
{
    row.resize(m_fieldNames.size());
    m_rows << std::move(row);
}

QVariant ReportRows::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fieldNames.size())
        return {};
    return m_rows[row][column];
}
