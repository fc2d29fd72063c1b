/*
 * Turns every Qt SQL failure into an EDatabaseError carrying the caller's description and the best
 * reason text available.
 */
#include "database/SqlExec.h"

#include "Errors.h"

#include <QSqlError>

void raiseDatabaseError(const QString& what, const QSqlError& error)
{
    // The engine's own text comes first, then Qt's combined text, then a fixed phrase, so the
    // message never ends after the colon.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("the database gave no reason");
    throw EDatabaseError(what + QStringLiteral(": ") + text);
}

QSqlQuery execSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                  const QString& what, bool forwardOnly)
{
    QSqlQuery q(db);
    // Set before exec, which is when it takes effect.
    q.setForwardOnly(forwardOnly);
    // PostgreSQL cannot prepare statements such as CREATE TABLE; without values there
    // is nothing to bind anyway.
    if (values.isEmpty()) {
        if (!q.exec(sql))
            raiseDatabaseError(what, q.lastError());
        return q;
    }
    // Values are bound by position with addBindValue, so their order must follow the placeholders
    // in sql.
    if (!q.prepare(sql))
        raiseDatabaseError(what, q.lastError());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        raiseDatabaseError(what, q.lastError());
    return q;
}
