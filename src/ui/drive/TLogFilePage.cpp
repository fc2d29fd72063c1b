/*
 * Builds the log file page from a drive chooser, a folder tree, a folder label and a file list,
 * and chains them by signals. A new drive resets the tree to that drive's root, and each new
 * folder from the tree updates the label and the file list. showLoggerDrive and
 * showDocumentsFolder pick a drive first and a folder second, so the folder set last is the one
 * that stays shown.
 */
#include "drive/TLogFilePage.h"

#include "drive/TCheckFileListBox.h"
#include "drive/TDirectoryListBox.h"
#include "drive/TDriveComboBox.h"
#include "platform/DriveRoots.h"
#include "platform/LogFolders.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>

TLogFilePage::TLogFilePage(QWidget* parent)
    : QWidget(parent)
    , DriveComboBox(new TDriveComboBox(this))
    , DirectoryListBox(new TDirectoryListBox(this))
    , CheckFileListBox(new TCheckFileListBox(this))
    , m_folderLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("LogFilePage"));
    DriveComboBox->setObjectName(QStringLiteral("DriveComboBox"));
    DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    CheckFileListBox->setObjectName(QStringLiteral("CheckFileListBox"));
    m_folderLabel->setObjectName(QStringLiteral("DirectoryLabel"));
    m_folderLabel->setTextFormat(Qt::PlainText);

    auto* driveLabel = new QLabel(QStringLiteral("&Drive:"), this);
    driveLabel->setBuddy(DriveComboBox);
    DirectoryListBox->setAccessibleName(QStringLiteral("Folders"));
    CheckFileListBox->setAccessibleName(QStringLiteral("Log files"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(driveLabel, 0, 0);
    grid->addWidget(DriveComboBox, 1, 0);
    grid->addWidget(DirectoryListBox, 2, 0);
    // The folder label spans the first two rows of the right column and is aligned low, so it sits
    // just above the file list.
    grid->addWidget(m_folderLabel, 0, 1, 2, 1, Qt::AlignBottom);
    grid->addWidget(CheckFileListBox, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    connect(DriveComboBox, &TDriveComboBox::driveChanged, DirectoryListBox,
            &TDirectoryListBox::setDrive);
    connect(DirectoryListBox, &TDirectoryListBox::directoryChanged, this,
            [this](const QString& folder) {
                m_folderLabel->setText(QDir::toNativeSeparators(folder));
                CheckFileListBox->setDirectory(folder);
            });
    // The tree starts with no folder, so this first call always emits directoryChanged and fills
    // the label and the file list.
    DirectoryListBox->setDrive(DriveComboBox->drive());
}

void TLogFilePage::showLoggerDrive(const QString& drive)
{
    if (drive != QLatin1String("-"))
        DriveComboBox->setDrive(drive);
    DirectoryListBox->setDirectory(logFolderOnDrive(DriveComboBox->drive()));
}

void TLogFilePage::showDocumentsFolder()
{
    DriveComboBox->setDrive(systemDrive());
    DirectoryListBox->setDirectory(documentsLogFolder());
}
