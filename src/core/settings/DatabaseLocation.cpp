/*
 * Tells a PostgreSQL server address from a file name and builds the name the database is opened
 * by.
 */
#include "settings/DatabaseLocation.h"

#include <QDir>

bool isServerAddress(const QString& name)
{
    return name.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString databaseFullPath(const QString& folder, const QString& name)
{
    if (isServerAddress(name))
        return name;
    return folder + QDir::separator() + name;
}
