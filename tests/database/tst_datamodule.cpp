/*
 * Qt Test cases for the TdmDataBase data module. They cover opening the database the settings
 * name, rejecting files and servers it cannot use, checking existing tables against the schema,
 * parsing server addresses, listing report datasets and switching between databases. Most cases
 * build a TestDatabase, point the ivDATABASEPATH and ivDATABASENAME settings at it, and call
 * DataModuleCreate or OpenDBConnection. They then check which tables are active, the texts
 * ScriptedDialogs recorded and the EDatabaseError message. Engine-parameterised cases take the
 * engine from a _data() row and go through REQUIRE_ENGINE. Folder listings and SHA-256 hashes show
 * that opening left files unchanged.
 */
#include "Errors.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "database/Schema.h"
#include "database/ServerAddress.h"
#include "database/TdmDataBase.h"
#include "settings/tInfo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// An unreadable file gives an empty array, which never equals a real hash.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList listing(const QString& folder)
{
    // Hidden entries are included, so any extra file created beside the database changes the
    // listing.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Makes the settings name the test database.
void pointSettingsAt(const TestDatabase& t)
{
    // A server is named entirely by the URL in the name setting, with an empty folder. SQLite
    // needs the folder plus the file name TestDatabase created.
    if (t.isServer()) {
        Info.SetVariable(ivDATABASEPATH, QString());
        Info.SetVariable(ivDATABASENAME, t.path());
    } else {
        Info.SetVariable(ivDATABASEPATH, t.folder());
        Info.SetVariable(ivDATABASENAME, QStringLiteral("GustrelDB.sqlite"));
    }
}

QString testServerAddress(const QString& user)
{
    // Reads the same variable as TestDatabase and replaces only the user, so no password ever
    // appears in the address.
    QUrl url(qEnvironmentVariable("GUSTREL_TEST_PG_URL"));
    url.setUserName(user);
    return url.toString();
}

} // namespace

class TstDataModule : public QObject
{
    Q_OBJECT

private slots:
    void missingFileIsReported()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        // The folder exists but holds no such file, so only the file-existence check can fail.
        Info.SetVariable(ivDATABASEPATH, env.root());
        Info.SetVariable(ivDATABASENAME, QStringLiteral("Nope.sqlite"));
        TdmDataBase dm;
        dm.DataModuleCreate();
        const QString path = env.root() + QDir::separator() + QStringLiteral("Nope.sqlite");
        // Exactly one dialog, an error with only an Ok button, naming the full native path.
        QCOMPARE(dialogs.texts(), QStringList{"Database Filename doesn't exist :- " + path});
        QCOMPARE(dialogs.shown().at(0).kind, Dialogs::Kind::Error);
        QCOMPARE(dialogs.shown().at(0).buttons, Dialogs::Buttons(Dialogs::Ok));
        QVERIFY(!dm.isConnected());
        QVERIFY(!dm.L3EventTblOrig.active() && !dm.L3DownLoadTbl.active() &&
                !dm.L3EquipmentTbl.active());
        // Reporting the missing file must not create it.
        QVERIFY(!QFile::exists(path));
    }

    void opensTheDatabaseTheSettingsName_data() { addEngineRows(); }

    void opensTheDatabaseTheSettingsName()
    {
        QFETCH(QString, engine);
        // Placed before any setup, so a skipped case creates nothing on the server.
        REQUIRE_ENGINE(engine);
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TestDatabase t(engine);
        t.createSchema();
        pointSettingsAt(t);
        TdmDataBase dm;
        // Constructing the module makes the global dmDataBase point at it.
        QCOMPARE(dmDataBase, &dm);
        dm.DataModuleCreate();
        QVERIFY(dialogs.texts().isEmpty());
        QVERIFY(dm.isConnected());
        QVERIFY(dm.L3EventTblOrig.active() && dm.L3DownLoadTbl.active() &&
                dm.L3EquipmentTbl.active());
        QVERIFY(dm.EventDS.enabled() && dm.DownLoadDS.enabled());
        QCOMPARE(dm.EventDS.dataSet(), &dm.L3EventTblOrig);
        QCOMPARE(dm.DownLoadDS.dataSet(), &dm.L3DownLoadTbl);
        // A non-null tableCheck with found set shows that the schema check ran and matched.
        QVERIFY(dm.tableCheck() && dm.tableCheck()->found);
    }

    void folderEndingInASeparatorStillOpens()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TestDatabase t(QStringLiteral("sqlite"));
        t.createSchema();
        Info.SetVariable(ivDATABASEPATH, t.folder() + QDir::separator());
        Info.SetVariable(ivDATABASENAME, QStringLiteral("GustrelDB.sqlite"));
        TdmDataBase dm;
        dm.DataModuleCreate();
        QVERIFY(dm.databasePath().contains(QString(2, QDir::separator())));
        QVERIFY(dm.isConnected());
        QVERIFY(dialogs.texts().isEmpty());
    }

    void pathWithUrlCharactersOpens()
    {
        QTemporaryDir dir;
        // '#', "%20" and '?' are characters a URL would read as fragment, escape and query;
        // together with the blank in the file name they must all be taken literally.
        const QString folder = dir.filePath(QStringLiteral("a #b%20c?d"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Gustrel DB.sqlite");
        createDatabaseFile(path);
        TdmDataBase dm;
        dm.OpenDBConnection(path);
        dm.ActivateDataSourceEventTable();
        QCOMPARE(dm.L3EventTblOrig.recordCount(), 0);
        // The only file there keeps its literal name, so no escaped variant was written.
        QCOMPARE(listing(folder).first(), QStringLiteral("Gustrel DB.sqlite"));
    }

    void openingNeverCreatesAFile()
    {
        QTemporaryDir dir;
        TdmDataBase dm;
        // Opening a path that does not exist throws instead of creating an empty database.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, dm.OpenDBConnection(dir.filePath("none.sqlite")));
        QVERIFY(listing(dir.path()).isEmpty());
        QVERIFY(!dm.isConnected());
    }

    void fileThatIsNotADatabase_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // 8192 bytes from a fixed seed, so the content is the same on every run.
        QByteArray random(8192, '\0');
        QRandomGenerator gen(42);
        for (char& c : random)
            c = char(gen.bounded(256));
        QTest::newRow("random bytes") << random << "not an SQLite database file";
        // The explicit length keeps the embedded NUL bytes; the header is then padded to 4096
        // bytes.
        QByteArray access("\x00\x01\x00\x00Standard Jet DB\x00", 20);
        access.append(QByteArray(4096 - access.size(), '\x42'));
        QTest::newRow("Access file") << access << "Microsoft Access";
        QTest::newRow("text file")
            << QByteArray("CraneID,DateTime\n1234,2015-03-16\n") << "not an SQLite database file";
    }

    void fileThatIsNotADatabase()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        TestEnvironment env;
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("GustrelDB.sqlite"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file closes at the end of this block, so its content is on disk before opening.
            f.write(content);
        }
        const QStringList before = listing(dir.path());
        Info.SetVariable(ivDATABASEPATH, dir.path());
        Info.SetVariable(ivDATABASENAME, QStringLiteral("GustrelDB.sqlite"));
        TdmDataBase dm;
        try {
            dm.DataModuleCreate();
            // QFAIL returns from the test, so reaching it means nothing was thrown.
            QFAIL("opening raised nothing");
        } catch (const EDatabaseError& e) {
            // The error must give both the reason and the file name.
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("GustrelDB.sqlite")),
                     qPrintable(e.message()));
        }
        QVERIFY(!dm.isConnected());
        // Errors arrive only as exceptions, with no dialog.
        QVERIFY(dialogs.texts().isEmpty());
        // Same bytes and same folder contents: a failed open leaves the file untouched.
        QCOMPARE(fileHash(path), QCryptographicHash::hash(content, QCryptographicHash::Sha256));
        QCOMPARE(listing(dir.path()), before);
    }

    void readOnlyFileIsReadButNotChanged()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("GustrelDB.sqlite"));
        makeDatabaseWithRecord(path, 4);
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray hash = fileHash(path);
        const QStringList before = listing(dir.path());
        Info.SetVariable(ivDATABASEPATH, dir.path());
        Info.SetVariable(ivDATABASENAME, QStringLiteral("GustrelDB.sqlite"));
        {
            TdmDataBase dm;
            dm.DataModuleCreate();
            QVERIFY(dm.isConnected());
            QCOMPARE(dm.L3EventTblOrig.recordCount(), 1);
            // Moves to the download just written, whose CraneID is "1234".
            dm.L3DownLoadTbl.last();
            QCOMPARE(dm.L3DownLoadTbl.fieldByName("CraneID").toString(), QStringLiteral("1234"));
            try {
                dm.DownloadTableUpdateFileSerialNum(QStringLiteral("5678"));
                QFAIL("writing to a read-only file raised nothing");
            } catch (const EDatabaseError& e) {
                // The write must fail with the driver's read-only error rather than silently
                // succeeding.
                QVERIFY2(e.message().contains(QLatin1String("readonly")), qPrintable(e.message()));
            }
        }
        // A permission change leaves the content alone, so the hash still compares the file's
        // bytes.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(fileHash(path), hash);
        QCOMPARE(listing(dir.path()), before);
    }

    void tableWithAColumnOfAnotherKind_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("create");
        QTest::addColumn<QString>("column");
        // %1 is the ErrorStr type and %2 an optional trailing PeakSpeed column. The first row
        // omits PeakSpeed; the second keeps it but makes ErrorStr INTEGER, so in each row exactly
        // one column differs from the schema.
        const QString events =
            "CREATE TABLE \"EventTable\" (\"DownLoad\" INTEGER, \"DateTime\" TIMESTAMP, "
            "\"ErrorStr\" %1, \"ErrorCode\" VARCHAR(50), \"EngUnits\" DOUBLE PRECISION, "
            "\"SetLimit\" DOUBLE PRECISION %2)";
        for (const QString& e : TestDatabase::engines()) {
            QTest::addRow("%s event table without PeakSpeed", qPrintable(e))
                << e << "EventTable" << events.arg("VARCHAR(50)", "") << "PeakSpeed";
            QTest::addRow("%s ErrorStr as a number", qPrintable(e))
                << e << "EventTable" << events.arg("INTEGER", ", \"PeakSpeed\" DOUBLE PRECISION")
                << "ErrorStr";
            // CraneID is VARCHAR(20). %KEY% is replaced at run time with the dialect's
            // auto-increment type word, which differs between engines.
            QTest::addRow("%s CraneID of another size", qPrintable(e))
                << e << "DownloadReqTable"
                << "CREATE TABLE \"DownloadReqTable\" (\"DownLoad\" %KEY%, "
                   "\"CraneID\" VARCHAR(20), \"DateTime\" TIMESTAMP, \"FromDate\" TIMESTAMP, "
                   "\"ToDate\" TIMESTAMP)"
                << "CraneID";
        }
    }

    void tableWithAColumnOfAnotherKind()
    {
        QFETCH(QString, engine);
        QFETCH(QString, table);
        QFETCH(QString, create);
        QFETCH(QString, column);
        REQUIRE_ENGINE(engine);
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TestDatabase t(engine);
        const SqlDialect dialect(t.isServer() ? SqlDialect::Engine::PostgreSQL
                                              : SqlDialect::Engine::SQLite);
        create.replace("%KEY%", dialect.typeWord(SqlDialect::Kind::AutoIncrement));
        // The altered table is created first, then every other schema table, so only one column
        // differs from the schema.
        QVERIFY(t.exec(create));
        for (int i = 0; i < TableCount; ++i)
            if (tableName(i) != table)
                createTable(t.db(), i);
        pointSettingsAt(t);
        TdmDataBase dm;
        try {
            dm.DataModuleCreate();
            QFAIL("opening raised nothing");
        } catch (const EDatabaseError& e) {
            // The message must name both the column and its table.
            QVERIFY2(e.message().contains(column) && e.message().contains(table),
                     qPrintable(e.message()));
        }
        // What opened before the failing table stays open.
        QVERIFY(dm.isConnected());
        QVERIFY(dialogs.texts().isEmpty());
        // Expects the equipment table open when the download table is the bad one and closed when
        // the event table is, tying this check to DataModuleCreate's opening order.
        QCOMPARE(dm.L3EquipmentTbl.active(), table != QLatin1String("EventTable"));
    }

    void serverThatIsDown()
    {
        TdmDataBase dm;
        try {
            // Needs no test server: the address uses port 1, where connections are expected to be
            // refused. The error must begin with a fixed prefix followed by the address.
            dm.OpenDBConnection(QStringLiteral("postgresql://postgres@127.0.0.1:1/gustrel"));
            QFAIL("connecting raised nothing");
        } catch (const EDatabaseError& e) {
            QVERIFY2(
                e.message().startsWith(QLatin1String("Could not connect to the database server "
                                                     "postgresql://postgres@127.0.0.1:1/gustrel")),
                qPrintable(e.message()));
        }
        QVERIFY(!dm.isConnected());
    }

    void serverRefusingThePassword_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QString>("reason");
        QTest::newRow("wrong password") << QByteArray("wrong") << "password authentication failed";
        QTest::newRow("no password") << QByteArray() << "no password supplied";
    }

    void serverRefusingThePassword()
    {
        QFETCH(QByteArray, password);
        QFETCH(QString, reason);
        REQUIRE_ENGINE(QStringLiteral("postgresql"));
        // A null QByteArray means the variable was unset, as opposed to set but empty. The guard
        // restores the original even when a QVERIFY returns early.
        const QByteArray saved = qgetenv("PGPASSWORD");
        const auto restore = qScopeGuard(
            [&] { saved.isNull() ? qunsetenv("PGPASSWORD") : qputenv("PGPASSWORD", saved); });
        // The "no password" row removes the variable entirely.
        password.isNull() ? qunsetenv("PGPASSWORD") : qputenv("PGPASSWORD", password);
        TdmDataBase dm;
        try {
            // Needs a gustrel_pw login on the test server whose password matches the one set
            // below.
            dm.OpenDBConnection(testServerAddress(QStringLiteral("gustrel_pw")));
            QFAIL("connecting raised nothing");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        QVERIFY(!dm.isConnected());
        // libpq takes the password from the environment; the address never holds one.
        qputenv("PGPASSWORD", "gustrel-test-pw");
        // The same module connects after a failed attempt, so the failure left it reusable.
        dm.OpenDBConnection(testServerAddress(QStringLiteral("gustrel_pw")));
        QVERIFY(dm.isConnected());
    }

    void serverAddressParts_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("parts");
        // Expected parts are user|host|port|database|options. The port is -1 when absent,
        // connect_timeout=10 is added when no options are given, and supplied options are joined
        // with ';'.
        QTest::newRow("full") << "postgresql://fleet@db.example:5433/gustrel"
                              << "fleet|db.example|5433|gustrel|connect_timeout=10";
        QTest::newRow("default port") << "postgresql://fleet@db.example/gustrel"
                                      << "fleet|db.example|-1|gustrel|connect_timeout=10";
        QTest::newRow("options") << "postgres://u@h/d?sslmode=require&connect_timeout=3"
                                 << "u|h|-1|d|sslmode=require;connect_timeout=3";
        // An empty parts string means parse must throw. This applies to a password in the address,
        // an unknown option, an encoded blank that would carry a second option, and a
        // non-PostgreSQL scheme.
        QTest::newRow("password") << "postgresql://u:secret@h/d"
                                  << "";
        QTest::newRow("unknown option") << "postgresql://u@h/d?password=x"
                                        << "";
        QTest::newRow("option value with a blank")
            << "postgresql://u@h/d?sslmode=require%20password%3Dx"
            << "";
        QTest::newRow("not a server") << "mysql://u@h/d"
                                      << "";
    }

    void serverAddressParts()
    {
        QFETCH(QString, address);
        QFETCH(QString, parts);
        try {
            const ServerAddress a = ServerAddress::parse(address);
            QCOMPARE(
                QStringList({a.user, a.host, QString::number(a.port), a.database, a.connectOptions})
                    .join('|'),
                parts);
        } catch (const EDatabaseError& e) {
            QVERIFY2(parts.isEmpty(), qPrintable(e.message()));
            // The error must not repeat the password.
            QVERIFY2(!e.message().contains(QLatin1String("secret")), qPrintable(e.message()));
        }
    }

    void reportDatasets()
    {
        TdmDataBase dm;
        // Fixes the names and their order; EquipmentQueryDataSet and EquipmentDataSet both map to
        // the same query.
        QCOMPARE(TdmDataBase::reportDatasetNames(),
                 (QStringList{"EventQueryDataSet", "EquipmentQueryDataSet", "EquipmentDataSet",
                              "DownLoadEventQueryDataSet", "DownLoadDataSet", "EventDataSet"}));
        QCOMPARE(dm.reportDataset("EventQueryDataSet").dataSet, &dm.L3EventQuery);
        QCOMPARE(dm.reportDataset("EquipmentQueryDataSet").dataSet, &dm.L3EquipmentQuery);
        QCOMPARE(dm.reportDataset("EquipmentDataSet").dataSet, &dm.L3EquipmentQuery);
        QCOMPARE(dm.reportDataset("DownLoadEventQueryDataSet").dataSet, &dm.L3DownLoadEventQuery);
        QCOMPARE(dm.reportDataset("DownLoadDataSet").dataSet, &dm.L3DownLoadTbl);
        QCOMPARE(dm.reportDataset("DownLoadDataSet").fields,
                 (QStringList{"DownLoad", "CraneID", "DateTime"}));
        QCOMPARE(dm.reportDataset("EventDataSet").dataSet, &dm.L3EventTblOrig);
        QCOMPARE(dm.reportDataset("EventDataSet").fields,
                 (QStringList{"DownLoad", "DateTime", "ErrorStr", "ErrorCode", "EngUnits",
                              "SetLimit", "PeakSpeed"}));
        // An unknown name gives a null dataset, not an exception.
        QVERIFY(!dm.reportDataset("NoSuchDataSet").dataSet);
    }

    void switchingClosesEverythingOnTheOldDatabase_data() { addEngineRows(); }

    void switchingClosesEverythingOnTheOldDatabase()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        // The old database is always SQLite; the new one follows the row's engine, so switching to
        // a server is covered too.
        TestDatabase first(QStringLiteral("sqlite"));
        first.createSchema();
        TestDatabase second(engine);
        second.createSchema();
        TdmDataBase dm;
        dm.OpenDBConnection(first.path());
        dm.ActivateDataSourceEventTable();
        // Opens four datasets on the old connection, including a free SQL query.
        dm.L3EquipmentTbl.open();
        dm.L3EquipmentQuery.setSqlText(QStringLiteral("SELECT * FROM \"EquipmentTable\""));
        dm.L3EquipmentQuery.open();
        // Reopening on another path must close every dataset bound to the old connection.
        dm.OpenDBConnection(second.path());
        for (const TDataSet* d : std::initializer_list<const TDataSet*>{
                 &dm.L3EventTblOrig, &dm.L3DownLoadTbl, &dm.L3EquipmentTbl, &dm.L3EquipmentQuery})
            QVERIFY2(!d->active(), qPrintable(d->componentName()));
        QCOMPARE(dm.databasePath(), second.path());
        dm.ActivateDataSourceDownLoadTable();
        // The download table opens again against the new, empty database.
        QCOMPARE(dm.L3DownLoadTbl.recordCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TstDataModule)
#include "tst_datamodule.moc"
