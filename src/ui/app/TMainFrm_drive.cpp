// Drive watcher and log file page of the main window. To be filled in by the logger
// drive work; the main window's start-up already calls into this file.
#include "app/TMainFrm.h"

#include <QGroupBox>

// Called when a USB device arrives: log file tab shown, drive looked up again.
void TMainFrm::UsbInsertion()
{
    // To be filled in by the logger drive work.
}

// Called when a USB device is removed: back to the viewer page, log file tab hidden.
void TMainFrm::UsbRemoval()
{
    // To be filled in by the logger drive work.
}

// Called from FormShow: creates FUsb (once) and connects its arrival and removal
// notifications to UsbInsertion and UsbRemoval.
void TMainFrm::CreateDriveWatcher()
{
    // To be filled in by the logger drive work.
}

// The log file page's branch of PageCtrlChange.
void TMainFrm::PageCtrlChangeLogFile()
{
    LogFileGB->show();
    DownloadGB->hide();
    // To be filled in by the logger drive work: file mask, drive and folder, the
    // import options' check boxes from the settings.
}
