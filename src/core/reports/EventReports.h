#pragma once

#include <QDate>
#include <QString>
#include <memory>

class ReportEngine;
class TdmDataBase;

// The event reports over the data module: the unit look-up, the statements of the
// one-unit and the all-units report, their messages, and the report engine loaded with
// the template, the six report datasets and the three report variables.
class EventReports
{
public:
    // The dates the report covers: every date, or whole days from..to, both included.
    struct Range
    {
        bool allDates = true;
        QDate from;
        QDate to;
    };

    // dataModule is not owned; appPath is the program's folder with a trailing separator.
    EventReports(TdmDataBase& dataModule, QString appPath);

    // Fills L3EquipmentQuery with the units whose SerialNumber is plantId (as typed);
    // returns the first one's Description, empty when none. Raises EDatabaseError.
    QString unitLookUp(const QString& plantId);
    // The Description of the first unit of the last look-up; empty when none.
    QString lookedUpDescription();

    // The one-unit report: the look-up, then L3EventQuery with the unit's events. Returns
    // the engine ready to prepare, or null after the missing-file message. Raises
    // EDatabaseError, and EReportError for a template it cannot use.
    std::unique_ptr<ReportEngine> ReportByPlantID(const QString& plantId, const Range& range);
    // The all-units report: one message per download of an unregistered unit, then
    // L3EventQuery with the registered units' events. Null after "Please Setup
    // Descriptions for Unit Serial Numbers" (nothing to print) or the missing-file message.
    std::unique_ptr<ReportEngine> ReportAllData(const Range& range);

    // The missing-file warning for a template file name.
    static QString missingFileText(const QString& fileName);

private:
    void openEventQuery(const QString& statement, const QVariantList& values);
    std::unique_ptr<ReportEngine> loadReport(const QString& fileName, const Range& range,
                                             int printDownloadDate);

    TdmDataBase& m_dm;
    QString m_appPath;
};
