#pragma once

#include <QString>
#include <array>

// The program's vocabulary: names of its key, folders, files and tables. Each is
// read from its row here and never spelled again elsewhere. Only this program's
// rows are kept; the index each table is read at is fixed below.
namespace CrnConst {

// Below the user's settings root.
QString registryKeyPath();  // "\software\Orvanta\Gustrel"
QString errorLogFileName(); // "Gustrel Error.log"
// Folders appended to the documents folder; both begin and end with a separator.
QString dataFolder();               // "\Gustrel\"
QString backupFolder();             // "\Gustrel\__backup\"
QString logFileExtension();         // "wss", no dot
QString backupFileExtension();      // ".w~s"
QString updateDescriptionAddress(); // the update description file on the update server
QString updateLogFileName();        // "Gustrel.Log"
// In table-index order: DownloadReqTable, EquipmentTable, EventTable.
const std::array<QString, 3>& databaseTableNames();
QString oneUnitReportFileName();  // "VuvoZerir Event Dwnl_Report.fr3"
QString allUnitsReportFileName(); // "VuvoZerir Event All_Report.fr3"

// Replaces the separators of a folder row with the platform's own ("\Gustrel\" is
// "/Gustrel/" on Linux).
QString nativeRow(const QString& row);

} // namespace CrnConst
