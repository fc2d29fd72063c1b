#pragma once

#include <QString>
#include <QStringList>

// Which files are log files: the file list's mask is "*" followed by the log file
// extension ("wss"), so data.wss and datawss both are, data.ws is not. Letter case does
// not matter, as on the display unit's FAT stick.

// The mask the log file list filters by: "*wss;".
QString logFileMask();
// True when the file name (without folder) passes the mask.
bool isLogFileName(const QString& name);
// The names (without folder) of the files directly in folder that pass mask (patterns
// separated by ';', letter case ignored), in name order ignoring case; empty when the
// folder cannot be read.
QStringList fileNamesMatching(const QString& folder, const QString& mask);
// The full paths of the log files directly in folder, in name order ignoring case
// (the order the file list shows); empty when the folder cannot be read.
QStringList logFilesIn(const QString& folder);
