#pragma once

#include <QStringList>
#include <QVariant>

// A dataset of a report: rows the template reads by name, from a query result or
// made by a test. Field names match without regard to case, as SQL column names do
// (PostgreSQL folds unquoted names to lower case).
class ReportRowSource
{
public:
    virtual ~ReportRowSource() = default;

    // The column names, in column order.
    virtual QStringList fieldNames() const = 0;
    // The number of rows.
    virtual int rowCount() const = 0;
    // The value at row and column; a null QVariant outside the table.
    virtual QVariant value(int row, int column) const = 0;
    // The row a band that does not run over this dataset reads: its current row.
    virtual int currentRow() const { return 0; }

    // The column of the named field (the first one when a name repeats), or -1.
    int fieldIndex(const QString& name) const
    {
        const QStringList names = fieldNames();
        for (int i = 0; i < names.size(); ++i) {
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
};
