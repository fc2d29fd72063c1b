#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class QSqlError;

// Raises EDatabaseError with "what: " and the engine's own text.
[[noreturn]] void raiseDatabaseError(const QString& what, const QSqlError& error);

// Runs sql on db with values bound to its placeholders in order and returns the query,
// positioned before its first row; a forward-only query keeps no rows already read (for
// reading a large result once). Raises EDatabaseError naming what failed.
QSqlQuery execSql(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                  const QString& what, bool forwardOnly = false);
