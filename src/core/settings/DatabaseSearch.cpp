/*
 * Finds the settings' database file at start-up by trying three candidate paths in turn. It asks
 * before pointing the stored folder at a file found elsewhere and shows an error when none exists.
 */
#include "settings/DatabaseSearch.h"

#include "platform/Dialogs.h"
#include "settings/CrnConstTypes.h"
#include "settings/DatabaseLocation.h"
#include "settings/Documents.h"
#include "settings/tInfo.h"

#include <QFileInfo>

namespace {

bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

// The file was found away from the stored folder: the user decides whether the
// settings should point at its folder from now on.
void offerFolder(const QString& folder, const QString& fullName)
{
    const QString question =
        QStringLiteral("Database Found in :- ") + fullName + QStringLiteral(" Update Registry?");
    // Only OK stores the folder; any other answer leaves the settings unchanged, and the search
    // still counts as successful.
    if (Dialogs::instance().confirm(question, Dialogs::Ok | Dialogs::Cancel, Dialogs::Cancel) ==
        Dialogs::Ok)
        Info.SetVariable(ivDATABASEPATH, folder);
}

} // namespace

bool SearchDatabaseFile(const QString& appPath)
{
    const QString name = Info.ReturnVariable(ivDATABASENAME).toString();
    const QString first = databaseFullPath(Info.ReturnVariable(ivDATABASEPATH).toString(), name);
    // A server address is never looked for on disk.
    if (isServerAddress(name) || isFile(first))
        return true;

    const QString dataFolder = GetMyDocuments() + CrnConst::dataFolder();
    // Plain joining works because the data folder row ends with a separator.
    const QString second = dataFolder + name;
    if (isFile(second)) {
        offerFolder(dataFolder, second);
        return true;
    }

    const QString third = appPath + name;
    if (isFile(third)) {
        offerFolder(appPath, third);
        return true;
    }

    Dialogs::instance().error(QStringLiteral("Database Filename doesn't exist :- ") + third);
    return false;
}
