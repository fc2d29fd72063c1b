#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The full name of the error log: documents folder + "/Gustrel/" + "Gustrel Error.log".
// Raises EOSError when the documents folder cannot be determined.
QString errorLogFilePath();

// The four CR LF terminated lines of one entry, in UTF-8: time stamp ("hh:nn am/pm"
// on "dd/MMM/yyyy" with the locale's short month name), class, message, "-->>".
QByteArray errorLogEntry(const QDateTime& when, const QString& className, const QString& message);

// Appends one entry stamped Clock::now() to the error log, creating the data folder
// when missing. What the file held before is kept byte for byte. Raises EOSError or
// EFileError when the entry cannot be written.
void LogError(const QString& className, const QString& message);
