#pragma once

#include <QString>

// How the program reads a log file's name (without folder): a fixed pattern of which
// only the unit's serial number is used. At most the first 15 characters of the name
// take part; a shorter name leaves the later fields short or empty.
struct FileName_t
{
    QString Prefix;  // characters 1 to 5, not used
    QString SerialN; // characters 6 to 9: serial number of the unit that wrote the file
    QString SP;      // character 10, not used
    QString FDate;   // characters 11 to 15 (16 never reaches the pattern), not used

    // The pattern laid over the name; the name must not contain a folder.
    static FileName_t fromName(const QString& name);
};
