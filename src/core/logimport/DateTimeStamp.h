#pragma once

#include "logimport/LogRecord.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// The record's date with out-of-range parts replaced, never rejected: day 0 and month 0
// or above 12 become 1, years above 99 become 2011, and a day beyond the end of its month
// becomes the last day of that month. Always a valid date.
QDate decodedDate(const DateStamp_t& d);
// The record's time with hours above 23 and minutes or seconds above 59 replaced by 0.
// Always a valid time.
QTime decodedTime(const TimeStamp_t& t);

// The local date-time of the record in SlingData: decodedDate and decodedTime as local
// wall-clock time (in a skipped summer-time hour, the same fields at the offset before
// the change).
QDateTime GetDateTimeStamp(const SlingData_t& SlingData);
