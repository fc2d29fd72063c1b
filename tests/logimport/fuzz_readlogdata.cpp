// libFuzzer target for the log file parser, run by scripts/fuzz.sh (and so by
// scripts/test.sh) for a bounded time. The parser is compiled into this program with the
// address and undefined-behaviour sanitizers, so a read outside the data or undefined
// behaviour stops the run with a report; so does a record the parser hands over that
// could not have come from the data.

#include "database/ImportStore.h"
#include "logimport/LogRecord.h"
#include "logimport/ReadLogData.h"

#include <QByteArray>
#include <QDate>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* why)
{
    std::fprintf(stderr, "fuzz_readlogdata: %s\n", why);
    std::abort();
}

class CheckingStore final : public ImportStore
{
public:
    bool isConnected() const override { return true; }
    void DownloadTableUpdateFileSerialNum(const QString&) override {}
    void appendEventRows(const WindEvent& e) override
    {
        // The decoder replaces what is out of range: every stamp is a real date-time in
        // the years a seven-bit year field can give.
        if (!e.dateTime.isValid())
            fail("invalid date-time handed to the store");
        const QDate d = e.dateTime.date();
        if (d < QDate(2000, 1, 1) || d > QDate(2099, 12, 31))
            fail("date outside 2000 to 2099");
        if (logrecord::kindOf(e.code) != logrecord::Kind::TwoValues && e.intermLimit != 0)
            fail("second value on a record that has none");
        ++records;
    }
    void commit() override {}
    qint64 records = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Copied, so that the sanitizer sees exactly `size` bytes and nothing beyond.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckingStore store;
    static LogReadState state; // carried across inputs, as across files
    const quint64 before = state.DwnldRecrd;
    ReadLogData(bytes, &store, state);
    // Every stored record is a whole record of at least nine bytes.
    if (store.records > qint64(size) / 9)
        fail("more records stored than the data can hold");
    if (state.DwnldRecrd - before != quint64(store.records))
        fail("running count differs from the records stored");
    return 0;
}
