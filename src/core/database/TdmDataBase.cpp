/*
 * Implements the data module: one named Qt connection shared by three tables and four queries,
 * five data sources over them, and the storing of imported events. An import starts with
 * DownloadTableUpdateFileSerialNum, which stores a download row at once. Each appendEventRows then
 * writes an event's rows through an EventRowWriter in one transaction kept open across calls,
 * remembering the events written and their time range. commit, also called on reconnect and in the
 * destructor, writes that range into the download row and commits; if the engine dropped the
 * transaction, rewriteKeptRows writes the remembered rows again in a new one.
 */
#include "database/TdmDataBase.h"

#include "Errors.h"
#include "database/EventRowWriter.h"
#include "database/SqlExec.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "settings/DatabaseLocation.h"
#include "settings/tInfo.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>

// Set by the first instance made and cleared by that instance's destructor.
TdmDataBase* dmDataBase = nullptr;

namespace {

// Numbers each instance's connection name ("gustrel-data-0", "gustrel-data-1" ...) so instances
// never share or remove each other's connection.
QAtomicInt g_instances;

// The event table's schema columns in schema order; they limit the fields of the EventDataSet
// report dataset.
QStringList publishedEventFields()
{
    QStringList names;
    for (const FieldDef& f : schemaColumns(EventTableIndex))
        names << f.name;
    return names;
}

} // namespace

TdmDataBase::TdmDataBase(QObject* parent)
    : QObject(parent)
    , L3EventTblOrig(QStringLiteral("L3EventTblOrig"), EventTableIndex)
    , L3DownLoadTbl(QStringLiteral("L3DownLoadTbl"), DownloadReqTableIndex)
    , L3EquipmentTbl(QStringLiteral("L3EquipmentTbl"), EquipmentTableIndex)
    , TablesQuery(QStringLiteral("TablesQuery"))
    , L3EventQuery(QStringLiteral("L3EventQuery"))
    , L3DownLoadEventQuery(QStringLiteral("L3DownLoadEventQuery"))
    , L3EquipmentQuery(QStringLiteral("L3EquipmentQuery"))
    , EventDS(QStringLiteral("EventDS"))
    , DownLoadDS(QStringLiteral("DownLoadDS"))
    , EventQueryDS(QStringLiteral("EventQueryDS"))
    , DownLoadEventQueryDS(QStringLiteral("DownLoadEventQueryDS"))
    , EquipmentQueryDS(QStringLiteral("EquipmentQueryDS"))
    , m_connectionName(QStringLiteral("gustrel-data-%1").arg(g_instances.fetchAndAddRelaxed(1)))
{
    setObjectName(QStringLiteral("dmDataBase"));
    // Every dataset gets the connection name before any of them opens.
    for (TDataSet* d : dataSets())
        d->setConnectionName(m_connectionName);
    EventDS.setDataSet(&L3EventTblOrig);
    DownLoadDS.setDataSet(&L3DownLoadTbl);
    EventQueryDS.setDataSet(&L3EventQuery);
    DownLoadEventQueryDS.setDataSet(&L3DownLoadEventQuery);
    EquipmentQueryDS.setDataSet(&L3EquipmentQuery);
    if (!dmDataBase)
        dmDataBase = this;
}

// An error from the last commit is swallowed; the connection is closed anyway.
TdmDataBase::~TdmDataBase()
{
    try {
        commit();
    } catch (const GustrelError&) {
        // Nothing is left to tell at the end of the run.
    }
    closeConnection();
    if (dmDataBase == this)
        dmDataBase = nullptr;
}

// Tables and queries only, without the data sources; closeConnection closes each of them.
QList<TDataSet*> TdmDataBase::dataSets()
{
    return {&L3EventTblOrig, &L3DownLoadTbl,        &L3EquipmentTbl,  &TablesQuery,
            &L3EventQuery,   &L3DownLoadEventQuery, &L3EquipmentQuery};
}

QSqlDatabase TdmDataBase::L3ADOConnection() const
{
    // false: this only looks up the connection and never opens it.
    return QSqlDatabase::database(m_connectionName, false);
}

SqlDialect TdmDataBase::dialect() const
{
    // Empty path while disconnected.
    return SqlDialect::forPath(m_path);
}

bool TdmDataBase::isConnected() const
{
    return !m_path.isEmpty() && L3ADOConnection().isOpen();
}

void TdmDataBase::requireConnection() const
{
    if (!isConnected())
        throw EDatabaseError(QStringLiteral("The database connection is not open"));
}

void TdmDataBase::DataModuleCreate()
{
    const QString path = databaseFullPath(Info.ReturnVariable(ivDATABASEPATH).toString(),
                                          Info.ReturnVariable(ivDATABASENAME).toString());
    // Server addresses skip the file check; a missing file is reported through a dialog and leaves
    // the module without a connection.
    if (!isServerAddress(path) && !QFileInfo::exists(path)) {
        Dialogs::instance().error(QStringLiteral("Database Filename doesn't exist :- ") + path);
        return;
    }
    // Errors from opening the connection or the tables propagate to the caller.
    OpenDBConnection(path);
    // Repair before first use: a file lacking EventTable or DownloadReqTable would
    // otherwise fail to open below and never reach the check.
    AllTablesFound(*this);
    L3EventTblOrig.open();
    EventDS.setDataSet(&L3EventTblOrig);
    EventDS.setEnabled(true);
    L3EquipmentTbl.open();
    L3DownLoadTbl.open();
    DownLoadDS.setDataSet(&L3DownLoadTbl);
    DownLoadDS.setEnabled(true);
    ActivateDataSourceEventTable();
}

void TdmDataBase::OpenDBConnection(const QString& fullPath)
{
    // Events still in a transaction are stored on the old connection before it goes.
    commit();
    closeConnection();
    const SqlDialect d = SqlDialect::forPath(fullPath);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(d.driverName(), m_connectionName);
        try {
            d.open(db, fullPath);
        } catch (const GustrelError&) {
            // The handle is dropped before removeDatabase, since Qt warns when a connection is
            // removed while still in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            // Sent on failure too, because closeConnection has already dropped the previous
            // connection; m_path stays empty, so isConnected is false.
            emit connectionChanged();
            throw;
        }
    }
    m_path = fullPath;
    emit connectionChanged();
}

void TdmDataBase::closeConnection()
{
    // The writer goes first: it holds a statement prepared on this connection's handle. An open
    // transaction is not committed here; callers commit first.
    m_writer.reset();
    m_inTransaction = false;
    m_written.clear();
    m_partialRows = 0;
    m_importDownLoad = -1;
    // Datasets are closed before their connection is removed.
    for (TDataSet* d : dataSets())
        d->close();
    if (QSqlDatabase::contains(m_connectionName)) {
        L3ADOConnection().close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    const bool wasOpen = !m_path.isEmpty();
    m_path.clear();
    m_tableCheck.reset();
    // Only sent when a connection had been set up.
    if (wasOpen)
        emit connectionChanged();
}

void TdmDataBase::ActivateDataSourceEventTable()
{
    EventDS.setEnabled(true);
    // Opening raises if the table cannot be opened; the source stays enabled.
    if (!L3EventTblOrig.active())
        L3EventTblOrig.open();
}

void TdmDataBase::ActivateDataSourceDownLoadTable()
{
    DownLoadDS.setEnabled(true);
    if (!L3DownLoadTbl.active())
        L3DownLoadTbl.open();
}

void TdmDataBase::EventDSUpdateData()
{
    ActivateDataSourceEventTable();
    emit eventTableUpdating();
}

QStringList TdmDataBase::reportDatasetNames()
{
    return {QStringLiteral("EventQueryDataSet"), QStringLiteral("EquipmentQueryDataSet"),
            QStringLiteral("EquipmentDataSet"),  QStringLiteral("DownLoadEventQueryDataSet"),
            QStringLiteral("DownLoadDataSet"),   QStringLiteral("EventDataSet")};
}

ReportDataset TdmDataBase::reportDataset(const QString& name)
{
    // The explicit field list is used when given; otherwise all of the dataset's fields. With no
    // dataset it stays empty.
    const auto fromSource = [](const TDataSource& source, QStringList fields = {}) {
        ReportDataset r{source.dataSet(), std::move(fields)};
        if (r.fields.isEmpty() && r.dataSet)
            r.fields = r.dataSet->fieldNames();
        return r;
    };
    if (name == QLatin1String("EventQueryDataSet"))
        return fromSource(EventQueryDS);
    // Both names map to the equipment query, not the equipment table.
    if (name == QLatin1String("EquipmentQueryDataSet") || name == QLatin1String("EquipmentDataSet"))
        return fromSource(EquipmentQueryDS);
    if (name == QLatin1String("DownLoadEventQueryDataSet"))
        return fromSource(DownLoadEventQueryDS);
    if (name == QLatin1String("DownLoadDataSet"))
        return fromSource(DownLoadDS, {QStringLiteral("DownLoad"), QStringLiteral("CraneID"),
                                       QStringLiteral("DateTime")});
    if (name == QLatin1String("EventDataSet"))
        return fromSource(EventDS, publishedEventFields());
    // An unknown name gives an empty result with a null dataset.
    return {};
}

void TdmDataBase::DownloadTableUpdateFileSerialNum(const QString& serial)
{
    // Events of the previous download are finished before a new download starts.
    commit();
    requireConnection();
    // Reset first so a failure below leaves no download for later events.
    m_importDownLoad = -1;
    if (!L3DownLoadTbl.active())
        L3DownLoadTbl.open();
    L3DownLoadTbl.append();
    L3DownLoadTbl.setFieldValue(QStringLiteral("CraneID"), serial);
    L3DownLoadTbl.setFieldValue(QStringLiteral("DateTime"), Clock::now());
    try {
        // Stored at once, outside the events' transaction: the download row stays even
        // when the file's events cannot be stored.
        L3DownLoadTbl.post();
    } catch (const GustrelError&) {
        L3DownLoadTbl.cancel();
        throw;
    }
    // post located the new row by its returned key, so this reads the number the database gave it;
    // the period starts empty.
    m_importDownLoad = L3DownLoadTbl.fieldByName(QStringLiteral("DownLoad")).toLongLong();
    m_firstEvent = m_lastEvent = QDateTime();
}

void TdmDataBase::appendEventRows(const WindEvent& event)
{
    requireConnection();
    // Without an import in progress, the download table's current row takes the events; with no
    // row, the events are refused.
    if (m_importDownLoad < 0) {
        ActivateDataSourceDownLoadTable();
        const QVariant current = L3DownLoadTbl.fieldByName(QStringLiteral("DownLoad"));
        if (current.isNull())
            throw EDatabaseError(QStringLiteral("There is no download to store the events under"));
        m_importDownLoad = current.toLongLong();
    }
    DateTime_Stamp = event.dateTime;
    EventDSUpdateData();
    // The transaction starts with the first event and stays open across calls until commit.
    if (!m_inTransaction)
        beginTransaction();
    try {
        m_writer->write(m_importDownLoad, event);
    } catch (const GustrelError& e) {
        // What was written before the error is kept, rows of this record included; then
        // the error goes on.
        if (m_writer->rowsWritten() > 0) {
            m_partial = event;
            m_partialRows = m_writer->rowsWritten();
            extendPeriod(event.dateTime);
        }
        QString message = e.message();
        try {
            // Commits, or rewrites what was kept; if that fails too, its message is added to the
            // first one.
            finishTransaction();
        } catch (const GustrelError& keep) {
            message += QStringLiteral(" (the events written before it were lost too: %1)")
                           .arg(keep.message());
        }
        throw EDatabaseError(message);
    }
    // Recorded only after a full write, so a rewrite repeats it whole.
    m_written.append(event);
    extendPeriod(event.dateTime);
}

// Invalid times are ignored. Example: events at 10:00, 09:00 and 11:00 give 09:00 to 11:00.
void TdmDataBase::extendPeriod(const QDateTime& dt)
{
    if (!dt.isValid())
        return;
    if (!m_firstEvent.isValid() || dt < m_firstEvent)
        m_firstEvent = dt;
    if (!m_lastEvent.isValid() || dt > m_lastEvent)
        m_lastEvent = dt;
}

void TdmDataBase::commit()
{
    // Without a transaction nothing happens; after one, both tables are read again to show the new
    // rows and period.
    if (!m_inTransaction)
        return;
    finishTransaction();
    L3EventTblOrig.refresh();
    L3DownLoadTbl.refresh();
}

void TdmDataBase::beginTransaction()
{
    QSqlDatabase db = L3ADOConnection();
    // The writer is prepared before the transaction starts; if the start fails, it is dropped
    // again.
    m_writer = dialect().eventRowWriter(db, eventInsertStatement());
    if (!db.transaction()) {
        m_writer.reset();
        raiseDatabaseError(QStringLiteral("Could not start storing the events"), db.lastError());
    }
    m_inTransaction = true;
    m_written.clear();
    m_partialRows = 0;
}

void TdmDataBase::finishTransaction()
{
    QSqlDatabase db = L3ADOConnection();
    bool stored = false;
    // Commits only when the writer reports its transaction alive; a failed period write or commit
    // leads to the rewrite instead.
    if (m_writer && m_writer->transactionAlive()) {
        try {
            writePeriod(db);
            stored = db.commit();
        } catch (const GustrelError&) {
            stored = false;
        }
    }
    if (!stored)
        rewriteKeptRows(db);
    // The state is cleared whether the rows were committed or rewritten.
    m_writer.reset();
    m_inTransaction = false;
    m_written.clear();
    m_partialRows = 0;
}

// The engine dropped the transaction (PostgreSQL does at any failed statement): the rows
// written so far go in again, in a new transaction of their own.
void TdmDataBase::rewriteKeptRows(QSqlDatabase& db)
{
    // The rollback ends the dropped transaction. m_written is moved out, so a failure below leaves
    // no events to write again.
    db.rollback();
    m_writer.reset();
    const QList<WindEvent> kept = std::exchange(m_written, {});
    m_inTransaction = false;
    const QString what = QStringLiteral("Could not store the events");
    try {
        m_writer = dialect().eventRowWriter(db, eventInsertStatement());
        if (!db.transaction())
            raiseDatabaseError(what, db.lastError());
        for (const WindEvent& e : kept)
            m_writer->write(m_importDownLoad, e);
        // The partly written event goes last, limited to the rows it had stored.
        if (m_partialRows > 0)
            m_writer->write(m_importDownLoad, m_partial, m_partialRows);
        // The period goes in the same transaction as the rewritten rows; on any failure everything
        // is rolled back and the error goes on.
        writePeriod(db);
        if (!db.commit())
            raiseDatabaseError(what, db.lastError());
    } catch (const GustrelError&) {
        m_writer.reset();
        db.rollback();
        throw;
    }
}

QString TdmDataBase::eventInsertStatement()
{
    // The table's own spelling of its names: a PostgreSQL table made with other letter
    // cases still counts as the event table.
    ActivateDataSourceEventTable();
    QStringList columns;
    for (const QString& c : eventRowColumns())
        columns << L3EventTblOrig.actualColumn(c);
    return dialect().insertStatement(L3EventTblOrig.actualTableName(), columns);
}

void TdmDataBase::writePeriod(const QSqlDatabase& db)
{
    // Skipped when no event had a valid time or no download is set.
    if (!m_firstEvent.isValid() || m_importDownLoad < 0)
        return;
    const SqlDialect d = dialect();
    const TTable& t = L3DownLoadTbl;
    const QString table = SqlDialect::quote(t.actualTableName());
    const QString from = SqlDialect::quote(t.actualColumn(QStringLiteral("FromDate")));
    const QString to = SqlDialect::quote(t.actualColumn(QStringLiteral("ToDate")));
    const QString key = SqlDialect::quote(t.actualColumn(QStringLiteral("DownLoad")));
    const QString what = QStringLiteral("Could not store the period of the download");
    QSqlQuery q =
        execSql(db, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?").arg(from, to, table, key),
                {m_importDownLoad}, what);
    // Merged with the stored range: stored 08:00–10:00 and events 09:00–12:00 give 08:00–12:00.
    QDateTime first = m_firstEvent, last = m_lastEvent;
    if (q.next()) {
        const QDateTime storedFirst = SqlDialect::dateTimeFromDb(q.value(0));
        const QDateTime storedLast = SqlDialect::dateTimeFromDb(q.value(1));
        if (storedFirst.isValid() && storedFirst < first)
            first = storedFirst;
        if (storedLast.isValid() && storedLast > last)
            last = storedLast;
    }
    // The select is finished before the update is run on the same connection.
    q.finish();
    execSql(db,
            QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?").arg(table, from, to, key),
            {d.dateTimeValue(first), d.dateTimeValue(last), m_importDownLoad}, what);
}

void TdmDataBase::updateDownloadPeriods()
{
    requireConnection();
    // Pending events are committed first so they count in the periods.
    commit();
    ActivateDataSourceEventTable();
    ActivateDataSourceDownLoadTable();
    const TTable& d = L3DownLoadTbl;
    const TTable& e = L3EventTblOrig;
    const auto q = [](const QString& name) { return SqlDialect::quote(name); };
    const QString downloads = q(d.actualTableName());
    const QString events = q(e.actualTableName());
    // %1 is MIN or MAX, %2 the event time, %3 the event table, %4 its download column, %5 the
    // download table and %6 its key. A download with no events gets NULL, as MIN and MAX of no
    // rows are NULL.
    const QString period = QStringLiteral("(SELECT %1(%2) FROM %3 WHERE %3.%4 = %5.%6)");
    const QString eventTime = q(e.actualColumn(QStringLiteral("DateTime")));
    const QString eventKey = q(e.actualColumn(QStringLiteral("DownLoad")));
    const QString key = q(d.actualColumn(QStringLiteral("DownLoad")));
    execSql(
        L3ADOConnection(),
        QStringLiteral("UPDATE %1 SET %2 = %3, %4 = %5")
            .arg(downloads, q(d.actualColumn(QStringLiteral("FromDate"))),
                 period.arg(QStringLiteral("MIN"), eventTime, events, eventKey, downloads, key),
                 q(d.actualColumn(QStringLiteral("ToDate"))),
                 period.arg(QStringLiteral("MAX"), eventTime, events, eventKey, downloads, key)),
        {}, QStringLiteral("Could not update the periods of the downloads"));
    L3DownLoadTbl.refresh();
}
