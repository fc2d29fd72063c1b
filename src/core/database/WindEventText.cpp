#include "database/WindEventText.h"

namespace {

constexpr quint8 PeakSpeedCode = 6;
constexpr quint8 UnitsChangedCode = 18;
constexpr quint8 UpperLimitChangedCode = 16;
constexpr quint8 IntermediateLimitChangedCode = 17;

} // namespace

bool carriesSetLimit(quint8 code)
{
    // A peak speed goes to PeakSpeed instead.
    return hasValueWord(code) && code != PeakSpeedCode;
}

EventRows eventRowsFor(const WindEvent& event)
{
    EventRows out;
    EventRow& first = out.rows[out.count++];
    first.code = event.code;
    if (carriesSetLimit(event.code))
        first.setLimit = event.setLimit;
    if (event.code == PeakSpeedCode) {
        first.hasPeakSpeed = true;
        first.peakSpeed = event.setLimit;
    }
    if (event.code == UnitsChangedCode) {
        // A units change is followed by both limits as they stand after it.
        out.rows[out.count++] = EventRow{UpperLimitChangedCode, double(event.setLimit)};
        out.rows[out.count++] = EventRow{IntermediateLimitChangedCode, double(event.intermLimit)};
    }
    return out;
}
