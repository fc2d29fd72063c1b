#pragma once

#include "database/WindEvent.h"

#include <array>
#include <string_view>

// The texts of the wind-speed event codes 0 to 18, indexed by code. Codes above 18 have
// no text.
inline constexpr std::array<std::string_view, 19> WindEventText = {
    "Vuvozerir Board Not Connected",
    "Vuvozerir Board ReConnected",
    "Over Intermediate Limit",
    "Under Intermediate Limit",
    "Over Upper Limit",
    "Under Upper Limit",
    "Peak Speed",
    "Relay Board Not Connected",
    "Relay Board ReConnected",
    "Anemometer Low Battery",
    "Anemometer Battery Good",
    "Anemometer Not Connected",
    "Powerup / Anemometer ReConnected",
    "Continuous Log",
    "VuvoZerir Password Entered",
    "System Password Entered",
    "UpperLimit Changed",
    "Intermediate Limit Changed",
    "Units of Measure Changed",
};

// One EventTable row of a record, apart from DownLoad, DateTime and EngUnits, which every
// row of the record shares.
struct EventRow
{
    quint8 code = 0;
    double setLimit = -1;      // -1: the event carries no limit
    bool hasPeakSpeed = false; // PeakSpeed is written only when true
    double peakSpeed = 0;
};

// The rows one record becomes, in writing order (three for a units change).
struct EventRows
{
    std::array<EventRow, 3> rows;
    int count = 0;

    const EventRow* begin() const { return rows.data(); }
    const EventRow* end() const { return rows.data() + count; }
};

// True when the code has a text in WindEventText.
constexpr bool hasEventText(quint8 code)
{
    return code < WindEventText.size();
}

// True when a record of this code carries a value word (SetLimit); the plain codes
// (board, relay, battery, anemometer and password events) carry none.
constexpr bool hasValueWord(quint8 code)
{
    switch (code) {
    case 0:
    case 1:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
        return false;
    default:
        return true;
    }
}

// True when a record of this code stores its value word in SetLimit (otherwise -1).
bool carriesSetLimit(quint8 code);

// The rows of one record by the code rules.
EventRows eventRowsFor(const WindEvent& event);
