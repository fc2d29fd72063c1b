/*
 * Reads and writes the time of the last update check as text in the Info settings under
 * ivLASTVERSIONCHECK, converting with StrToDateTime and DateTimeToStr.
 */
#include "update/VersionCheckDate.h"

#include "settings/DateTimeText.h"
#include "settings/tInfo.h"

namespace VersionCheckDate {

QDateTime stored()
{
    return StrToDateTime(Info.ReturnVariable(ivLASTVERSIONCHECK).toString());
}

void store(const QDateTime& when)
{
    Info.SetVariable(ivLASTVERSIONCHECK, DateTimeToStr(when));
}

} // namespace VersionCheckDate
