#pragma once

#include "database/EventRowWriter.h"
#include "database/SqlDialect.h"

#include <QSqlQuery>

// Event rows through a prepared Qt SQL statement: the way for engines without a faster
// path.
class SqlEventRowWriter final : public EventRowWriter
{
public:
    // Prepares insertSql on db; raises EDatabaseError. errorEndsTransaction: a failed
    // statement leaves the engine's transaction unusable.
    SqlEventRowWriter(const QSqlDatabase& db, const QString& insertSql, const SqlDialect& dialect,
                      bool errorEndsTransaction);

    void write(qint64 downLoad, const WindEvent& event, int maxRows = 3) override;
    bool transactionAlive() const override { return !m_failed; }

private:
    SqlDialect m_dialect;
    QSqlQuery m_insert;
    bool m_errorEndsTransaction;
    bool m_failed = false;
};
