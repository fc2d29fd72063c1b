/*
 * Launches a package by its suffix, checked case-insensitively: ".msi" goes to msiexec /i, and
 * ".exe" is run directly, without waiting. Any other suffix returns false.
 */
#include "platform/UpdateInstaller.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

bool platform::startUpdateInstaller(const QString& packageFile)
{
    const QString file = QDir::toNativeSeparators(QFileInfo(packageFile).absoluteFilePath());
    const QString suffix = QFileInfo(packageFile).suffix().toLower();
    if (suffix == QLatin1String("msi"))
        return QProcess::startDetached(QStringLiteral("msiexec"), {QStringLiteral("/i"), file});
    if (suffix == QLatin1String("exe"))
        return QProcess::startDetached(file, {});
    return false;
}
