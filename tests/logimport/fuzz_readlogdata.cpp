// libFuzzer target for the log file parser; not part of the test suite. Build and run:
//   cmake -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
//         -DGUSTREL_FUZZ=ON && cmake --build build/fuzz --target fuzz_readlogdata
//   mkdir -p /tmp/corpus && cp tests/data/logimport/*.wss /tmp/corpus
//   build/fuzz/tests/fuzz_readlogdata -max_total_time=60 /tmp/corpus
// The parser is compiled into this program with the address sanitizer, so a read
// outside the data stops the run with a report.

#include "database/ImportStore.h"
#include "logimport/ReadLogData.h"

#include <QByteArray>
#include <cstdlib>

namespace {

class CountingStore final : public ImportStore
{
public:
    bool isConnected() const override { return true; }
    void DownloadTableUpdateFileSerialNum(const QString&) override {}
    void appendEventRows(const WindEvent& e) override
    {
        if (!e.dateTime.isValid())
            std::abort();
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
    CountingStore store;
    static LogReadState state; // carried across inputs, as across files
    ReadLogData(bytes, &store, state);
    if (store.records > qint64(size) / 9 + 1)
        std::abort();
    return 0;
}
