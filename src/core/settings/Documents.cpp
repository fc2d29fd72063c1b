/*
 * Finds the documents folder, preferring the environment override to the platform location, and
 * gives it native separators and no trailing one.
 */
#include "settings/Documents.h"

#include "Errors.h"

#include <QDir>
#include <QStandardPaths>

QString GetMyDocuments()
{
    QString folder = qEnvironmentVariable("GUSTREL_DOCUMENTS");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        throw EOSError(QStringLiteral("Could not find MyDocuments folder location."));
    folder = QDir::toNativeSeparators(folder);
    // The size check keeps a bare root "/" intact.
    while (folder.size() > 1 && folder.endsWith(QDir::separator()))
        folder.chop(1);
    return folder;
}
