#pragma once

#include <QDateTime>
#include <QtGlobal>

// One record of a log file as the parser decoded it: what the record store turns
// into one event row (three for a units change).
struct WindEvent
{
    quint8 code = 0;         // event code, DataType
    QDateTime dateTime;      // decoded time stamp (local, no zone)
    quint16 setLimit = 0;    // first value word (SetLimit); kept from the last value record
    quint16 intermLimit = 0; // second value word, units change only
    quint8 loadUnit = 0;     // units-of-measure byte, stored into EngUnits
};
