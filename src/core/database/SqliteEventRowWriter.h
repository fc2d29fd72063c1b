#pragma once

#include "database/DateTimeText.h"
#include "database/EventRowWriter.h"

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// Event rows through SQLite's own statement API on the handle of the Qt connection:
// Qt's per-row overhead is several times the cost of the insert itself.
class SqliteEventRowWriter final : public EventRowWriter
{
public:
    // Prepares insertSql on db's handle; raises EDatabaseError.
    SqliteEventRowWriter(const QSqlDatabase& db, const QString& insertSql);
    ~SqliteEventRowWriter() override;
    SqliteEventRowWriter(const SqliteEventRowWriter&) = delete;
    SqliteEventRowWriter& operator=(const SqliteEventRowWriter&) = delete;

    void write(qint64 downLoad, const WindEvent& event, int maxRows = 3) override;
    bool transactionAlive() const override;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    char m_dateText[DateTimeTextLength] = {}; // bound without copying; must outlive each step
};
