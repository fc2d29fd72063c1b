#pragma once

#include "database/Schema.h"
#include "database/SqlDialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <QtTest>

// A fresh database of one engine for one test: an SQLite file in a temporary folder, or
// a new database of its own on the PostgreSQL test server (GUSTREL_TEST_PG_URL), dropped
// afterwards. It starts without tables.
class TestDatabase
{
public:
    // The engines every database case runs on, by name ("sqlite", "postgresql").
    static QStringList engines();
    // False when the engine cannot be tested here; why says why.
    static bool available(const QString& engine, QString* why);
    // True when a missing engine must fail the test instead of skipping it.
    static bool required(const QString& engine);

    explicit TestDatabase(const QString& engine);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& engine() const { return m_engine; }
    bool isServer() const { return m_engine == QLatin1String("postgresql"); }
    // What the data module opens: the file path or the server address.
    const QString& path() const { return m_path; }
    // Folder of the SQLite file (empty for a server).
    QString folder() const;
    // A connection of the test's own to the same database.
    QSqlDatabase db() const;

    // Creates the three tables of the schema.
    void createSchema();
    // Runs sql with values bound; fails the test on an error (use in QVERIFY).
    bool exec(const QString& sql, const QVariantList& values = {}) const;
    // The first column of the first row of a select.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // Every row of a select, each row's columns joined by "|" (null as "NULL").
    QStringList rows(const QString& sql, const QVariantList& values = {}) const;
    // True when the database has a user table of that name, in any case.
    bool hasTable(const QString& name) const;
    // Closes the test's own connection (the server drops a database only when unused).
    void closeConnection();

private:
    QString m_engine;
    QString m_path;
    QString m_serverDatabase;
    QString m_connectionName;
    QTemporaryDir m_dir;
};

// Adds the column "engine" to the current _data() table with one row per engine.
void addEngineRows();
// Columns as "name kind" pairs, to compare a table with the schema.
QString describe(const QList<SqlDialect::Column>& columns);
QString describe(const QList<FieldDef>& fields);
// Makes a new database file at path holding one download with one record of that code.
void makeDatabaseWithRecord(const QString& path, quint8 code);

// Skips (or, when the engine is required, fails) the current test when engine is missing.
#define REQUIRE_ENGINE(engine)                                                                     \
    do {                                                                                           \
        QString why_;                                                                              \
        if (!TestDatabase::available(engine, &why_)) {                                             \
            if (TestDatabase::required(engine))                                                    \
                QFAIL(qPrintable(why_));                                                           \
            QSKIP(qPrintable(why_));                                                               \
        }                                                                                          \
    } while (false)
