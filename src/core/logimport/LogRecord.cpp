#include "logimport/LogRecord.h"

#include "database/WindEventText.h"

namespace logrecord {

namespace {

quint16 word(const uchar* p)
{
    return quint16(p[0] | p[1] << 8);
}

} // namespace

Kind kindOf(quint8 code)
{
    if (!hasValueWord(code))
        return Kind::Plain;
    return code == 18 ? Kind::TwoValues : Kind::OneValue;
}

int lengthOf(quint8 code)
{
    switch (kindOf(code)) {
    case Kind::Plain:
        return 9;
    case Kind::OneValue:
        return 12;
    case Kind::TwoValues:
        return 14;
    }
    return 12;
}

void decode(const uchar* bytes, qsizetype available, SlingTests_t& rec, quint16& intermLimit)
{
    // A field is taken only when all its bytes are there: a record cut short by the end
    // of the file must not pull in bytes that do not belong to it.
    const auto has = [available](int offset, int size) { return offset + size <= available; };
    if (!has(0, 1))
        return;
    rec.DataType = bytes[0];
    rec.Time.all_cmnd = bytes[0];
    if (has(1, 1))
        rec.Time.Secs = bytes[1];
    if (has(2, 1))
        rec.Time.Mins = bytes[2];
    if (has(3, 1))
        rec.Time.Hours = bytes[3];
    if (has(4, 1)) {
        rec.Time.NU0 = bytes[4];
        rec.Date.all_cmnd = bytes[4];
    }
    if (has(5, 2))
        rec.Date.DateStamp = word(bytes + 5);
    if (has(7, 1))
        rec.Date.Year = bytes[7];

    int at = HeadLength;
    const Kind kind = kindOf(rec.DataType);
    intermLimit = 0;
    if (kind != Kind::Plain) {
        if (has(at, 2))
            rec.SetLimit = word(bytes + at);
        at += 2;
        if (kind == Kind::TwoValues) {
            if (has(at, 2))
                intermLimit = word(bytes + at);
            at += 2;
        }
        if (has(at, 1))
            rec.LoadUnit = bytes[at];
        at += 1;
    }
    if (has(at, 2))
        rec.Termination = word(bytes + at);
}

} // namespace logrecord
