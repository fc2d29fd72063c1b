// Drive watcher and log file page of the main window.
#include "app/TMainFrm.h"

#include "drive/TCheckFileListBox.h"
#include "drive/TDirectoryListBox.h"
#include "drive/TDriveComboBox.h"
#include "drive/TLogFilePage.h"
#include "errorlog/ExceptionReport.h"
#include "platform/RemovableDrives.h"
#include "platform/UsbWatcher.h"
#include "settings/LogFiles.h"
#include "settings/tInfo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QTabWidget>

namespace {
const QString kNoDrive = QStringLiteral("-");
} // namespace

void TMainFrm::buildLogFilePage()
{
    LogFilePage = new TLogFilePage(LogFileListSHT);
    LogFileListSHT->layout()->addWidget(LogFilePage);
    DriveComboBox = LogFilePage->DriveComboBox;
    DirectoryListBox = LogFilePage->DirectoryListBox;
    CheckFileListBox = LogFilePage->CheckFileListBox;
}

void TMainFrm::UsbInsertion()
{
    USBAttached = true;
    SetPageTabVisible(LogFileListSHT, true);
    // The stick may not be mounted yet; the page looks again when it is opened.
    USBDrv = GetDiskDrives();
    LogFilePage->showLoggerDrive(USBDrv);
}

void TMainFrm::UsbRemoval()
{
    LogFilePage->showDocumentsFolder();
    USBAttached = false;
    SetActivePage(DBViewerSHT);
    LogFileGB->hide();
    DownloadGB->show();
    SetPageTabVisible(LogFileListSHT, false);
    USBDrv = kNoDrive;
}

void TMainFrm::CreateDriveWatcher()
{
    if (FUsb)
        return;
    FUsb = new TUsbClass(this);
    // Notifications may come straight from the system's message dispatch, outside any
    // Qt event, so the handlers' errors are reported here.
    FUsb->setOnUsbInsertion([this](TUsbClass*) { runReportingErrors([this] { UsbInsertion(); }); });
    FUsb->setOnUsbRemoval([this](TUsbClass*) { runReportingErrors([this] { UsbRemoval(); }); });
    if (!FUsb->isWatching())
        qInfo("USB devices are not watched (%s); the log file page looks for the drive "
              "when it is opened",
              qPrintable(FUsb->notWatchingReason()));
}

void TMainFrm::PageCtrlChangeLogFile()
{
    LogFileGB->show();
    DownloadGB->hide();
    CheckFileListBox->setMask(logFileMask());
    if (USBAttached || USBDrv != kNoDrive) {
        USBDrv = GetDiskDrives();
        LogFilePage->showLoggerDrive(USBDrv);
    } else {
        LogFilePage->showDocumentsFolder();
    }
    BackupOnReadCB->setChecked(Info.ReturnVariable(ivBACKUPONREADLOGFILE).toBool());
    DeleteOnReadCB->setChecked(Info.ReturnVariable(ivDELETEONREADLOGFILE).toBool());
    // Read for its default only: the parser reads it itself for every message.
    Info.ReturnVariable(ivSUPPRESSWARNINGS);
}
