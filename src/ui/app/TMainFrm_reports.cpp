// Printing from the main window.
#include "app/TMainFrm.h"

#include "database/TdmDataBase.h"
#include "platform/Clock.h"
#include "reports/TReportSelectWS.h"

#include <QDateEdit>

// "&Print": the report selection form, with today's date in both pickers.
void TMainFrm::PrintSelectClick()
{
    auto* form = findChild<TReportSelectWS*>();
    if (!form) {
        if (!dmDataBase)
            return;
        // One form for the whole run: it keeps the user's choices between openings.
        form = new TReportSelectWS(*dmDataBase, AppPath, this);
    }
    const QDate today = Clock::today();
    form->FromDateTimePicker->setDate(today);
    form->ToDateTimePicker->setDate(today);
    form->open();
}
