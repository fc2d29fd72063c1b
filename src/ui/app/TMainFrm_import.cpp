// Log file import commands of the main window. To be filled in by the import work.
#include "app/TMainFrm.h"

void TMainFrm::ReadLogFileBTNClick()
{
    // An import needs what a start without a database file skipped.
    if (!EnsureCreationCompleted())
        return;
    // To be filled in by the import work.
}

void TMainFrm::BackupOnReadCBClick()
{
    // To be filled in by the import work.
}

void TMainFrm::DeleteOnReadCBClick()
{
    // To be filled in by the import work.
}

void TMainFrm::CheckFilePopupMenuPopup()
{
    // To be filled in by the import work.
}

void TMainFrm::CheckAllFilesClick()
{
    // To be filled in by the import work.
}

void TMainFrm::UnCheckAllFilesClick()
{
    // To be filled in by the import work.
}

void TMainFrm::DeleteSelectedFile1Click()
{
    // To be filled in by the import work.
}

void TMainFrm::LoadFilefromDirectory1Click()
{
    // To be filled in by the import work.
}
