#pragma once

#include "database/WindEvent.h"

#include <QString>

// What the import of one log file needs from the database: a download row, then
// the event rows of each stored record, then a durable commit before the file is
// moved or deleted.
class ImportStore
{
public:
    virtual ~ImportStore() = default;

    // True when the database connection is open.
    virtual bool isConnected() const = 0;
    // Appends the download row of one file (CraneID = serial, DateTime = now); it
    // becomes the current download. Raises EDatabaseError on failure.
    virtual void DownloadTableUpdateFileSerialNum(const QString& serial) = 0;
    // Appends the rows of one record under the current download. Raises EDatabaseError.
    virtual void appendEventRows(const WindEvent& event) = 0;
    // Makes everything appended so far durable on disk (also after an error, for the
    // rows written before it). Raises EDatabaseError when the commit fails.
    virtual void commit() = 0;
};
