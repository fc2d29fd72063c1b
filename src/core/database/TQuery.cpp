/*
 * Runs the stored SQL with its bound values through execSql. open keeps a select's result in a
 * plain QSqlQueryModel handed to the base through setModel; execSQL returns only the affected row
 * count. Field names come from that result, so they are empty until the query has been opened.
 */
#include "database/TQuery.h"

#include "database/SqlExec.h"

#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>

TQuery::TQuery(const QString& componentName, QObject* parent)
    : TDataSet(componentName, parent)
{}

void TQuery::setSqlText(const QString& sql)
{
    close();
    m_sql = sql;
    m_values.clear();
}

void TQuery::open()
{
    if (active())
        return;
    const QString what = componentName() + QStringLiteral(": could not run the query");
    QSqlQuery q = execSql(database(), m_sql, m_values, what);
    if (!q.isSelect())
        fail(QStringLiteral("The statement returns no rows; run it with execSQL"));
    auto model = std::make_unique<QSqlQueryModel>();
    model->setQuery(std::move(q));
    if (model->lastError().isValid())
        raiseDatabaseError(what, model->lastError());
    // The state must be Browse before opened(): for a dataset shown in a grid it calls
    // sourceModel, which raises on an inactive dataset.
    setState(State::Browse);
    setModel(std::move(model));
    opened();
}

qint64 TQuery::execSQL()
{
    // Any open result is closed first, so execSQL leaves the query inactive.
    close();
    QSqlQuery q = execSql(database(), m_sql, m_values,
                          componentName() + QStringLiteral(": could not run the statement"));
    return q.numRowsAffected();
}

QStringList TQuery::fieldNames() const
{
    QStringList names;
    if (const QSqlQueryModel* m = existingModel()) {
        const QSqlRecord r = m->record();
        for (int i = 0; i < r.count(); ++i)
            names << r.fieldName(i);
    }
    return names;
}
