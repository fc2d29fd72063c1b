/*
 * Gives Linux file moves that never overwrite, plus flushes that push file data and folder entries
 * to the disk. The rename tries three steps in turn: renameat2 with RENAME_NOREPLACE, then a hard
 * link plus unlink, then an existence check followed by a plain rename.
 */
#include "platform/FileOps.h"

#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray path(const QString& p)
{
    return QFile::encodeName(p);
}

} // namespace

platform::RenameResult platform::renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray src = path(from);
    const QByteArray dst = path(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return RenameResult::Renamed;
    if (errno == EXDEV)
        return RenameResult::OtherFileSystem;
    // EINVAL or ENOSYS means the flag or the call is unsupported here; any other error is final.
    if (errno != EINVAL && errno != ENOSYS)
        return RenameResult::Failed;

    // The file system cannot refuse to replace in the same step. A hard link can; a
    // stick formatted FAT has none, and there only a check beforehand is left.
    if (::link(src.constData(), dst.constData()) == 0) {
        ::unlink(src.constData());
        return RenameResult::Renamed;
    }
    if (errno == EXDEV)
        return RenameResult::OtherFileSystem;
    // A link refused for another reason still fails when the target is present.
    if (errno == EEXIST || QFile::exists(to))
        return RenameResult::Failed;
    if (::rename(src.constData(), dst.constData()) == 0)
        return RenameResult::Renamed;
    return errno == EXDEV ? RenameResult::OtherFileSystem : RenameResult::Failed;
}

bool platform::flushToDisk(QFileDevice& file)
{
    if (!file.flush())
        return false;
    // Qt's buffer must reach the descriptor before fsync can write it out.
    return ::fsync(file.handle()) == 0;
}

bool platform::flushFolder(const QString& folder)
{
    // An fsync on the folder itself makes a rename or a new entry in it durable.
    const int fd = ::open(path(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
