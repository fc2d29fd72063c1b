#pragma once

#include "database/ImportStore.h"
#include "database/SchemaCheck.h"
#include "database/SqlDialect.h"
#include "database/TDataSource.h"
#include "database/TQuery.h"
#include "database/TTable.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <memory>
#include <optional>

class EventRowWriter;

// A dataset as the report engine knows it: the rows, and the field names it publishes.
struct ReportDataset
{
    TDataSet* dataSet = nullptr; // null for an unknown name
    QStringList fields;
};

// The data module: the database connection, the three table objects, the queries, the
// data sources and the report datasets. It is also the record store the log import
// writes through: one transaction per imported file.
class TdmDataBase : public QObject, public ImportStore
{
    Q_OBJECT
public:
    explicit TdmDataBase(QObject* parent = nullptr);
    ~TdmDataBase() override;

    TTable L3EventTblOrig;
    TTable L3DownLoadTbl;
    TTable L3EquipmentTbl;
    TQuery TablesQuery;
    TQuery L3EventQuery;
    TQuery L3DownLoadEventQuery;
    TQuery L3EquipmentQuery;
    TDataSource EventDS;
    TDataSource DownLoadDS;
    TDataSource EventQueryDS;
    TDataSource DownLoadEventQueryDS;
    TDataSource EquipmentQueryDS;
    // The time of the record being stored; each of its rows takes its DateTime from here.
    QDateTime DateTime_Stamp;

    // The connection (closed when none is open). Copies must not outlive a switch.
    QSqlDatabase L3ADOConnection() const;
    // The file or server address the connection was opened on; empty when closed.
    const QString& databasePath() const { return m_path; }
    // The engine of the open connection (SQLite when none is open).
    SqlDialect dialect() const;

    // Opens the database the settings name, repairs missing tables, and opens the three
    // tables. Shows "Database Filename doesn't exist :- " and the path when there is no
    // such file. Raises EDatabaseError; what opened before the error stays open.
    void DataModuleCreate();
    // Closes the connection with every table and query on it, then opens fullPath (a file
    // or a "postgresql://" address). Raises EDatabaseError, leaving the connection closed.
    void OpenDBConnection(const QString& fullPath);
    // Enables EventDS and opens L3EventTblOrig if closed. Raises EDatabaseError.
    void ActivateDataSourceEventTable();
    // Enables DownLoadDS and opens L3DownLoadTbl if closed. Raises EDatabaseError.
    void ActivateDataSourceDownLoadTable();
    // The update hook of EventDS, run before the rows of each record are written.
    void EventDSUpdateData();

    // The report dataset of that name ("EventQueryDataSet", "EquipmentQueryDataSet",
    // "EquipmentDataSet", "DownLoadEventQueryDataSet", "DownLoadDataSet", "EventDataSet").
    ReportDataset reportDataset(const QString& name);
    static QStringList reportDatasetNames();

    // ImportStore
    bool isConnected() const override;
    void DownloadTableUpdateFileSerialNum(const QString& serial) override;
    void appendEventRows(const WindEvent& event) override;
    void commit() override;

    // Sets every download's FromDate and ToDate from its stored events again (after
    // events were deleted). Raises EDatabaseError.
    void updateDownloadPeriods();

    // The table check's result on the current connection, once it has run.
    std::optional<TableCheckResult>& tableCheck() { return m_tableCheck; }

signals:
    // EventDSUpdateData ran: event rows are about to be written; the event grid may repaint.
    void eventTableUpdating();
    // The connection was closed, or opened on another database.
    void connectionChanged();

private:
    void closeConnection();
    void requireConnection() const;
    void beginTransaction();
    void finishTransaction();
    void rewriteKeptRows(QSqlDatabase& db);
    QString eventInsertStatement();
    void writePeriod(const QSqlDatabase& db);
    void extendPeriod(const QDateTime& dt);
    QList<TDataSet*> dataSets();

    QString m_connectionName;
    QString m_path;
    std::unique_ptr<EventRowWriter> m_writer;
    bool m_inTransaction = false;
    qint64 m_importDownLoad = -1;
    // The records written in the open transaction, to be written again should the engine
    // drop the transaction at an error; the last may have only some of its rows written.
    QList<WindEvent> m_written;
    int m_partialRows = 0; // rows written of a record that failed part-way
    WindEvent m_partial;
    QDateTime m_firstEvent;
    QDateTime m_lastEvent;
    std::optional<TableCheckResult> m_tableCheck;
};

// The one data module of the program (null until it is created).
extern TdmDataBase* dmDataBase;
