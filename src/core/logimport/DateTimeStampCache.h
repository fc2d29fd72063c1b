#pragma once

#include "logimport/LogRecord.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

// Decodes record time stamps to the same instants and wall-clock fields as
// GetDateTimeStamp, but asks the system for the local time zone once per decoded day
// rather than once per record: with TZ unset, every local conversion makes the C library
// look at the zone file again, which made that lookup most of the cost of a parse.
// Owns its cache; use one per parse, so a change of zone between files is seen.
class DateTimeStampCache
{
public:
    // The record's date-time: at the day's fixed offset from UTC when the local offset
    // does not change during that day, else GetDateTimeStamp itself.
    QDateTime stampOf(const SlingData_t& SlingData);

private:
    struct Day
    {
        QDate date;
        int offset = 0;       // seconds east of UTC, when uniform
        bool uniform = false; // one offset from midnight to midnight
    };
    static Day dayOf(const DateStamp_t& d);

    QHash<quint16, Day> m_days;
    quint16 m_lastKey = 0;
    Day m_last;
    bool m_hasLast = false;
};
