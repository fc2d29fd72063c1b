/*
 * Resolves the folder the log file page opens, on a stick or under the documents folder. Each
 * function prefers the "WIND_SPD" subfolder and falls back to its parent when that subfolder is
 * not an existing directory, so the result always points somewhere meaningful without creating
 * anything.
 */
#include "platform/LogFolders.h"

#include "platform/DriveRoots.h"
#include "settings/CrnConstTypes.h"
#include "settings/Documents.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The display unit's own folder name on the stick.
const QString kLogFolder = QStringLiteral("WIND_SPD");

QString folderOrFallback(const QString& folder, const QString& fallback)
{
    return QFileInfo(folder).isDir() ? folder : fallback;
}

} // namespace

QString logFolderOnDrive(const QString& drive)
{
    const QDir root(driveRoot(drive));
    return folderOrFallback(root.filePath(kLogFolder), root.path());
}

QString documentsLogFolder()
{
    QString data = QDir::fromNativeSeparators(GetMyDocuments() + CrnConst::dataFolder());
    // Trailing slashes are cut so the join below yields a single separator, for example
    // ".../Gustrel/" becomes ".../Gustrel"; the size check keeps a lone "/" intact.
    while (data.size() > 1 && data.endsWith(QLatin1Char('/')))
        data.chop(1);
    return folderOrFallback(data + QLatin1Char('/') + kLogFolder, data);
}
