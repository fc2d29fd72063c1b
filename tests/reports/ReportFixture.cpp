/*
 * Builds the fixture's database from scratch: the schema, five downloads, two registered units and
 * nine events, all with dates written in the engine's own dialect. It then closes its own
 * connection and points the program's settings at that database. The data module is created last,
 * once the settings name the database it should open.
 */
#include "ReportFixture.h"

#include "database/TdmDataBase.h"
#include "settings/tInfo.h"

namespace {

struct Event
{
    int download;
    int day;
    QTime time;
};

} // namespace

ReportFixture::ReportFixture(const QString& engine)
    : m_db(engine)
{
    m_db.createSchema();
    const SqlDialect dialect = SqlDialect::forPath(m_db.path());
    const QDateTime imported(QDate(2024, 3, 10), QTime(9, 0));
    // Download d+1 belongs to cranes[d] and is imported d days after 10 Mar 09:00, so downloads 4
    // and 5 both belong to 9999, which has no EquipmentTable row.
    const QStringList cranes{"1001", "1002", "1001", "9999", "9999"};
    for (int d = 0; d < cranes.size(); ++d)
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO \"DownloadReqTable\" (\"DownLoad\", "
                                         "\"CraneID\", \"DateTime\") VALUES (?, ?, ?)"),
                          {d + 1, cranes[d], dialect.dateTimeValue(imported.addDays(d))}));
    QVERIFY(m_db.exec(QStringLiteral("INSERT INTO \"EquipmentTable\" (\"SerialNumber\", "
                                     "\"Description\") VALUES (?, ?), (?, ?)"),
                      {"1001", "Tower crane north", "1002", "Mobile crane 7"}));
    // Three events sit on the edges of a day (23:59:59, 00:00, 23:59) to probe range bounds.
    // Download 3 stores 05 Mar before 01 Mar, so only a sort by time puts 01 Mar first.
    const QList<Event> events{
        {1, 4, QTime(23, 59, 59)}, {1, 5, QTime(0, 0)},  {1, 5, QTime(23, 59)},
        {1, 6, QTime(0, 0)},       {2, 5, QTime(12, 0)}, {3, 5, QTime(8, 0)},
        {3, 1, QTime(10, 0)},      {4, 5, QTime(9, 0)},  {5, 5, QTime(9, 0)}};
    for (const Event& e : events) {
        // ErrorStr names the download and the time, so download 1 at 05 Mar 00:00 gives "d1 05
        // 00:00" and each row can be told apart by its text.
        const QDateTime when(QDate(2024, 3, e.day), e.time);
        QVERIFY(m_db.exec(
            QStringLiteral("INSERT INTO \"EventTable\" (\"DownLoad\", \"DateTime\", \"ErrorStr\", "
                           "\"ErrorCode\", \"EngUnits\", \"SetLimit\", \"PeakSpeed\") "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {e.download, dialect.dateTimeValue(when),
             QStringLiteral("d%1 %2").arg(e.download).arg(when.toString("dd hh:mm")), "1", 0, -1.0,
             12.5}));
    }
    // The fixture's own connection is closed before the data module is started on the same
    // database.
    m_db.closeConnection();
    // A server database is named by its path alone, with an empty folder; a file database is given
    // its folder and the fixed file name GustrelDB.sqlite.
    if (m_db.isServer()) {
        Info.SetVariable(ivDATABASEPATH, QString());
        Info.SetVariable(ivDATABASENAME, m_db.path());
    } else {
        Info.SetVariable(ivDATABASEPATH, m_db.folder());
        Info.SetVariable(ivDATABASENAME, QStringLiteral("GustrelDB.sqlite"));
    }
    m_dm = std::make_unique<TdmDataBase>();
    m_dm->DataModuleCreate();
}

ReportFixture::~ReportFixture()
{
    m_dm.reset();
}

QString ReportFixture::appPath()
{
    // The folder comes from GUSTREL_BIN_DIR at compile time; the trailing slash lets callers
    // append a template file name directly.
    return QStringLiteral(GUSTREL_BIN_DIR "/");
}
