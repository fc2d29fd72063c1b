#include "settings/LogFiles.h"

#include "settings/CrnConstTypes.h"

#include <QDir>

bool isLogFileName(const QString& name)
{
    return name.endsWith(CrnConst::logFileExtension(), Qt::CaseInsensitive);
}

QStringList logFilesIn(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*") + CrnConst::logFileExtension()},
                      QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QStringList paths;
    for (const QString& name : names)
        paths << dir.filePath(name);
    return paths;
}
