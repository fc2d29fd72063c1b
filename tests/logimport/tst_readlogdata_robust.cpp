#include "GuardedBuffer.h"
#include "LogBuilder.h"
#include "MemoryImportStore.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "logimport/ReadLogData.h"
#include "settings/tInfo.h"

#include <QRandomGenerator>
#include <QtTest>

// The parser over random, mutated and cut-off data: it must never read outside the
// data (the buffers sit against pages that may not be read, so such a read crashes),
// and what it reports must hang together.
class TstReadLogDataRobust : public QObject
{
    Q_OBJECT

private:
    // A believable file: every kind of record, several days.
    static QByteArray validLog()
    {
        LogBuilder b;
        for (int i = 0; i < 40; ++i) {
            const QDate d = QDate(2016, 2, 27).addDays(i / 10);
            const QTime t(i % 24, (i * 7) % 60, (i * 13) % 60);
            switch (i % 5) {
            case 0:
                b.plain(quint8(i % 2 ? 9 : 12), d, t);
                break;
            case 1:
                b.value(4, quint16(200 + i), 1, d, t);
                break;
            case 2:
                b.value(6, quint16(300 + i), 1, d, t);
                break;
            case 3:
                b.unitsChange(quint16(250 + i), quint16(150 + i), quint8(i % 3), d, t);
                break;
            default:
                b.value(quint8(19 + i), quint16(i), 2, d, t);
                break;
            }
        }
        return b;
    }

    // Bytes from a small alphabet rich in terminator halves and known codes, so that
    // the rarely taken paths (terminators early, late, split) are taken often.
    static QByteArray randomLog(QRandomGenerator& gen)
    {
        static const char alphabet[] = {char(0xAA), char(0x55), 0, 4, 6, 9, 18, char(200)};
        QByteArray b(gen.bounded(0, 160), Qt::Uninitialized);
        for (char& c : b)
            c = gen.bounded(3) == 0 ? char(gen.bounded(256)) : alphabet[gen.bounded(8)];
        return b;
    }

    static QByteArray mutated(QByteArray b, QRandomGenerator& gen)
    {
        const int changes = gen.bounded(1, 6);
        for (int i = 0; i < changes && !b.isEmpty(); ++i) {
            const int at = gen.bounded(int(b.size()));
            switch (gen.bounded(4)) {
            case 0:
                b[at] = char(b[at] ^ (1 << gen.bounded(8)));
                break;
            case 1:
                b.insert(at, char(gen.bounded(256)));
                break;
            case 2:
                b.remove(at, gen.bounded(1, 4));
                break;
            default:
                b.truncate(at);
                break;
            }
        }
        return b;
    }

    // Parses data in both guarded places and checks what can be known without decoding.
    static void check(const QByteArray& data)
    {
        for (GuardedBuffer::Guard guard :
             {GuardedBuffer::Guard::After, GuardedBuffer::Guard::Before}) {
            const GuardedBuffer buffer(data, guard);
            ScriptedDialogs dialogs;
            MemoryImportStore store;
            store.DownloadTableUpdateFileSerialNum(QStringLiteral("0001"));
            LogReadState state;
            const bool result = ReadLogData(buffer.bytes(), &store, state);

            const QStringList texts = dialogs.texts();
            QVERIFY(!texts.isEmpty());
            const QString closing = texts.last();
            QVERIFY(closing.endsWith(QStringLiteral(" Records were read into Database")));
            const qint64 n = closing.section(QLatin1Char(' '), 0, 0).toLongLong();
            // Every record, whole or not, moves on by at least nine bytes; only a last
            // one cut short can count without doing so.
            QVERIFY2(n <= data.size() / 9 + 1, qPrintable(data.toHex()));
            const qsizetype stored = store.eventCount();
            QVERIFY(stored <= n);
            QCOMPARE(state.DwnldRecrd, quint64(stored));
            // Each corrupt record has its message; a clean file has none.
            QCOMPARE(result, texts.size() == 1);
            QCOMPARE(qint64(stored + texts.size() - 1), n);
            for (const WindEvent& e : store.events())
                QVERIFY(e.dateTime.isValid());
        }
    }

private slots:
    void initTestCase() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanupTestCase() { m_env.reset(); }

    void everyCutOfAValidLog()
    {
        const QByteArray log = validLog();
        for (qsizetype len = 0; len <= log.size(); ++len) {
            check(log.left(len));
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("cut at %1").arg(len)));
        }
        // Cut from the front too: the parser starts inside a record.
        for (qsizetype from = 1; from < 30; ++from)
            check(log.mid(from));
    }

    void mutatedLogs()
    {
        const QByteArray log = validLog();
        for (quint32 seed = 1; seed <= 1500; ++seed) {
            QRandomGenerator gen(seed);
            check(mutated(log, gen));
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("seed %1").arg(seed)));
        }
    }

    void randomLogs()
    {
        for (quint32 seed = 1; seed <= 3000; ++seed) {
            QRandomGenerator gen(seed);
            check(randomLog(gen));
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("seed %1").arg(seed)));
        }
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TstReadLogDataRobust)
#include "tst_readlogdata_robust.moc"
