#pragma once

#include <QtGlobal>

// The display unit's log record, field by field as the file carries it. The unit
// writes little-endian words; the decoder below fills these fields from the bytes,
// so nothing here depends on the host's byte order or structure packing.

// Time of the event. all_cmnd receives the event code byte a second time.
struct TimeStamp_t
{
    quint8 all_cmnd = 0;
    quint8 Secs = 0;
    quint8 Mins = 0;
    quint8 Hours = 0;
    quint8 NU0 = 0;

    // Secs to NU0 read as one little-endian 32-bit word.
    quint32 TimeStamp() const { return Secs | Mins << 8 | Hours << 16 | quint32(NU0) << 24; }
};

// Packed date: bits 0-4 day, 5-8 month, 9-15 years since 2000. all_cmnd receives NU0
// again and Year the byte after the date; neither is used.
struct DateStamp_t
{
    quint8 all_cmnd = 0;
    quint16 DateStamp = 0;
    quint8 Year = 0;

    quint8 Day() const { return DateStamp & 0x1f; }
    quint8 Month() const { return (DateStamp >> 5) & 0x0f; }
    quint8 YearsSince2000() const { return DateStamp >> 9; }
};

// The fields of one record that the parser decodes.
struct SlingTests_t
{
    quint8 DataType = 0;
    TimeStamp_t Time;
    DateStamp_t Date;
    quint16 SetLimit = 0;
    quint8 LoadUnit = 0;
    quint16 Termination = 0;
};

// The record buffer. It lives for the whole program run: a field that a record does
// not carry keeps what the last record carrying it left there.
struct SlingData_t
{
    SlingTests_t TestRecs;
};

namespace logrecord {

// Every record ends in these bytes, 0xAA then 0x55.
inline constexpr quint16 Termination = 0x55AA;
inline constexpr int HeadLength = 7;

enum class Kind
{
    Plain,    // head and terminator: 9 bytes
    OneValue, // SetLimit, LoadUnit: 12 bytes
    TwoValues // SetLimit, IntermLimit, LoadUnit: 14 bytes (units change, code 18)
};

// The record kind that the event code implies.
Kind kindOf(quint8 code);
// The record length in bytes, terminator included, that the event code implies.
int lengthOf(quint8 code);

// Fills rec (and intermLimit) from a record of `available` bytes at `bytes`; only fields
// that lie wholly within those bytes are written, the others keep their values.
void decode(const uchar* bytes, qsizetype available, SlingTests_t& rec, quint16& intermLimit);

} // namespace logrecord
