#pragma once

#include "database/WindEvent.h"

#include <QtGlobal>

// Writes the EventTable rows of one record at a time inside the caller's transaction.
// Made by SqlDialect::eventRowWriter for the engine in use.
class EventRowWriter
{
public:
    virtual ~EventRowWriter() = default;
    // Writes the first maxRows rows of event (by the code rules; all by default) under
    // the download downLoad. Raises EDatabaseError; rows written before the failing one
    // stay written, and rowsWritten() counts them.
    virtual void write(qint64 downLoad, const WindEvent& event, int maxRows = 3) = 0;
    // True when the caller's transaction can still be committed after a failed write.
    virtual bool transactionAlive() const = 0;
    // Rows of the last write that reached the database.
    int rowsWritten() const { return m_rowsWritten; }

protected:
    int m_rowsWritten = 0;
};
