#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class TCheckFileListBox;
class TDirectoryListBox;
class TDriveComboBox;

// The controls of the "Log File List" page, linked so that choosing a drive shows its
// folders and choosing a folder lists its files.
class TLogFilePage : public QWidget
{
    Q_OBJECT

public:
    explicit TLogFilePage(QWidget* parent = nullptr);

    TDriveComboBox* DriveComboBox;
    TDirectoryListBox* DirectoryListBox;
    TCheckFileListBox* CheckFileListBox;

    // Chooses drive in the chooser unless it is "-" (then the chooser keeps its drive),
    // and shows the chosen drive's "WIND_SPD" folder, or its root when that is missing.
    void showLoggerDrive(const QString& drive);
    // Chooses the system drive and shows the documents copy folder "Gustrel/WIND_SPD",
    // or "Gustrel" when that is missing. Raises EOSError without a documents folder.
    void showDocumentsFolder();

private:
    QLabel* m_folderLabel;
};
