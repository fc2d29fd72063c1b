#pragma once

#include <QComboBox>
#include <QString>

// The drive chooser of the log file page: the system drive and every removable drive
// (letters on Windows, mount folders on Linux). The list is read again each time it
// opens, so a stick plugged in meanwhile is offered.
class TDriveComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TDriveComboBox(QWidget* parent = nullptr);

    // The chosen drive.
    QString drive() const;
    // Chooses drive, adding it to the list when the list does not hold it yet. Emits
    // driveChanged when the choice changes.
    void setDrive(const QString& drive);
    // Reads the drive list again; the chosen drive stays chosen.
    void refreshDrives();

    void showPopup() override;

signals:
    void driveChanged(const QString& drive);

private:
    void addDrive(const QString& drive);
};
