#pragma once

#include "database/TDataSet.h"

// A query object: SQL text with bound values, reused by closing it, replacing the text
// and opening it again. A select is read through the cursor and model(); other
// statements run with execSQL.
class TQuery : public TDataSet
{
    Q_OBJECT
public:
    explicit TQuery(const QString& componentName, QObject* parent = nullptr);

    const QString& sqlText() const { return m_sql; }
    // Replaces the text; closes the query and forgets the bound values.
    void setSqlText(const QString& sql);
    void clearSql() { setSqlText(QString()); }
    // Binds the next placeholder ("?") in order.
    void addBindValue(const QVariant& value) { m_values << value; }
    const QVariantList& boundValues() const { return m_values; }

    // Runs the select. Raises EDatabaseError (the query stays closed).
    void open() override;
    // Runs a statement that returns no rows; the number of rows it changed.
    // Raises EDatabaseError.
    qint64 execSQL();
    // Columns of the open result.
    QStringList fieldNames() const override;

private:
    QString m_sql;
    QVariantList m_values;
};
