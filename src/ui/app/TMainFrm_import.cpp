// Log file import commands of the main window: the run, its two options, the file
// list's popup menu and the viewer grid's "Load File from Directory".
#include "app/TMainFrm.h"

#include "drive/TCheckFileListBox.h"
#include "drive/TLogFilePage.h"
#include "platform/Dialogs.h"
#include "settings/tInfo.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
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

void TMainFrm::ReadLogFileBTNClick()
{
    // An import needs what a start without a database file skipped.
    if (!EnsureCreationCompleted())
        return;
    // To be filled in with the import run.
}

namespace {

// The two options are never on together through their boxes.
void storeImportOptions(const QCheckBox* deleteOnRead, const QCheckBox* backupOnRead)
{
    Info.SetVariable(ivDELETEONREADLOGFILE, deleteOnRead->isChecked());
    Info.SetVariable(ivBACKUPONREADLOGFILE, backupOnRead->isChecked());
}

} // namespace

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
            QFile::remove(CheckFileListBox->filePath(i));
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
