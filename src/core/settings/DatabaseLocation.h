#pragma once

#include <QString>

// True when name is a PostgreSQL server address ("postgresql://user@host:port/db")
// rather than a file name.
bool isServerAddress(const QString& name);

// The database the settings name: the folder, one separator and the name, joined as
// they stand (a folder ending in a separator gives a doubled one, which still opens).
// A server address in the name is returned alone.
QString databaseFullPath(const QString& folder, const QString& name);
