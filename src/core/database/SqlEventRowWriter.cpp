/*
 * Writes the rows of one wind event through a Qt prepared statement, binding seven values per row
 * in the insert's column order and stopping at maxRows. A failed row raises EDatabaseError and,
 * when the engine ends its transaction on errors, marks the writer so transactionAlive turns
 * false.
 */
#include "database/SqlEventRowWriter.h"

#include "database/SqlDialect.h"
#include "database/SqlExec.h"
#include "database/WindEventText.h"

#include <QSqlError>

SqlEventRowWriter::SqlEventRowWriter(const QSqlDatabase& db, const QString& insertSql,
                                     const SqlDialect& dialect, bool errorEndsTransaction)
    : m_dialect(dialect)
    , m_insert(db)
    , m_errorEndsTransaction(errorEndsTransaction)
{
    // Preparing once here leaves each row only to rebind and execute.
    if (!m_insert.prepare(insertSql))
        raiseDatabaseError(QStringLiteral("Could not prepare the event insert"),
                           m_insert.lastError());
}

void SqlEventRowWriter::write(qint64 downLoad, const WindEvent& event, int maxRows)
{
    // The count restarts for every event, so after an exception it tells how many rows of this
    // event were written.
    m_rowsWritten = 0;
    // The date value is the same for all rows of one event, so it is converted once outside the
    // loop.
    const QVariant dateTime = m_dialect.dateTimeValue(event.dateTime);
    // Typed nulls keep the parameters text and double even when a row has no value.
    const QVariant noText(QMetaType::fromType<QString>());
    const QVariant noNumber(QMetaType::fromType<double>());
    for (const EventRow& row : eventRowsFor(event)) {
        if (m_rowsWritten == maxRows)
            break;
        m_insert.bindValue(0, downLoad);
        m_insert.bindValue(1, dateTime);
        if (hasEventText(row.code)) {
            const std::string_view text = WindEventText[row.code];
            m_insert.bindValue(2, QString::fromLatin1(text.data(), qsizetype(text.size())));
        } else {
            m_insert.bindValue(2, noText);
        }
        // The code is bound as its decimal text.
        m_insert.bindValue(3, QString::number(row.code));
        m_insert.bindValue(4, double(event.loadUnit));
        m_insert.bindValue(5, row.setLimit);
        m_insert.bindValue(6, row.hasPeakSpeed ? QVariant(row.peakSpeed) : noNumber);
        if (!m_insert.exec()) {
            // m_failed is only ever set, never cleared, so once true the writer reports a dead
            // transaction for the rest of its life.
            m_failed = m_errorEndsTransaction;
            raiseDatabaseError(QStringLiteral("Could not write an event row"),
                               m_insert.lastError());
        }
        ++m_rowsWritten;
    }
}
