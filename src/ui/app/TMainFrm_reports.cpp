// Printing from the main window. To be filled in by the reports work.
#include "app/TMainFrm.h"

// "&Print": the report selection form.
void TMainFrm::PrintSelectClick()
{
    // To be filled in by the reports work.
}
