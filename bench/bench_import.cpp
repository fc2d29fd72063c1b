// The whole import of one deterministic log file (load, parse, store, commit) against
// the record store alone writing the same records, in the same run, into fresh SQLite
// files; and the import's peak memory above the program before it. The record store's
// own ratio to bare sqlite3 is measured by bench-recordstore.
//
//   bench-import [records]   (default 500000, about 6 MB)

#include "Errors.h"
#include "database/Schema.h"
#include "database/TdmDataBase.h"
#include "logimport/ImportRun.h"
#include "logimport/ReadLogData.h"
#include "settings/CrnConstTypes.h"
#include "settings/IniSettingsBackend.h"
#include "settings/tInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Keeps the decoded records, to feed the baseline exactly what the import stored.
class CollectingStore final : public ImportStore
{
public:
    bool isConnected() const override { return true; }
    void DownloadTableUpdateFileSerialNum(const QString&) override {}
    void appendEventRows(const WindEvent& e) override { records.append(e); }
    void commit() override {}
    QList<WindEvent> records;
};

// A logger's weeks: limit crossings, peaks and continuous logs, some faults, a units
// change now and then, one record every 37 seconds.
QByteArray makeLog(int records)
{
    static const quint8 codes[] = {2, 3, 4, 5, 6, 6, 6, 13, 13, 13, 9, 10, 12, 0, 1, 18, 200};
    quint32 random = 12345;
    const auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return random >> 8;
    };
    const QDateTime start(QDate(2015, 1, 1), QTime(0, 0));
    QByteArray b;
    b.reserve(qsizetype(records) * 12);
    for (int i = 0; i < records; ++i) {
        const quint8 code = codes[next() % std::size(codes)];
        const QDateTime t = start.addSecs(qint64(i) * 37);
        const QDate d = t.date();
        const quint16 date = quint16(d.day() | d.month() << 5 | (d.year() - 2000) << 9);
        const char head[7] = {
            char(code), char(t.time().second()), char(t.time().minute()), char(t.time().hour()),
            0,          char(date & 0xff),       char(date >> 8)};
        b.append(head, 7);
        if (logrecord::kindOf(code) != logrecord::Kind::Plain) {
            const quint16 limit = quint16(next() % 400);
            b.append(char(limit & 0xff)).append(char(limit >> 8));
            if (code == 18) {
                const quint16 interm = quint16(next() % 400);
                b.append(char(interm & 0xff)).append(char(interm >> 8));
            }
            b.append(char(next() % 3));
        }
        b.append(char(0xAA)).append(char(0x55));
    }
    return b;
}

// The peak resident memory of this process in kB, where the system tells it (Linux).
qint64 peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

double importFile(const QString& db, const QString& log, LogReadState& state)
{
    createDatabaseFile(db);
    TdmDataBase dm;
    dm.OpenDBConnection(db);
    QElapsedTimer timer;
    timer.start();
    ImportRun run(dm, state);
    run.run({log});
    return timer.nsecsElapsed() / 1e9;
}

double storeOnly(const QString& db, const QList<WindEvent>& records)
{
    createDatabaseFile(db);
    TdmDataBase dm;
    dm.OpenDBConnection(db);
    QElapsedTimer timer;
    timer.start();
    dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
    for (const WindEvent& e : records)
        dm.appendEventRows(e);
    dm.commit();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 500000;
    QTemporaryDir dir;
    Info.setBackend(std::make_unique<IniSettingsBackend>(dir.filePath(QStringLiteral("config"))));
    Info.RegPath = CrnConst::registryKeyPath();
    Info.SetVariable(ivBACKUPONREADLOGFILE, false);
    Info.SetVariable(ivDELETEONREADLOGFILE, false);

    const QString log = dir.filePath(QStringLiteral("WSLOG1234_150101.wss"));
    {
        QFile f(log);
        if (!f.open(QIODevice::WriteOnly) || f.write(makeLog(records)) < 0)
            return 1;
    }
    double import = 1e9, store = 1e9;
    qint64 idleKb = 0, importKb = 0;
    try {
        LogReadState state;
        idleKb = peakMemoryKb();
        import = importFile(dir.filePath(QStringLiteral("import0.sqlite")), log, state);
        importKb = peakMemoryKb();

        CollectingStore decoded;
        LogReadState fresh;
        ReadLogData(ImportRun::loadLogFile(log), &decoded, fresh);
        for (int run = 0; run < 3; ++run) {
            store =
                std::min(store, storeOnly(dir.filePath(QStringLiteral("store%1.sqlite").arg(run)),
                                          decoded.records));
            if (run > 0) {
                LogReadState again;
                import = std::min(
                    import, importFile(dir.filePath(QStringLiteral("import%1.sqlite").arg(run)),
                                       log, again));
            }
        }
    } catch (const GustrelError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("records: %d, file: %lld bytes\n", records,
                static_cast<long long>(QFile(log).size()));
    std::printf("import (load, parse, store, commit): %.3f s\n", import);
    std::printf("record store alone, same records:   %.3f s\n", store);
    std::printf("ratio: %.2f\n", import / store);
    if (idleKb >= 0)
        std::printf("peak memory of the import above the program before it: %.1f MB\n",
                    (importKb - idleKb) / 1024.0);
    return 0;
}
