#include "logimport/DateTimeStampCache.h"

#include "logimport/DateTimeStamp.h"

#include <QTime>

QDateTime DateTimeStampCache::stampOf(const SlingData_t& SlingData)
{
    const DateStamp_t& d = SlingData.TestRecs.Date;
    // Records come in time order, so the day is nearly always the one before.
    if (!m_hasLast || d.DateStamp != m_lastKey) {
        auto it = m_days.constFind(d.DateStamp);
        if (it == m_days.constEnd())
            it = m_days.insert(d.DateStamp, dayOf(d));
        m_last = *it;
        m_lastKey = d.DateStamp;
        m_hasLast = true;
    }
    if (!m_last.uniform)
        return GetDateTimeStamp(SlingData);
    return QDateTime(m_last.date, decodedTime(SlingData.TestRecs.Time), Qt::OffsetFromUTC,
                     m_last.offset);
}

DateTimeStampCache::Day DateTimeStampCache::dayOf(const DateStamp_t& d)
{
    Day day;
    day.date = decodedDate(d);
    // A change of offset always shows between two of these: no zone changes its clocks
    // twice within six hours. A probe in a skipped hour is invalid, and leaves the day
    // to the full conversion.
    const QDateTime probes[] = {
        QDateTime(day.date, QTime(0, 0), Qt::LocalTime),
        QDateTime(day.date, QTime(6, 0), Qt::LocalTime),
        QDateTime(day.date, QTime(12, 0), Qt::LocalTime),
        QDateTime(day.date, QTime(18, 0), Qt::LocalTime),
        QDateTime(day.date.addDays(1), QTime(0, 0), Qt::LocalTime),
    };
    day.offset = probes[0].offsetFromUtc();
    day.uniform = true;
    for (const QDateTime& p : probes)
        day.uniform = day.uniform && p.isValid() && p.offsetFromUtc() == day.offset;
    return day;
}
