#include "logimport/ReadLogData.h"

#include "database/ImportStore.h"
#include "logimport/DateTimeStampCache.h"
#include "platform/Dialogs.h"
#include "settings/tInfo.h"

namespace {

// How many records pass between two progress reports: often enough for a smooth bar,
// rarely enough to cost nothing.
constexpr qint64 ProgressEvery = 4096;
// How far past its expected place a terminator is looked for.
constexpr int ResyncReach = 12;

// Read for every message: the user may change it while a long import runs.
bool warningsSuppressed()
{
    return Info.ReturnVariable(ivSUPPRESSWARNINGS).toBool();
}

void recordError(const QString& text)
{
    if (!warningsSuppressed())
        Dialogs::instance().error(text);
}

QString errorReadingText(qint64 n)
{
    return QStringLiteral("Error Reading Data in Record ") + QString::number(n);
}

class Parser
{
public:
    Parser(const QByteArray& Ms1, ImportStore* store, LogReadState& state)
        : m_data(reinterpret_cast<const uchar*>(Ms1.constData()))
        , m_size(Ms1.size())
        , m_store(store)
        , m_state(state)
    {}

    bool run();

private:
    qsizetype resynchronise(qsizetype expected);
    void store();
    void reportProgress(qsizetype pos) const
    {
        if (m_state.onProgress)
            m_state.onProgress(pos, m_size);
    }

    const uchar* m_data;
    qsizetype m_size;
    ImportStore* m_store;
    LogReadState& m_state;
    DateTimeStampCache m_stamps;
    quint16 m_intermLimit = 0;
    qint64 m_n = 0;
    bool m_result = true;
};

bool Parser::run()
{
    SlingTests_t& rec = m_state.SlingData.TestRecs;
    qsizetype pos = 0;
    while (pos < m_size) {
        const qsizetype left = m_size - pos;
        const int length = logrecord::lengthOf(m_data[pos]);
        logrecord::decode(m_data + pos, qMin<qsizetype>(left, length), rec, m_intermLimit);
        if (left < length) {
            // The file ends inside this record: there is nothing after it to find a
            // terminator in, and its missing bytes cannot be made up.
            m_result = false;
            recordError(errorReadingText(m_n));
            ++m_n;
            break;
        }
        const qsizetype expected = pos + length - 2;
        if (rec.Termination == logrecord::Termination) {
            store();
            pos = expected + 2;
        } else {
            pos = resynchronise(expected);
        }
        ++m_n;
        if (m_n % ProgressEvery == 0)
            reportProgress(qMin(pos, m_size));
    }
    reportProgress(m_size);
    Dialogs::instance().plain(QString::number(m_n) +
                              QStringLiteral(" Records were read into Database"));
    return m_result;
}

// Returns where the next record starts after a record whose terminator is not at
// `expected`.
qsizetype Parser::resynchronise(qsizetype expected)
{
    m_result = false;
    for (qsizetype p = expected + 1; p <= expected + ResyncReach && p + 1 < m_size; ++p) {
        if (m_data[p] == 0xAA && m_data[p + 1] == 0x55) {
            recordError(QStringLiteral("Found Termination in Record ") + QString::number(m_n) +
                        QStringLiteral(" But record discarded"));
            return p + 2;
        }
    }
    recordError(errorReadingText(m_n));
    return expected + ResyncReach + 2;
}

void Parser::store()
{
    ++m_state.DwnldRecrd;
    if (m_state.onRecordCounted)
        m_state.onRecordCounted(m_state.DwnldRecrd);
    if (!m_store || !m_store->isConnected()) {
        Dialogs::instance().warning(QStringLiteral("Connection to DataBase Failed"));
        m_result = false;
        return;
    }
    const SlingTests_t& rec = m_state.SlingData.TestRecs;
    WindEvent event;
    event.code = rec.DataType;
    event.dateTime = m_stamps.stampOf(m_state.SlingData);
    event.setLimit = rec.SetLimit;
    event.intermLimit = m_intermLimit;
    event.loadUnit = rec.LoadUnit;
    m_store->appendEventRows(event);
}

} // namespace

bool ReadLogData(const QByteArray& Ms1, ImportStore* store, LogReadState& state)
{
    return Parser(Ms1, store, state).run();
}
