#pragma once

#include "logimport/LogRecord.h"

#include <QtGlobal>
#include <functional>

// What the log parser carries from record to record and from file to file. The caller
// owns one for the whole program run: a plain record at the start of a file takes its
// units from the last record read before it, in whatever file that was.
struct LogReadState
{
    // The record buffer; see SlingData_t.
    SlingData_t SlingData;
    // Records stored (or offered to an absent database) since the program started. It
    // is never reset and does not wrap.
    quint64 DwnldRecrd = 0;

    // Told the new DwnldRecrd after each record it counts (the window shows it in
    // NumEvents).
    std::function<void(quint64 DwnldRecrd)> onRecordCounted;
    // Told how far the parse of the current file has come, now and then and at its end,
    // so that a long parse can show progress and keep the window painting.
    std::function<void(qint64 bytesDone, qint64 bytesTotal)> onProgress;
};
