#include "platform/FileOps.h"

#include <QDir>
#include <QFileDevice>

#include <io.h>
#include <windows.h>

platform::RenameResult platform::renameNoReplace(const QString& from, const QString& to)
{
    // Without MOVEFILE_REPLACE_EXISTING the move refuses an existing target, and
    // without MOVEFILE_COPY_ALLOWED it refuses to copy between volumes.
    const std::wstring src = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring dst = QDir::toNativeSeparators(to).toStdWString();
    if (MoveFileExW(src.c_str(), dst.c_str(), MOVEFILE_WRITE_THROUGH))
        return RenameResult::Renamed;
    return GetLastError() == ERROR_NOT_SAME_DEVICE ? RenameResult::OtherFileSystem
                                                   : RenameResult::Failed;
}

bool platform::flushToDisk(QFileDevice& file)
{
    if (!file.flush())
        return false;
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
}

bool platform::flushFolder(const QString&)
{
    // NTFS journals its directory changes; there is no handle to flush a folder with.
    return true;
}
