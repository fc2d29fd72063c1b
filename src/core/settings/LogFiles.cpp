/*
 * Narrows folder listings to log files by the extension mask, giving bare names or full paths in
 * case-insensitive name order.
 */
#include "settings/LogFiles.h"

#include "settings/CrnConstTypes.h"

#include <QDir>

QString logFileMask()
{
    return QStringLiteral("*") + CrnConst::logFileExtension() + QStringLiteral(";");
}

bool isLogFileName(const QString& name)
{
    // A suffix test accepts the same names as the glob "*wss" without listing any folder.
    return name.endsWith(CrnConst::logFileExtension(), Qt::CaseInsensitive);
}

QStringList fileNamesMatching(const QString& folder, const QString& mask)
{
    // Splitting drops the mask's trailing empty piece, so "*wss;" becomes the single pattern
    // "*wss".
    const QStringList patterns = mask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Without the CaseSensitive flag, QDir matches names regardless of case, as the
    // display unit's FAT stick does.
    return QDir(folder).entryList(patterns, QDir::Files | QDir::NoDotAndDotDot,
                                  QDir::Name | QDir::IgnoreCase);
}

QStringList logFilesIn(const QString& folder)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString& name : fileNamesMatching(folder, logFileMask()))
        paths << dir.filePath(name);
    return paths;
}
