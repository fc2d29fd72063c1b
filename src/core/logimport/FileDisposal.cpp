/*
 * Backs up, moves or deletes a finished log file. Every move goes through SafeMove, so no file is
 * overwritten and a failed step leaves the file where it was.
 */
#include "logimport/FileDisposal.h"

#include "logimport/SafeMove.h"
#include "settings/CrnConstTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString FileDisposal::backupFileName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    return stem + CrnConst::backupFileExtension();
}

QString FileDisposal::renameToBackupName(const QString& path)
{
    const QFileInfo info(path);
    const QString renamed = info.dir().filePath(backupFileName(info.fileName()));
    // A file that already carries its backup name is not renamed. Its own path comes back as a
    // success, so the backup goes on to the move.
    if (renamed == info.filePath())
        return renamed;
    return SafeMove::moveFile(path, renamed) ? renamed : QString();
}

bool FileDisposal::moveIntoFolder(const QString& path, const QString& folder)
{
    return SafeMove::moveFile(path, QDir(folder).filePath(QFileInfo(path).fileName()));
}

bool FileDisposal::deleteFile(const QString& path)
{
    return QFile::remove(path);
}
