/*
 * Lists drives with their display names as item text and the drive path as item data, which
 * drive() and driveChanged report. Opening the popup rebuilds the list first.
 */
#include "drive/TDriveComboBox.h"

#include "platform/DriveRoots.h"
#include "platform/RemovableDrives.h"

TDriveComboBox::TDriveComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // Added before the connection, so the first item becoming current sends no driveChanged.
    addDrive(systemDrive());
    connect(this, &QComboBox::currentIndexChanged, this,
            [this](int index) { emit driveChanged(itemData(index).toString()); });
}

QString TDriveComboBox::drive() const
{
    return currentData().toString();
}

void TDriveComboBox::setDrive(const QString& drive)
{
    if (findData(drive) < 0)
        addDrive(drive);
    setCurrentIndex(findData(drive));
}

void TDriveComboBox::refreshDrives()
{
    const QString chosen = drive();
    QStringList drives{systemDrive()};
    for (const QString& d : GetRemovableDrives()) {
        if (!drives.contains(d))
            drives.append(d);
    }
    // The chosen drive is kept even when it has gone, as the page still shows it.
    if (!chosen.isEmpty() && !drives.contains(chosen))
        drives.append(chosen);
    // Blocked so that clearing and refilling send no driveChanged for the passing indexes; the
    // chosen drive ends up current again.
    const QSignalBlocker block(this);
    clear();
    for (const QString& d : drives)
        addDrive(d);
    setCurrentIndex(findData(chosen));
}

void TDriveComboBox::showPopup()
{
    refreshDrives();
    QComboBox::showPopup();
}

void TDriveComboBox::addDrive(const QString& drive)
{
    addItem(driveDisplayName(drive), drive);
}
