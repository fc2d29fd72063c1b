// Log file import commands of the main window: the run, its two options, the file
// list's popup menu and the viewer grid's "Load File from Directory".
#include "app/TMainFrm.h"

#include "app/CaptionDataLabel.h"
#include "database/TdmDataBase.h"
#include "drive/TCheckFileListBox.h"
#include "drive/TLogFilePage.h"
#include "logimport/FileDisposal.h"
#include "logimport/ImportRun.h"
#include "platform/Dialogs.h"
#include "platform/RemovableDrives.h"
#include "settings/tInfo.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>

void TMainFrm::buildImportMenus()
{
    CheckFilePopupMenu = new QMenu(this);
    CheckFilePopupMenu->setObjectName(QStringLiteral("CheckFilePopupMenu"));
    CheckAllFiles = CheckFilePopupMenu->addAction(QStringLiteral("&Select All Files"));
    CheckAllFiles->setObjectName(QStringLiteral("CheckAllFiles"));
    UnCheckAllFiles = CheckFilePopupMenu->addAction(QStringLiteral("&DeSelect All Files"));
    UnCheckAllFiles->setObjectName(QStringLiteral("UnCheckAllFiles"));
    CheckFilePopupMenu->addSeparator();
    DeleteSelectedFile1 = CheckFilePopupMenu->addAction(QStringLiteral("De&lete Selected Files"));
    DeleteSelectedFile1->setObjectName(QStringLiteral("DeleteSelectedFile1"));
    connect(CheckFilePopupMenu, &QMenu::aboutToShow, this, &TMainFrm::CheckFilePopupMenuPopup);
    connect(CheckAllFiles, &QAction::triggered, this, &TMainFrm::CheckAllFilesClick);
    connect(UnCheckAllFiles, &QAction::triggered, this, &TMainFrm::UnCheckAllFilesClick);
    connect(DeleteSelectedFile1, &QAction::triggered, this, &TMainFrm::DeleteSelectedFile1Click);
    CheckFileListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CheckFileListBox, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        CheckFilePopupMenu->popup(CheckFileListBox->viewport()->mapToGlobal(pos));
    });

    // The viewer page puts this menu on its event grid.
    FileLoadPopupMenu = new QMenu(this);
    FileLoadPopupMenu->setObjectName(QStringLiteral("FileLoadPopupMenu"));
    LoadFilefromDirectory1 =
        FileLoadPopupMenu->addAction(QStringLiteral("Load File from Directory"));
    LoadFilefromDirectory1->setObjectName(QStringLiteral("LoadFilefromDirectory1"));
    connect(LoadFilefromDirectory1, &QAction::triggered, this,
            &TMainFrm::LoadFilefromDirectory1Click);
}

namespace {

// Steps of the progress dialog per file, filled in as the parse goes on.
constexpr int kFileSteps = 1000;

// The two options are never on together through their boxes.
void storeImportOptions(const QCheckBox* deleteOnRead, const QCheckBox* backupOnRead)
{
    Info.SetVariable(ivDELETEONREADLOGFILE, deleteOnRead->isChecked());
    Info.SetVariable(ivBACKUPONREADLOGFILE, backupOnRead->isChecked());
}

} // namespace

void TMainFrm::ReadLogFileBTNClick()
{
    // An import needs what a start without a database file skipped.
    if (!EnsureCreationCompleted())
        return;
    // Without a data module not even the download row could be written; nothing is
    // touched then.
    if (!dmDataBase) {
        Dialogs::instance().warning(QStringLiteral("Connection to DataBase Failed"));
        return;
    }

    // The number of entries is taken once; the list is disabled during the run.
    QList<int> entries;
    QStringList paths;
    const int n = CheckFileListBox->count();
    for (int i = 0; i < n; ++i) {
        if (CheckFileListBox->isChecked(i)) {
            entries.append(i);
            paths.append(CheckFileListBox->filePath(i));
        }
    }

    beginImportRun();
    QProgressDialog progress(QString(), QString(), 0, int(paths.size()) * kFileSteps, this);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowTitle(QStringLiteral("Read Log File"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    int current = 0;
    ImportRun run(*dmDataBase, LogRead);
    run.onFileStarted = [&](int index, int, const QString& name) {
        current = index;
        // A device change handled while a message box is open may have read another
        // folder into the list; the highlight then has nothing to show.
        if (QListWidgetItem* entry = CheckFileListBox->item(entries[index]))
            entry->setSelected(true);
        ReadingFileLBL->setData(name);
        progress.setLabelText(name);
        progress.setValue(index * kFileSteps);
    };
    run.onFileFinished = [&](int) {
        LogFileReadError = run.imported().constLast().LogFileReadError;
        CheckFileListBox->clearSelection();
    };
    LogRead.onRecordCounted = [this](quint64 count) {
        DwnldRecrd = qint64(count);
        SetNumEvents(QString::number(count));
    };
    LogRead.onProgress = [&](qint64 done, qint64 total) {
        const int within = total > 0 ? int(done * kFileSteps / total) : kFileSteps;
        progress.setValue(current * kFileSteps + within);
    };
    // The Part leaves the controls disabled when an error ends the run; here they are
    // given back, so the user can go on after reading the error.
    try {
        run.run(paths);
    } catch (...) {
        endImportRun();
        throw;
    }
    endImportRun();

    USBDrv = GetDiskDrives();
    if (USBDrv == QLatin1String("-")) {
        SetActivePage(DBViewerSHT);
        SetPageTabVisible(LogFileListSHT, false);
    }
}

void TMainFrm::beginImportRun()
{
    ReadLogFileBTN->setText(QStringLiteral("Loading     Wait!!"));
    ReadLogFileBTN->setEnabled(false);
    ReadLogFileBTN->repaint();
    ReadingFileLBL->show();
    CheckFileListBox->clearSelection();
    CheckFileListBox->setEnabled(false);
}

void TMainFrm::endImportRun()
{
    LogRead.onRecordCounted = nullptr;
    LogRead.onProgress = nullptr;
    ReadLogFileBTN->setEnabled(true);
    ReadLogFileBTN->setText(QStringLiteral("Read Log File"));
    ReadingFileLBL->hide();
    CheckFileListBox->readFolder();
    CheckFileListBox->setEnabled(true);
}

void TMainFrm::BackupOnReadCBClick()
{
    if (BackupOnReadCB->isChecked())
        DeleteOnReadCB->setChecked(false);
    storeImportOptions(DeleteOnReadCB, BackupOnReadCB);
    ActivateDataSourceTables();
}

void TMainFrm::DeleteOnReadCBClick()
{
    if (DeleteOnReadCB->isChecked())
        BackupOnReadCB->setChecked(false);
    storeImportOptions(DeleteOnReadCB, BackupOnReadCB);
    ActivateDataSourceTables();
}

void TMainFrm::CheckFilePopupMenuPopup()
{
    const int checked = CheckFileListBox->checkedCount();
    DeleteSelectedFile1->setEnabled(checked > 0);
    if (checked == 1)
        DeleteSelectedFile1->setText(QStringLiteral("De&lete Selected File"));
    else if (checked > 1)
        DeleteSelectedFile1->setText(QStringLiteral("De&lete Selected Files"));
}

void TMainFrm::CheckAllFilesClick()
{
    const int n = CheckFileListBox->count();
    for (int i = 0; i < n; ++i)
        CheckFileListBox->setChecked(i, true);
    if (n > 0)
        CheckFileListBox->item(0)->setSelected(true);
    Dialogs::instance().information(QString::number(n) + QStringLiteral(" Files Selected"));
}

void TMainFrm::UnCheckAllFilesClick()
{
    const int n = CheckFileListBox->count();
    for (int i = 0; i < n; ++i)
        CheckFileListBox->setChecked(i, false);
    Dialogs::instance().information(QString::number(n) + QStringLiteral(" Files De-Selected"));
}

void TMainFrm::DeleteSelectedFile1Click()
{
    for (int i = 0; i < CheckFileListBox->count(); ++i) {
        if (!CheckFileListBox->isChecked(i))
            continue;
        CheckFileListBox->item(i)->setSelected(true);
        const QString text = QStringLiteral("Delete :- ") + CheckFileListBox->fileName(i) +
                             QStringLiteral("\n\rAre you sure?");
        if (Dialogs::instance().confirm(text, Dialogs::Yes | Dialogs::No, Dialogs::No) ==
            Dialogs::Yes)
            FileDisposal::deleteFile(CheckFileListBox->filePath(i));
    }
    CheckFileListBox->readFolder();
}

void TMainFrm::LoadFilefromDirectory1Click()
{
    LogFileGB->show();
    DownloadGB->hide();
    SetPageTabVisible(LogFileListSHT, true);
    SetActivePage(LogFileListSHT);
    LogFilePage->showDocumentsFolder();
}
