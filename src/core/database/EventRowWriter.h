#pragma once

#include "database/WindEvent.h"

#include <QtGlobal>

// Writes the EventTable rows of one record at a time inside the caller's transaction.
// Made by SqlDialect::eventRowWriter for the engine in use.
class EventRowWriter
{
public:
    virtual ~EventRowWriter() = default;
    // Writes the rows of event (by the code rules) under the download downLoad.
    // Raises EDatabaseError; rows of earlier calls are not touched by a failure.
    virtual void write(qint64 downLoad, const WindEvent& event) = 0;
    // True when the caller's transaction can still be committed after a failed write.
    virtual bool transactionAlive() const = 0;
};
