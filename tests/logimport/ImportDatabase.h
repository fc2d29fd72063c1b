#pragma once

#include "TestDatabase.h"
#include "database/TdmDataBase.h"
#include "platform/Clock.h"

// The data module on a fresh database of one engine holding the three empty tables,
// with the clock stopped at a known time for the download rows.
struct ImportDatabase
{
    TestDatabase db;
    TdmDataBase dm;

    explicit ImportDatabase(const QString& engine = QStringLiteral("sqlite"))
        : db(engine)
    {
        db.createSchema();
        dm.OpenDBConnection(db.path());
        Clock::setSource([] { return importTime(); });
    }
    ~ImportDatabase() { Clock::setSource({}); }

    static QDateTime importTime() { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); }

    // CraneID and DateTime of every download, in DownLoad order.
    QStringList downloads() const
    {
        return db.rows(QStringLiteral("SELECT \"CraneID\", \"DateTime\" FROM \"DownloadReqTable\" "
                                      "ORDER BY \"DownLoad\""));
    }
    // The event rows of the n-th download (0 = first), as stored:
    //   ErrorCode|ErrorStr|DateTime|EngUnits|SetLimit|PeakSpeed
    QStringList events(int n) const
    {
        const QVariant key = db.scalar(
            QStringLiteral("SELECT \"DownLoad\" FROM \"DownloadReqTable\" ORDER BY \"DownLoad\" "
                           "LIMIT 1 OFFSET %1")
                .arg(n));
        return db.rows(QStringLiteral("SELECT \"ErrorCode\", \"ErrorStr\", \"DateTime\", "
                                      "\"EngUnits\", \"SetLimit\", \"PeakSpeed\" FROM "
                                      "\"EventTable\" WHERE \"DownLoad\" = ?"),
                       {key});
    }
    int eventCount() const
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"EventTable\"")).toInt();
    }

    // Makes the database refuse every event row whose SetLimit is 999.
    bool refuseLimit999()
    {
        if (!db.isServer())
            return db.exec(QStringLiteral(
                "CREATE TRIGGER refuse BEFORE INSERT ON EventTable WHEN NEW.SetLimit = 999 "
                "BEGIN SELECT RAISE(ABORT, 'refused by test'); END"));
        return db.exec(QStringLiteral(
                   "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                   "IF NEW.\"SetLimit\" = 999 THEN RAISE EXCEPTION 'refused by test'; END IF; "
                   "RETURN NEW; END $$ LANGUAGE plpgsql")) &&
               db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"EventTable\" FOR "
                                      "EACH ROW EXECUTE FUNCTION refuse()"));
    }
};
