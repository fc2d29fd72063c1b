#pragma once

#include <QString>

class QFileDevice;

namespace platform {

enum class RenameResult
{
    Renamed,
    OtherFileSystem, // source and target lie on different file systems: nothing done
    Failed           // target exists, source missing, no permission...: nothing done
};

// Renames (moves) the file `from` to `to` in one step of the file system, never replacing
// an existing `to` and never falling back to copying. Returns what happened.
RenameResult renameNoReplace(const QString& from, const QString& to);

// Writes what the system holds for the open file through to the disk; false when the
// system reports a failure.
bool flushToDisk(QFileDevice& file);

// Makes the names created or removed in folder `path` durable; true where the system
// needs nothing for that.
bool flushFolder(const QString& path);

} // namespace platform
