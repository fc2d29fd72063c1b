// Parse throughput of the log file parser against a plain pass over the same bytes.
// Run it with TZ unset, as on a desktop: glibc then looks at /etc/localtime for every
// local time conversion, which is why the parser converts once per day, not per record.
//   bench-parse [records]   (default 500000, about 6 MB)
// Prints both times and their ratio; each is the best of several runs.

#include "database/ImportStore.h"
#include "logimport/ReadLogData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Takes every record and keeps nothing but a sum, so the parse is all that is timed.
class DiscardingStore final : public ImportStore
{
public:
    bool isConnected() const override { return true; }
    void DownloadTableUpdateFileSerialNum(const QString&) override {}
    void appendEventRows(const WindEvent& e) override
    {
        sum += e.code + e.setLimit + e.loadUnit + e.dateTime.time().second();
    }
    void commit() override {}
    quint64 sum = 0;
};

// A deterministic log: a mix of all three record kinds over some weeks.
QByteArray makeLog(int records)
{
    QByteArray b;
    b.reserve(qsizetype(records) * 12);
    for (int i = 0; i < records; ++i) {
        const int kind = i % 10;
        const quint8 code = kind < 2 ? 12 : kind == 9 ? 18 : quint8(2 + kind % 5);
        const int day = 1 + (i / 20000) % 28, month = 1 + (i / 560000) % 12;
        const quint16 date = quint16(day | month << 5 | 16 << 9);
        const char head[7] = {
            char(code), char(i % 60),      char((i / 60) % 60), char((i / 3600) % 24),
            0,          char(date & 0xff), char(date >> 8)};
        b.append(head, 7);
        if (code != 12) {
            b.append(char(i & 0xff)).append(char((i >> 8) & 0xff));
            if (code == 18)
                b.append(char(3)).append(char(1));
            b.append(char(i % 3));
        }
        b.append(char(0xAA)).append(char(0x55));
    }
    return b;
}

quint64 plainPass(const QByteArray& data)
{
    quint64 a = 1, s = 0;
    for (const char c : data) {
        a = (a + quint8(c)) % 65521;
        s = (s + a) % 65521;
    }
    return s << 16 | a;
}

template <typename F> qint64 bestOf(int runs, F f)
{
    qint64 best = -1;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        const qint64 ns = t.nsecsElapsed();
        if (best < 0 || ns < best)
            best = ns;
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 500000;
    const QByteArray log = makeLog(records);

    volatile quint64 sink = 0;
    const qint64 base = bestOf(5, [&] { sink = sink + plainPass(log); });
    const qint64 parse = bestOf(5, [&] {
        DiscardingStore store;
        LogReadState state;
        ReadLogData(log, &store, state);
        sink = sink + store.sum;
    });
    std::printf("records %d, bytes %lld\n", records, static_cast<long long>(log.size()));
    std::printf("plain pass  %8.2f ms\n", base / 1e6);
    std::printf("parse       %8.2f ms\n", parse / 1e6);
    std::printf("ratio       %8.2f\n", double(parse) / double(base));
    return 0;
}
