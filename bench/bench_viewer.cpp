// The database viewer and record clearing on a large database: 1,000,000 events in
// 10,000 downloads of 500 registered units, spread over three years. In the same run,
// bare sqlite3 reads the same rows, and the times are compared:
//   listing   the download table read again, the newest current, the grid and label
//             refreshed   vs   every download row read, the unit looked up, events counted
//   refresh   the viewer's refresh                   vs   unit looked up, events counted
//   step      one navigator step (move and refresh)  vs   the same
//   count     the event count                        vs   SELECT count(*)
// Each is run many times, alternating; the median counts. Then one year of events is
// cleared as the "Delete" button does it, and by the bare statements on a copy.
//
//   bench-viewer [events] [downloads]

#include "Errors.h"
#include "app/DBNavigator.h"
#include "app/TMainFrm.h"
#include "database/RecordClearing.h"
#include "database/Schema.h"
#include "database/TdmDataBase.h"
#include "settings/CrnConstTypes.h"
#include "settings/IniSettingsBackend.h"
#include "settings/tInfo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

// With the default 10,000 downloads, units are assigned round-robin, so each of the 500 serials
// gets 20 downloads.
constexpr int Units = 500;
const QDateTime Start(QDate(2015, 1, 1), QTime(0, 0));
const QDateTime End(QDate(2018, 1, 1), QTime(0, 0));

// On failure this exits the process, so it returns only when the code is a success.
bool check(int rc, sqlite3* db)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
    std::exit(1);
}

void exec(sqlite3* db, const char* sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

// The fixed-width text sorts in time order, which the range comparisons in bareClearing rely on.
QByteArray text(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
}

// The database: downloads in time order, each holding the next events; the periods set.
void makeDatabase(const QString& path, int events, int downloads)
{
    createDatabaseFile(path);
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    exec(db, "BEGIN");
    sqlite3_stmt* unit = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO EquipmentTable (SerialNumber, Description) VALUES (?, ?)",
                       -1, &unit, nullptr);
    for (int u = 0; u < Units; ++u) {
        const QByteArray serial = QByteArray::number(1000 + u);
        const QByteArray description = "Tower crane " + QByteArray::number(u);
        sqlite3_bind_text(unit, 1, serial.constData(), int(serial.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(unit, 2, description.constData(), int(description.size()),
                          SQLITE_TRANSIENT);
        check(sqlite3_step(unit), db);
        sqlite3_reset(unit);
    }
    sqlite3_finalize(unit);

    sqlite3_stmt* download = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO DownloadReqTable (CraneID, DateTime) VALUES (?, ?)", -1,
                       &download, nullptr);
    sqlite3_stmt* event = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO EventTable (DownLoad, DateTime, ErrorStr, ErrorCode, EngUnits, "
                       "SetLimit, PeakSpeed) VALUES (?, ?, 'Wind Speed Alarm Limit', '2', 1, 20, "
                       "NULL)",
                       -1, &event, nullptr);
    // The span from 2015 to 2018 is 1096 days (2016 is a leap year), or 94,694,400 s.
    const qint64 span = Start.secsTo(End);
    // Integer division leaves the remainder to the last download. Example: 1,000,003 events over
    // 10,000 downloads gives 100 each and 103 for the last. If events < downloads, every download
    // but the last gets none.
    const int perDownload = events / downloads;
    for (int d = 0; d < downloads; ++d) {
        const QByteArray serial = QByteArray::number(1000 + d % Units);
        // Download d is dated span * (d + 1) / downloads after Start: download 0 at 9,469 s, and
        // the last exactly at End.
        const QByteArray when = text(Start.addSecs(span * (d + 1) / downloads));
        sqlite3_bind_text(download, 1, serial.constData(), int(serial.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(download, 2, when.constData(), int(when.size()), SQLITE_TRANSIENT);
        check(sqlite3_step(download), db);
        sqlite3_reset(download);
        const sqlite3_int64 key = sqlite3_last_insert_rowid(db);
        const int count = d == downloads - 1 ? events - perDownload * d : perDownload;
        for (int i = 0; i < count; ++i) {
            const qint64 n = qint64(d) * perDownload + i;
            // Event n lies at span * n / events, so events are spread evenly and each download
            // holds one contiguous stretch of time.
            const QByteArray at = text(Start.addSecs(span * n / events));
            // Only DownLoad and DateTime are bound; the other columns are literals in the
            // statement.
            sqlite3_bind_int64(event, 1, key);
            sqlite3_bind_text(event, 2, at.constData(), int(at.size()), SQLITE_TRANSIENT);
            check(sqlite3_step(event), db);
            sqlite3_reset(event);
        }
    }
    sqlite3_finalize(download);
    sqlite3_finalize(event);
    // Each download's period comes from its own events; a download without events gets NULL for
    // both dates.
    exec(db, "UPDATE DownloadReqTable SET "
             "FromDate = (SELECT min(DateTime) FROM EventTable e WHERE e.DownLoad = "
             "DownloadReqTable.DownLoad), "
             "ToDate = (SELECT max(DateTime) FROM EventTable e WHERE e.DownLoad = "
             "DownloadReqTable.DownLoad)");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Bare sqlite3 on the same file: the statements the viewer's work comes down to.
struct Bare
{
    // The statements are prepared once in the constructor, reused by every timed call and
    // finalized in the destructor.
    sqlite3* db = nullptr;
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* lookUp = nullptr;
    sqlite3_stmt* all = nullptr;
    QByteArray crane;

    explicit Bare(const QString& path)
    {
        check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
        exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
        sqlite3_prepare_v2(db, "SELECT count(*) FROM EventTable", -1, &count, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM EquipmentTable WHERE SerialNumber = ?", -1, &lookUp,
                           nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM DownloadReqTable ORDER BY DownLoad", -1, &all,
                           nullptr);
    }
    ~Bare()
    {
        sqlite3_finalize(count);
        sqlite3_finalize(lookUp);
        sqlite3_finalize(all);
        sqlite3_close(db);
    }
    qint64 events()
    {
        check(sqlite3_step(count), db);
        const qint64 n = sqlite3_column_int64(count, 0);
        sqlite3_reset(count);
        return n;
    }
    QByteArray description()
    {
        // crane is bound without a copy; it changes only in listing, which never runs between this
        // bind and the reset. Before the first listing, crane is empty and nothing is found.
        sqlite3_bind_text(lookUp, 1, crane.constData(), int(crane.size()), SQLITE_STATIC);
        QByteArray found;
        bool first = true;
        // Column 1 of the first match is kept and the rest are stepped through. An empty array is
        // returned if there is no match.
        while (sqlite3_step(lookUp) == SQLITE_ROW) {
            if (first)
                found = reinterpret_cast<const char*>(sqlite3_column_text(lookUp, 1));
            first = false;
        }
        sqlite3_reset(lookUp);
        return found;
    }
    // Every download row read, column by column; the last one's CraneID kept.
    int listing()
    {
        int rows = 0;
        while (sqlite3_step(all) == SQLITE_ROW) {
            ++rows;
            // Each column is fetched as text so every value is converted, as a full read would do.
            for (int c = 0; c < sqlite3_column_count(all); ++c)
                sqlite3_column_text(all, c);
            // Rows come in DownLoad order, so crane ends as column 1 of the newest download.
            crane = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        }
        sqlite3_reset(all);
        return rows;
    }
};

double median(std::vector<double> times)
{
    // The vector is sorted by value; for the odd run counts used here (9 and 31) the middle
    // element is the median.
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double seconds(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e9;
}

void compare(const char* what, int runs, const std::function<void()>& ours,
             const std::function<void()>& bare)
{
    // The viewer and bare sides alternate on every run, so drift over the run reaches both lists.
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(seconds(ours));
        b.push_back(seconds(bare));
    }
    const double x = median(a), y = median(b);
    std::printf("%-8s viewer %8.2f ms   bare sqlite3 %8.2f ms   ratio %.2f\n", what, x * 1e3,
                y * 1e3, x / y);
}

// The clearing of one year by the bare statements, each in its own transaction.
double bareClearing(const QString& path, QDate first, QDate last)
{
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
    // The range runs from midnight of the first day up to, but not including, midnight after the
    // last. For 2016 that is 2016-01-01 00:00:00 to 2017-01-01 00:00:00, so the whole of 31
    // December is cleared.
    const QByteArray from = first.toString("yyyy-MM-dd").toLatin1() + " 00:00:00";
    const QByteArray to = last.addDays(1).toString("yyyy-MM-dd").toLatin1() + " 00:00:00";
    const double t = seconds([&] {
        // The first transaction deletes the events and recomputes every period; the second removes
        // downloads left without events. The closing count runs inside the timing, and
        // sqlite3_exec discards its result.
        exec(db, "BEGIN");
        sqlite3_stmt* del = nullptr;
        sqlite3_prepare_v2(db, "DELETE FROM EventTable WHERE DateTime >= ? AND DateTime < ?", -1,
                           &del, nullptr);
        sqlite3_bind_text(del, 1, from.constData(), int(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(del, 2, to.constData(), int(to.size()), SQLITE_STATIC);
        check(sqlite3_step(del), db);
        sqlite3_finalize(del);
        exec(db, "UPDATE DownloadReqTable SET "
                 "FromDate = (SELECT min(DateTime) FROM EventTable e WHERE e.DownLoad = "
                 "DownloadReqTable.DownLoad), "
                 "ToDate = (SELECT max(DateTime) FROM EventTable e WHERE e.DownLoad = "
                 "DownloadReqTable.DownLoad)");
        exec(db, "COMMIT");
        exec(db, "BEGIN");
        exec(db, "DELETE FROM DownloadReqTable WHERE NOT EXISTS (SELECT 1 FROM EventTable e "
                 "WHERE e.DownLoad = DownloadReqTable.DownLoad)");
        exec(db, "COMMIT");
        exec(db, "SELECT count(*) FROM EventTable");
    });
    sqlite3_close(db);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is forced, so the main window can be shown with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int events = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int downloads = argc > 2 ? std::atoi(argv[2]) : 10000;

    // A profile of the benchmark's own: the user's settings stay untouched.
    QTemporaryDir dir;
    Info.setBackend(std::make_unique<IniSettingsBackend>(dir.filePath("config")));
    Info.RegPath = CrnConst::registryKeyPath();
    // GUSTREL_DOCUMENTS is pointed into the temporary directory along with the settings.
    qputenv("GUSTREL_DOCUMENTS", dir.filePath("Documents").toLocal8Bit());
    const QString path = dir.filePath("GustrelDB.sqlite");
    // The settings name the database file built below in the temporary directory.
    Info.SetVariable(ivDATABASEPATH, QDir::toNativeSeparators(dir.path()));
    Info.SetVariable(ivDATABASENAME, QStringLiteral("GustrelDB.sqlite"));

    const double made = seconds([&] { makeDatabase(path, events, downloads); });
    std::printf("database: %d events, %d downloads, %d units (made in %.1f s)\n", events, downloads,
                Units, made);
    // The copies are taken before the viewer opens the database, so both clearings start from
    // identical files.
    const QString oursCopy = dir.filePath("ours.sqlite"), bareCopy = dir.filePath("bare.sqlite");
    QFile::copy(path, oursCopy);
    QFile::copy(path, bareCopy);

    try {
        TdmDataBase dm;
        dm.DataModuleCreate();
        TMainFrm w;
        w.show();
        // Pending events are handled once after showing the window, before the first printout and
        // timings.
        QCoreApplication::processEvents();
        Bare bare(path);
        // This fills crane with the newest download's unit before any description lookup.
        bare.listing();
        std::printf("newest download %d, unit \"%s\", %s events\n",
                    dm.L3DownLoadTbl.fieldByName("DownLoad").toInt(),
                    qPrintable(w.findChild<QLabel*>("DownloadLBL")->text()),
                    qPrintable(w.NumEvents->text()));

        compare(
            "listing", 9,
            [&] {
                // Closing and reopening makes the download table be read again from the file.
                dm.L3DownLoadTbl.close();
                dm.L3DownLoadTbl.open();
                w.MoveDownLoadTableToLast();
                w.DBGridDataSetRGClick();
            },
            [&] {
                bare.listing();
                bare.description();
                bare.events();
            });
        compare(
            "refresh", 31, [&] { w.DBGridDataSetRGClick(); },
            [&] {
                bare.description();
                bare.events();
            });
        // ++step alternates Prior and Next, so the viewer moves back and forth between two
        // downloads rather than drifting.
        int step = 0;
        compare(
            "step", 31,
            [&] { w.MainDBNav->click(++step % 2 ? DBNavigator::Prior : DBNavigator::Next); },
            [&] {
                bare.description();
                bare.events();
            });
        compare(
            "count", 31, [&] { dm.L3EventTblOrig.recordCount(); }, [&] { bare.events(); });
    } catch (const GustrelError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }

    // 2016 holds 366 of the 1096 days, so about a third of the events fall in the cleared range.
    const QDate first(2016, 1, 1), last(2016, 12, 31);
    qint64 left = 0;
    TdmDataBase clearing;
    clearing.OpenDBConnection(oursCopy);
    // The tables are activated before timing, so only DeleteRecordRange is measured; its result is
    // printed as the events left.
    clearing.ActivateDataSourceEventTable();
    clearing.ActivateDataSourceDownLoadTable();
    const double ours = seconds([&] { left = DeleteRecordRange(clearing, first, last); });
    // The bare clearing works on its own copy, so its starting data match the viewer's.
    const double plain = bareClearing(bareCopy, first, last);
    std::printf("clearing 2016: %lld events left; Delete button %.2f s, bare statements %.2f s, "
                "ratio %.2f\n",
                static_cast<long long>(left), ours, plain, ours / plain);
    return 0;
}
