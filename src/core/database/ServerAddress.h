#pragma once

#include <QString>

// A PostgreSQL server address as the settings hold it:
// "postgresql://user@host:port/dbname[?sslmode=...&connect_timeout=...]". It never holds
// a password: libpq reads that from PGPASSWORD or the user's password file.
struct ServerAddress
{
    QString user;
    QString host;
    int port = -1; // -1: libpq's default
    QString database;
    QString connectOptions; // for QSqlDatabase::setConnectOptions

    // The parts of address; raises EDatabaseError naming what is wrong with it.
    static ServerAddress parse(const QString& address);
};
