/*
 * Builds the two event reports on the data module's queries. Each statement is put together from
 * quoted table and column names, with values bound in the order of their ? placeholders. Both
 * reports fill L3EventQuery through openEventQuery before loadReport. loadReport wraps each of the
 * module's report datasets in a DataSetRowSource, so the engine reads the freshly opened results.
 * User messages go through Dialogs.
 */
#include "reports/EventReports.h"

#include "database/SqlDialect.h"
#include "database/TdmDataBase.h"
#include "platform/Dialogs.h"
#include "reports/DataSetRowSource.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTemplateReader.h"
#include "settings/CrnConstTypes.h"

#include <QFileInfo>

namespace {

QString table(int index)
{
    // The index selects an entry of CrnConst::databaseTableNames, quoted for the SQL dialect.
    return SqlDialect::quote(CrnConst::databaseTableNames()[index]);
}

QString column(int tableIndex, const char* name)
{
    // A table-qualified name, for example the quoted events table, a dot, and the quoted
    // "DateTime".
    return table(tableIndex) + u'.' + SqlDialect::quote(QString::fromLatin1(name));
}

// Table indexes of the constant table.
constexpr int kDownloads = 0;
constexpr int kEquipment = 1;
constexpr int kEvents = 2;

// The select list both reports start with: five event columns and the download's DownLoad, in this
// order.
const QString kEventColumns = [] {
    return QStringList{column(kEvents, "DownLoad"), column(kEvents, "PeakSpeed"),
                       column(kEvents, "ErrorStr"), column(kEvents, "DateTime"),
                       column(kEvents, "SetLimit"), column(kDownloads, "DownLoad")}
        .join(QStringLiteral(", "));
}();

} // namespace

EventReports::EventReports(TdmDataBase& dataModule, QString appPath)
    : m_dm(dataModule)
    , m_appPath(std::move(appPath))
{}

QString EventReports::unitLookUp(const QString& plantId)
{
    TQuery& q = m_dm.L3EquipmentQuery;
    // The query is closed before its SQL is replaced and reopened.
    q.close();
    q.setSqlText(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                     .arg(table(kEquipment), SqlDialect::quote(QStringLiteral("SerialNumber"))));
    q.addBindValue(plantId);
    q.open();
    return lookedUpDescription();
}

QString EventReports::lookedUpDescription()
{
    TQuery& q = m_dm.L3EquipmentQuery;
    if (!q.active() || q.isEmpty())
        return {};
    // The cursor is moved back to the first row, because it may have moved since the look-up.
    q.first();
    return q.fieldByName(QStringLiteral("Description")).toString();
}

void EventReports::openEventQuery(const QString& statement, const QVariantList& values)
{
    TQuery& q = m_dm.L3EventQuery;
    q.close();
    q.clearSql();
    q.setSqlText(statement);
    for (const QVariant& v : values)
        q.addBindValue(v);
    q.open();
    q.first();
}

std::unique_ptr<ReportEngine> EventReports::ReportByPlantID(const QString& plantId,
                                                            const Range& range)
{
    // The returned description is not used here. The call is made to leave L3EquipmentQuery filled
    // with this unit's rows.
    unitLookUp(plantId);
    const SqlDialect dialect = m_dm.dialect();
    QString where = column(kDownloads, "CraneID") + QStringLiteral(" = ?");
    QVariantList values{plantId};
    if (!range.allDates) {
        where += QStringLiteral(" AND ") + dialect.dayRangeCondition(column(kEvents, "DateTime"));
        // The range values come after plantId, matching the order of the placeholders in where.
        values += dialect.dayRangeValues(range.from, range.to);
    }
    // %4 is used both as the join key and as the first sort key, so events are ordered by download
    // and then by time.
    openEventQuery(QStringLiteral("SELECT %1 FROM %2 INNER JOIN %3 ON %4 = %5 WHERE %6 "
                                  "ORDER BY %4, %7")
                       .arg(kEventColumns, table(kDownloads), table(kEvents),
                            column(kDownloads, "DownLoad"), column(kEvents, "DownLoad"), where,
                            column(kEvents, "DateTime")),
                   values);
    // PrintDownloadDate is 1 for the one-unit report and 0 for the all-units report.
    return loadReport(CrnConst::oneUnitReportFileName(), range, 1);
}

std::unique_ptr<ReportEngine> EventReports::ReportAllData(const Range& range)
{
    TQuery& downloads = m_dm.L3DownLoadEventQuery;
    downloads.close();
    downloads.setSqlText(QStringLiteral("SELECT * FROM %1").arg(table(kDownloads)));
    downloads.open();
    TTable& units = m_dm.L3EquipmentTbl;
    // The units table is opened only if it is closed.
    if (!units.active())
        units.open();
    // Shows one message per download row whose CraneID matches no SerialNumber. A crane with three
    // such downloads is therefore reported three times.
    for (downloads.first(); !downloads.eof(); downloads.next()) {
        const QVariant crane = downloads.fieldByName(QStringLiteral("CraneID"));
        if (!units.locate(QStringLiteral("SerialNumber"), crane))
            Dialogs::instance().information(QStringLiteral("Unit Serial Number ") +
                                            crane.toString() +
                                            QStringLiteral(" not Setup and Won't be printed!"));
    }

    const SqlDialect dialect = m_dm.dialect();
    QString where;
    QVariantList values;
    if (!range.allDates) {
        where = QStringLiteral(" WHERE ") + dialect.dayRangeCondition(column(kEvents, "DateTime"));
        values = dialect.dayRangeValues(range.from, range.to);
    }
    // Inner joins: only the events of downloads whose unit is registered.
    openEventQuery(QStringLiteral("SELECT %1, %2, %3 FROM %4 INNER JOIN %5 ON %6 = %7 "
                                  "INNER JOIN %8 ON %9 = %2%10 ORDER BY %2, %7, %3, %11")
                       .arg(kEventColumns, column(kDownloads, "CraneID"),
                            column(kEquipment, "Description"), table(kEvents), table(kDownloads),
                            column(kEvents, "DownLoad"), column(kDownloads, "DownLoad"),
                            table(kEquipment), column(kEquipment, "SerialNumber"), where,
                            column(kEvents, "DateTime")),
                   values);
    // bof and eof both true means the query returned no rows.
    if (m_dm.L3EventQuery.eof() && m_dm.L3EventQuery.bof()) {
        Dialogs::instance().information(
            QStringLiteral("Please Setup Descriptions for Unit Serial Numbers"));
        return nullptr;
    }
    return loadReport(CrnConst::allUnitsReportFileName(), range, 0);
}

QString EventReports::missingFileText(const QString& fileName)
{
    // The message lines are separated by \r.
    return QStringLiteral("Report Framework\r\"") + fileName +
           QStringLiteral("\"\rfile Not found!");
}

std::unique_ptr<ReportEngine> EventReports::loadReport(const QString& fileName, const Range& range,
                                                       int printDownloadDate)
{
    // m_appPath ends with a separator, so plain concatenation gives the full path.
    const QString path = m_appPath + fileName;
    if (!QFileInfo(path).isFile()) {
        Dialogs::instance().message(Dialogs::Kind::Warning, missingFileText(fileName), Dialogs::Ok,
                                    Dialogs::Ok);
        return nullptr;
    }
    auto engine = std::make_unique<ReportEngine>(ReportTemplateReader::load(path));
    // The engine owns only the DataSetRowSource wrappers, not the datasets they read.
    for (const QString& name : TdmDataBase::reportDatasetNames()) {
        const ReportDataset source = m_dm.reportDataset(name);
        engine->adoptDataset(name,
                             std::make_unique<DataSetRowSource>(source.dataSet, source.fields));
    }
    // With allDates set, the template receives 0 instead of dates.
    engine->setVariable(QStringLiteral("FromDate"),
                        range.allDates ? QVariant(0) : QVariant(range.from));
    engine->setVariable(QStringLiteral("ToDate"),
                        range.allDates ? QVariant(0) : QVariant(range.to));
    engine->setVariable(QStringLiteral("PrintDownloadDate"), printDownloadDate);
    return engine;
}
