#pragma once

#include "logimport/LogRecord.h"

#include <QDateTime>

// The local date-time of the record in SlingData. Out-of-range parts are replaced, never
// rejected: day 0 and month 0 or above 12 become 1, years above 99 become 2011, hours
// above 23 and minutes or seconds above 59 become 0, and a day beyond the end of its
// month becomes the last day of that month.
QDateTime GetDateTimeStamp(const SlingData_t& SlingData);
