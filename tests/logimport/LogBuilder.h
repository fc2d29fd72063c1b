#pragma once

#include <QByteArray>
#include <QDate>
#include <QTime>

// Writes log records byte by byte as the display unit does, so that tests read like
// the records they describe.
class LogBuilder
{
public:
    // The packed date of the record head (day, month, years since 2000).
    static quint16 packDate(int year, int month, int day)
    {
        return quint16(day | month << 5 | (year - 2000) << 9);
    }
    // The seven head bytes of a record of `code` at the given time.
    static QByteArray head(quint8 code, QDate date, QTime time)
    {
        return head(code, packDate(date.year(), date.month(), date.day()), time.hour(),
                    time.minute(), time.second());
    }
    static QByteArray head(quint8 code, quint16 dateStamp, int hours, int mins, int secs)
    {
        QByteArray b;
        b.append(char(code)).append(char(secs)).append(char(mins)).append(char(hours));
        b.append(char(0));
        return b + word(dateStamp);
    }
    static QByteArray word(quint16 w) { return QByteArray(1, char(w & 0xff)) + char(w >> 8); }
    static QByteArray terminator() { return QByteArray::fromHex("aa55"); }

    // A record of the plain kind (codes 0, 1, 7-12, 14, 15).
    LogBuilder& plain(quint8 code, QDate d = day(), QTime t = QTime(12, 0))
    {
        m_bytes += head(code, d, t) + terminator();
        return *this;
    }
    // A record with one value word (codes 2-6, 13, 16, 17, 19-255).
    LogBuilder& value(quint8 code, quint16 setLimit, quint8 loadUnit, QDate d = day(),
                      QTime t = QTime(12, 0))
    {
        m_bytes += head(code, d, t) + word(setLimit) + char(loadUnit) + terminator();
        return *this;
    }
    // A units change (code 18) with the upper and the intermediate limit.
    LogBuilder& unitsChange(quint16 setLimit, quint16 intermLimit, quint8 loadUnit, QDate d = day(),
                            QTime t = QTime(12, 0))
    {
        m_bytes +=
            head(18, d, t) + word(setLimit) + word(intermLimit) + char(loadUnit) + terminator();
        return *this;
    }
    LogBuilder& raw(const QByteArray& b)
    {
        m_bytes += b;
        return *this;
    }
    LogBuilder& hex(const char* h) { return raw(QByteArray::fromHex(h)); }

    QByteArray bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

    static QDate day() { return QDate(2015, 3, 16); }

private:
    QByteArray m_bytes;
};
