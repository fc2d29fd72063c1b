#pragma once

#include <QString>

// Moving a file without ever losing it or overwriting another.
namespace SafeMove {

// Moves file `from` to `to`; an existing `to` is never replaced. Within one file system
// this is a rename; across file systems see copyThenRemove. Returns true when the file
// is at `to` and no longer at `from`.
bool moveFile(const QString& from, const QString& to);

// Copies `from` to `to` through a temporary file beside `to`, writes it through to the
// disk, checks size and content against `from`, gives it its name (never replacing an
// existing `to`), and only then removes `from`. Returns true when all of it succeeded;
// on failure `from` is untouched and no partial `to` is left (when only the removal of
// `from` failed, both copies remain and the result is false).
bool copyThenRemove(const QString& from, const QString& to);

} // namespace SafeMove
