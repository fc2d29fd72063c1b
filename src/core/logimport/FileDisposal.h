#pragma once

#include <QString>

// What the import does with a log file once its records are safely in the database.
// None of these report a failure to the user: the file simply stays where it was.
namespace FileDisposal {

// The name a backed-up log file carries: its extension replaced by ".w~s", or ".w~s"
// appended to a name without one.
QString backupFileName(const QString& fileName);

// Renames the log file at `path` in its own folder to its backup name, never replacing
// a file. Returns the new path, or an empty string when the file kept its name.
QString renameToBackupName(const QString& path);

// Moves the file at `path` into `folder` under its own name; a file of that name already
// in `folder` is never replaced (the move fails). Returns true when it was moved.
bool moveIntoFolder(const QString& path, const QString& folder);

// Deletes the file at `path`; returns true when it is gone.
bool deleteFile(const QString& path);

} // namespace FileDisposal
