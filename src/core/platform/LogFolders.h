#pragma once

#include <QString>

// Where the log file page looks for log files. Both return an absolute folder in Qt's
// '/' form; neither creates anything.

// drive's "WIND_SPD" folder when it exists, otherwise the drive's root.
QString logFolderOnDrive(const QString& drive);

// The documents folder's copy folder "Gustrel/WIND_SPD" when it exists, otherwise the
// data folder "Gustrel". Raises EOSError when the documents folder is unknown.
QString documentsLogFolder();
