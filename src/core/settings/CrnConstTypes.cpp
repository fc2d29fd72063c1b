#include "settings/CrnConstTypes.h"

#include "BuildInfo.h"

#include <QDir>

// Only this program's rows of the family's shared tables are kept. The rows it
// reads: registry key paths 15, the wind-speed logger's row 0 of the error log,
// data folder, backup folder and backup extension tables, log file extensions 11,
// update addresses and update log names 9, report templates 3 and 4.

namespace CrnConst {

QString registryKeyPath()
{
    return QString::fromUtf8("\\software\\Orvanta\\Gustrel");
}
QString errorLogFileName()
{
    return QString::fromUtf8("Gustrel Error.log");
}
QString dataFolder()
{
    return nativeRow(QString::fromUtf8("\\Gustrel\\"));
}
QString backupFolder()
{
    return nativeRow(QString::fromUtf8("\\Gustrel\\__backup\\"));
}
QString logFileExtension()
{
    return QString::fromUtf8("wss");
}
QString backupFileExtension()
{
    return QString::fromUtf8(".w~s");
}
QString updateDescriptionAddress()
{
    return QString::fromUtf8(buildinfo::UpdateUrl);
}
QString updateLogFileName()
{
    return QString::fromUtf8("Gustrel.Log");
}
QString oneUnitReportFileName()
{
    return QString::fromUtf8("VuvoZerir Event Dwnl_Report.fr3");
}
QString allUnitsReportFileName()
{
    return QString::fromUtf8("VuvoZerir Event All_Report.fr3");
}

const std::array<QString, 3>& databaseTableNames()
{
    static const std::array<QString, 3> names{QStringLiteral("DownloadReqTable"),
                                              QStringLiteral("EquipmentTable"),
                                              QStringLiteral("EventTable")};
    return names;
}

QString nativeRow(const QString& r)
{
    QString s = r;
    s.replace(QLatin1Char('\\'), QDir::separator());
    return s;
}

} // namespace CrnConst
