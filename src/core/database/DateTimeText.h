#pragma once

#include <QDateTime>

// The stored form of a local date and time: "yyyy-MM-dd HH:mm:ss", which sorts as text.
inline constexpr int DateTimeTextLength = 19;

// Writes the stored form of dt into out (no terminating zero); false when dt is invalid
// or its year has not four digits. Much cheaper than QDateTime::toString in the import loop.
inline bool writeDateTimeText(const QDateTime& dt, char* out)
{
    if (!dt.isValid())
        return false;
    int y = 0, mo = 0, d = 0;
    dt.date().getDate(&y, &mo, &d);
    if (y < 1 || y > 9999)
        return false;
    const QTime t = dt.time();
    const auto two = [&out](int pos, int v) {
        out[pos] = char('0' + v / 10);
        out[pos + 1] = char('0' + v % 10);
    };
    two(0, y / 100);
    two(2, y % 100);
    out[4] = '-';
    two(5, mo);
    out[7] = '-';
    two(8, d);
    out[10] = ' ';
    two(11, t.hour());
    out[13] = ':';
    two(14, t.minute());
    out[16] = ':';
    two(17, t.second());
    return true;
}

// The stored form of dt, or a null string when dt is invalid.
inline QString dateTimeText(const QDateTime& dt)
{
    char buf[DateTimeTextLength];
    if (!writeDateTimeText(dt, buf))
        return {};
    return QString::fromLatin1(buf, DateTimeTextLength);
}
