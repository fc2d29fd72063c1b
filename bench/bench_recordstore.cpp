// Writes the rows of a deterministic 500,000-record log through the record store, and in
// the same run the same rows with the bare sqlite3 API in one transaction; prints both
// times and their ratio. Each side runs three times, alternating; the best time counts.
//
//   bench-recordstore [records]

#include "Errors.h"
#include "database/Schema.h"
#include "database/TdmDataBase.h"
#include "database/WindEventText.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Codes as a logger writes them: mostly limit crossings and peaks, some faults, now
// and then a units change.
QList<WindEvent> makeLog(int records)
{
    // Codes are drawn from this table with equal chance per entry, so repeated codes weigh more: 6
    // and 13 each fill three of the 17 entries. The 200 entry lies outside the 19 texts and ends
    // up with a NULL ErrorStr in throughSqlite.
    static const quint8 codes[] = {2, 3, 4, 5, 6, 6, 6, 13, 13, 13, 9, 10, 12, 0, 1, 18, 200};
    // A fixed seed makes every run build the same log. Example: the first draw is (12345 * 1664525
    // + 1013904223) mod 2^32 = 87628868, shifted right by 8 gives 342300, and 342300 % 17 = 5, so
    // the first event has code 6.
    quint32 state = 12345;
    const auto nextRandom = [&state] {
        state = state * 1664525u + 1013904223u;
        // The shift drops the low bits, which repeat with short periods in this kind of generator.
        return state >> 8;
    };
    QList<WindEvent> log;
    log.reserve(records);
    const QDateTime start(QDate(2015, 1, 1), QTime(0, 0));
    for (int i = 0; i < records; ++i) {
        WindEvent e;
        e.code = codes[nextRandom() % std::size(codes)];
        // One event every 37 seconds, so times strictly increase; 500,000 events cover 18,500,000
        // s, about 214 days.
        e.dateTime = start.addSecs(qint64(i) * 37);
        // Every event takes five draws and fills every field whatever its code; throughSqlite
        // picks which fields reach the table.
        e.setLimit = quint16(nextRandom() % 400);
        e.intermLimit = quint16(nextRandom() % 400);
        e.loadUnit = quint8(nextRandom() % 3);
        log.append(e);
    }
    return log;
}

double throughStore(const QString& path, const QList<WindEvent>& log)
{
    createDatabaseFile(path);
    TdmDataBase dm;
    dm.OpenDBConnection(path);
    QElapsedTimer timer;
    // The timer starts after the file is created and the connection opened. Only the download row,
    // the appends and the commit are measured.
    timer.start();
    dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
    for (const WindEvent& e : log)
        dm.appendEventRows(e);
    dm.commit();
    return timer.nsecsElapsed() / 1e9;
}

bool check(int rc, sqlite3* db)
{
    // sqlite3_step reports a finished insert as SQLITE_DONE, so that code counts as success too.
    // Any other code prints the connection's last error and returns false without stopping the
    // run.
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
    return false;
}

// The same rows by hand: date text, code rules and binding written out plainly; only
// the event texts come from the program's table.
double throughSqlite(const QString& path, const QList<WindEvent>& log)
{
    createDatabaseFile(path);
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // These settings are applied before the timer starts.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr,
                 nullptr);
    QElapsedTimer timer;
    timer.start();
    // All rows go into one explicit transaction, which is committed only at the end.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    // The download row carries this run's wall-clock time, so it differs between files.
    // eventDigest reads only EventTable, so this does not affect the comparison.
    const QByteArray now = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toLatin1();
    sqlite3_stmt* download = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO DownloadReqTable (CraneID, DateTime) VALUES ('1234', ?)",
                       -1, &download, nullptr);
    sqlite3_bind_text(download, 1, now.constData(), int(now.size()), SQLITE_STATIC);
    check(sqlite3_step(download), db);
    sqlite3_finalize(download);
    // Every event row stores this key in its DownLoad column, and the final UPDATE selects the
    // download row by it.
    const sqlite3_int64 key = sqlite3_last_insert_rowid(db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO EventTable (DownLoad, DateTime, ErrorStr, ErrorCode, EngUnits, "
                       "SetLimit, PeakSpeed) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    // Each call rebinds all seven parameters, so no value carries over from the previous row.
    // codeText holds up to three digits plus the terminator, which covers every code here, up to
    // 200.
    const auto row = [&](int code, const char* date, double limit, bool peak, double units) {
        char codeText[4];
        const int codeLength = std::snprintf(codeText, sizeof codeText, "%d", code);
        sqlite3_bind_int64(insert, 1, key);
        // A length of 19 is "yyyy-MM-dd HH:mm:ss" without its terminator. The date buffer outlives
        // the step, which happens inside this call.
        sqlite3_bind_text(insert, 2, date, 19, SQLITE_STATIC);
        // Only codes 0 to 18 index the text table; any other code, such as 200, gets NULL.
        if (code < 19)
            sqlite3_bind_text(insert, 3, WindEventText[size_t(code)].data(),
                              int(WindEventText[size_t(code)].size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(insert, 3);
        sqlite3_bind_text(insert, 4, codeText, codeLength, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 5, units);
        // A peak row stores -1 as SetLimit and the value as PeakSpeed; every other row stores the
        // limit and a NULL PeakSpeed. Example: code 6 with setLimit 250 gives SetLimit -1,
        // PeakSpeed 250.
        sqlite3_bind_double(insert, 6, peak ? -1 : limit);
        if (peak)
            sqlite3_bind_double(insert, 7, limit);
        else
            sqlite3_bind_null(insert, 7);
        check(sqlite3_step(insert), db);
        // The reset lets the one prepared statement serve every row.
        sqlite3_reset(insert);
    };
    QDateTime first, last;
    for (const WindEvent& e : log) {
        char date[20];
        const QDate d = e.dateTime.date();
        const QTime t = e.dateTime.time();
        std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(),
                      d.day(), t.hour(), t.minute(), t.second());
        // Plain codes (0, 1, 7 to 12, 14, 15) store -1 as their limit. Example: code 9 stores -1,
        // while code 13 stores its setLimit.
        const bool plain =
            e.code <= 1 || (e.code >= 7 && e.code <= 12) || e.code == 14 || e.code == 15;
        row(e.code, date, plain ? -1 : e.setLimit, e.code == 6, e.loadUnit);
        // Code 18 writes three rows: its own, a 16 row with setLimit and a 17 row with
        // intermLimit, all with the same date and units. The event row count therefore exceeds the
        // record count.
        if (e.code == 18) {
            row(16, date, e.setLimit, false, e.loadUnit);
            row(17, date, e.intermLimit, false, e.loadUnit);
        }
        // The earliest and latest times are found by comparison, not taken from list order, and
        // become the download's FromDate and ToDate.
        if (!first.isValid() || e.dateTime < first)
            first = e.dateTime;
        if (!last.isValid() || e.dateTime > last)
            last = e.dateTime;
    }
    sqlite3_finalize(insert);
    const QByteArray update =
        QStringLiteral("UPDATE DownloadReqTable SET FromDate = '%1', "
                       "ToDate = '%2' WHERE DownLoad = %3")
            .arg(first.toString("yyyy-MM-dd HH:mm:ss"), last.toString("yyyy-MM-dd HH:mm:ss"))
            .arg(key)
            .toLatin1();
    check(sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr), db);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    // The timer stops after COMMIT and before the connection closes.
    const double seconds = timer.nsecsElapsed() / 1e9;
    sqlite3_close(db);
    return seconds;
}

// A digest of every event row in table order, to show both sides wrote the same rows.
QByteArray eventDigest(const QString& path, qint64* rows)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT DownLoad, DateTime, ErrorStr, ErrorCode, EngUnits, SetLimit, "
                       "PeakSpeed FROM EventTable ORDER BY rowid",
                       -1, &q, nullptr);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    *rows = 0;
    // Rows are hashed in rowid order, so both sides must insert in the same order to match. Each
    // column is read as text, a NULL is hashed as "NULL", and every column is followed by "|".
    while (sqlite3_step(q) == SQLITE_ROW) {
        ++*rows;
        for (int c = 0; c < 7; ++c) {
            const unsigned char* text = sqlite3_column_text(q, c);
            hash.addData(text ? QByteArrayView(reinterpret_cast<const char*>(text))
                              : QByteArrayView("NULL"));
            hash.addData("|");
        }
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return hash.result();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for an argument that is not a number.
    const int records = argc > 1 ? std::atoi(argv[1]) : 500000;
    const QList<WindEvent> log = makeLog(records);
    QTemporaryDir dir;
    // Both start high, so the first run's time always replaces them.
    double store = 1e9, raw = 1e9;
    try {
        // Store and raw alternate within each run, so any slowdown over the run falls on both
        // sides.
        for (int run = 0; run < 3; ++run) {
            const QString a = dir.filePath(QStringLiteral("store%1.sqlite").arg(run));
            const QString b = dir.filePath(QStringLiteral("raw%1.sqlite").arg(run));
            store = std::min(store, throughStore(a, log));
            raw = std::min(raw, throughSqlite(b, log));
        }
    } catch (const GustrelError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    qint64 storeRows = 0, rawRows = 0;
    // Only the run-0 files are compared, by digest and by row count.
    const bool same = eventDigest(dir.filePath("store0.sqlite"), &storeRows) ==
                      eventDigest(dir.filePath("raw0.sqlite"), &rawRows);
    std::printf("records: %d, event rows: %lld (%s)\n", records, static_cast<long long>(storeRows),
                same && storeRows == rawRows ? "same rows on both sides" : "ROWS DIFFER");
    // Rows per second counts event rows, including the extra 16 and 17 rows.
    std::printf("record store: %.3f s  (%.0f rows/s)\n", store, storeRows / store);
    std::printf("raw sqlite3:  %.3f s  (%.0f rows/s)\n", raw, rawRows / raw);
    std::printf("ratio: %.2f  (target <= 1.50)\n", store / raw);
    // The exit status depends only on the digests; a row-count difference changes only the printed
    // message.
    return same ? 0 : 1;
}
