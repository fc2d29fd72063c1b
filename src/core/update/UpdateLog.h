#pragma once

#include <QString>

// The update component's own log: one time-stamped line per step, appended to a file
// in the data folder while logging is on. Writing never raises; a line that cannot be
// written is dropped, as the update must not fail for its log.
class UpdateLog
{
public:
    // File name in the data folder; "WUPDATE.LOG" until the program sets another.
    QString LogFileName = QStringLiteral("WUPDATE.LOG");
    bool Logging = false;

    // The full name of the log file, or empty when the documents folder is unknown.
    QString filePath() const;
    void write(const QString& line) const;
};
