#include "database/RecordClearing.h"

#include "Errors.h"
#include "database/SqlExec.h"
#include "database/TdmDataBase.h"
#include "errorlog/ExceptionReport.h"
#include "platform/Dialogs.h"

#include <QSqlError>

namespace {

QString quoted(const QString& name)
{
    return SqlDialect::quote(name);
}

// Opens what the statements need: the connection, and both tables for their names as the
// database spells them. A pending import is stored first, so that it is not swept into
// (or rolled back with) the deletion.
void prepare(TdmDataBase& dm)
{
    if (!dm.isConnected())
        throw EDatabaseError(QStringLiteral("The database connection is not open"));
    dm.commit();
    dm.ActivateDataSourceEventTable();
    dm.ActivateDataSourceDownLoadTable();
}

// Runs statement in a transaction of its own: all of it is stored, or none.
template <typename Statement>
qint64 inTransaction(TdmDataBase& dm, const QString& what, Statement statement)
{
    QSqlDatabase db = dm.L3ADOConnection();
    if (!db.transaction())
        raiseDatabaseError(what, db.lastError());
    try {
        const qint64 n = statement();
        if (!db.commit())
            raiseDatabaseError(what, db.lastError());
        return n;
    } catch (...) {
        db.rollback();
        throw;
    }
}

// Runs sql through L3EventQuery, the query record clearing uses; the rows it changed.
qint64 execThroughEventQuery(TdmDataBase& dm, const QString& sql, const QVariantList& values = {})
{
    TQuery& q = dm.L3EventQuery;
    q.close();
    q.clearSql();
    q.setSqlText(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.execSQL();
}

} // namespace

qint64 deleteEventRange(TdmDataBase& dm, QDate first, QDate last)
{
    prepare(dm);
    const SqlDialect d = dm.dialect();
    const TTable& events = dm.L3EventTblOrig;
    // Whole days as a range on the stored value rather than a formatted text, so that the
    // index on DateTime serves it; a null DateTime matches neither bound.
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE %2")
            .arg(quoted(events.actualTableName()),
                 d.dayRangeCondition(quoted(events.actualColumn(QStringLiteral("DateTime")))));
    return inTransaction(dm, QStringLiteral("Could not delete the events"), [&] {
        const qint64 n = execThroughEventQuery(dm, sql, d.dayRangeValues(first, last));
        if (n > 0)
            dm.updateDownloadPeriods();
        return n;
    });
}

qint64 deleteOrphanedDownloads(TdmDataBase& dm)
{
    prepare(dm);
    const TTable& downloads = dm.L3DownLoadTbl;
    const TTable& events = dm.L3EventTblOrig;
    const QString downloadTable = quoted(downloads.actualTableName());
    const QString eventTable = quoted(events.actualTableName());
    // NOT EXISTS rather than NOT IN: one event without a download number would make NOT IN
    // match nothing at all, leaving every orphan behind.
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM %2 WHERE %2.%3 = %1.%4)")
            .arg(downloadTable, eventTable, quoted(events.actualColumn(QStringLiteral("DownLoad"))),
                 quoted(downloads.actualColumn(QStringLiteral("DownLoad"))));
    return inTransaction(dm, QStringLiteral("Could not delete the downloads without events"),
                         [&] { return execThroughEventQuery(dm, sql); });
}

qint64 DeleteEventRecordRange(TdmDataBase& dm, QDate first, QDate last)
{
    qint64 n = 0;
    try {
        n = deleteEventRange(dm, first, last);
    } catch (const GustrelError&) {
        // The user hears only that it failed; the reason goes to the error log.
        ApplicationEventsException(describeCurrentException());
        Dialogs::instance().information(QStringLiteral("Error Deleting Event Records!"));
        return 0;
    }
    Dialogs::instance().information(QString::number(n) + QStringLiteral(" Event Records Deleted!"));
    return n;
}

void DeleteDownloadRecordRange(TdmDataBase& dm)
{
    qint64 m = 0;
    try {
        m = deleteOrphanedDownloads(dm);
    } catch (const GustrelError&) {
        ApplicationEventsException(describeCurrentException());
        Dialogs::instance().information(QStringLiteral("Error Deleting Download Records!"));
        return;
    }
    Dialogs::instance().information(QString::number(m) +
                                    QStringLiteral(" Downloads Records Deleted!"));
}

qint64 DeleteRecordRange(TdmDataBase& dm, QDate first, QDate last)
{
    if (DeleteEventRecordRange(dm, first, last) == 0)
        return -1;
    DeleteDownloadRecordRange(dm);
    dm.L3EventTblOrig.close();
    dm.L3DownLoadTbl.close();
    dm.L3EventTblOrig.open();
    dm.L3DownLoadTbl.open();
    dm.ActivateDataSourceEventTable();
    dm.ActivateDataSourceDownLoadTable();
    return dm.L3EventTblOrig.recordCount();
}
