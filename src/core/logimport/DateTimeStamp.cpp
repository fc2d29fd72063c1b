#include "logimport/DateTimeStamp.h"

#include <algorithm>

QDate decodedDate(const DateStamp_t& d)
{
    int day = d.Day();
    if (day == 0)
        day = 1;
    int month = d.Month();
    if (month == 0 || month > 12)
        month = 1;
    int years = d.YearsSince2000();
    if (years > 99)
        years = 11;
    const int year = 2000 + years;
    // 30 February and the like: the unit logged the event, so keep it on the month's
    // last day rather than lose it.
    day = std::min(day, QDate(year, month, 1).daysInMonth());
    return QDate(year, month, day);
}

QTime decodedTime(const TimeStamp_t& t)
{
    const int hour = t.Hours > 23 ? 0 : t.Hours;
    const int minute = t.Mins > 59 ? 0 : t.Mins;
    const int second = t.Secs > 59 ? 0 : t.Secs;
    return QTime(hour, minute, second);
}

QDateTime GetDateTimeStamp(const SlingData_t& SlingData)
{
    const QDate date = decodedDate(SlingData.TestRecs.Date);
    const QTime time = decodedTime(SlingData.TestRecs.Time);
    QDateTime stamp(date, time, Qt::LocalTime);
    if (!stamp.isValid()) {
        // The local clock skips this hour (start of summer time), so no local date-time
        // has these fields. The unit's clock does not skip it: keep the fields as the
        // unit wrote them, at the offset in force before the change.
        const int offset = QDateTime(date.addDays(-1), time, Qt::LocalTime).offsetFromUtc();
        stamp = QDateTime(date, time, Qt::OffsetFromUTC, offset);
    }
    return stamp;
}
