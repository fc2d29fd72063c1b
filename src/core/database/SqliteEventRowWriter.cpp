/*
 * Writes event rows straight through the sqlite3 handle beneath a Qt SQLite connection, keeping
 * one persistent prepared statement for the writer's lifetime and finalising it in the destructor.
 * Each write binds seven parameters per row with SQLITE_STATIC, so the date text lives in a member
 * and the code digits in a table built once, and it resets the statement after every step.
 * transactionAlive asks SQLite itself whether a transaction is still open.
 */
#include "database/SqliteEventRowWriter.h"

#include "Errors.h"
#include "database/WindEventText.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <array>
#include <sqlite3.h>

namespace {

// ErrorCode holds the code's decimal digits.
struct CodeTexts
{
    // Four chars hold up to three digits and the terminator: 255 gives "255" with length 3, 7
    // gives "7" with length 1.
    std::array<std::array<char, 4>, 256> text{};
    std::array<int, 256> length{};
    CodeTexts()
    {
        for (int c = 0; c < 256; ++c)
            length[c] = std::snprintf(text[c].data(), text[c].size(), "%d", c);
    }
};

const CodeTexts& codeTexts()
{
    // Built on first use and kept, so the bound code texts stay valid as long as the program runs,
    // as SQLITE_STATIC needs.
    static const CodeTexts t;
    return t;
}

QString lastError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

} // namespace

SqliteEventRowWriter::SqliteEventRowWriter(const QSqlDatabase& db, const QString& insertSql)
{
    // The Qt driver exposes its native handle as a QVariant whose type name is sqlite3*; only then
    // is the pointer taken from it.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_db = *static_cast<sqlite3* const*>(handle.constData());
    if (!m_db)
        throw EDatabaseError(QStringLiteral("The database connection is not open"));
    const QByteArray sql = insertSql.toUtf8();
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused for many rows.
    if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_insert, nullptr) != SQLITE_OK) {
        const QString why = lastError(m_db);
        // A failed prepare may leave m_insert null, and finalising null does nothing.
        sqlite3_finalize(m_insert);
        m_insert = nullptr;
        throw EDatabaseError(QStringLiteral("Could not prepare the event insert: ") + why);
    }
}

SqliteEventRowWriter::~SqliteEventRowWriter()
{
    sqlite3_finalize(m_insert);
}

void SqliteEventRowWriter::write(qint64 downLoad, const WindEvent& event, int maxRows)
{
    m_rowsWritten = 0;
    // m_dateText is filled once per event and stays unchanged while the rows bind it without
    // copying.
    const bool hasDate = writeDateTimeText(event.dateTime, m_dateText);
    const CodeTexts& codes = codeTexts();
    for (const EventRow& row : eventRowsFor(event)) {
        if (m_rowsWritten == maxRows)
            break;
        // SQLite parameters count from 1, unlike Qt's bindValue.
        sqlite3_bind_int64(m_insert, 1, downLoad);
        if (hasDate)
            sqlite3_bind_text(m_insert, 2, m_dateText, DateTimeTextLength, SQLITE_STATIC);
        else
            sqlite3_bind_null(m_insert, 2);
        if (hasEventText(row.code)) {
            const std::string_view text = WindEventText[row.code];
            sqlite3_bind_text(m_insert, 3, text.data(), int(text.size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_null(m_insert, 3);
        }
        // The table holds texts for codes 0 to 255.
        sqlite3_bind_text(m_insert, 4, codes.text[row.code].data(), codes.length[row.code],
                          SQLITE_STATIC);
        sqlite3_bind_double(m_insert, 5, event.loadUnit);
        sqlite3_bind_double(m_insert, 6, row.setLimit);
        if (row.hasPeakSpeed)
            sqlite3_bind_double(m_insert, 7, row.peakSpeed);
        else
            sqlite3_bind_null(m_insert, 7);
        if (sqlite3_step(m_insert) != SQLITE_DONE) {
            const QString why = lastError(m_db);
            // Resetting after a failed step leaves the statement ready for the next write.
            sqlite3_reset(m_insert);
            throw EDatabaseError(QStringLiteral("Could not write an event row: ") + why);
        }
        // Reset keeps the bindings, but every parameter is bound again for each row, so no value
        // carries over.
        sqlite3_reset(m_insert);
        ++m_rowsWritten;
    }
}

bool SqliteEventRowWriter::transactionAlive() const
{
    // SQLite reports autocommit off only inside an open transaction; once an error has rolled it
    // back, this returns false.
    return sqlite3_get_autocommit(m_db) == 0;
}
