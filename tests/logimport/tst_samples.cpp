/*
 * Checks the committed sample logs two ways. One test copies every .wss sample into a fresh import
 * folder, runs one ImportRun over all of them with backup and delete turned off, and compares the
 * download periods, the event rows, the dialog texts and each file's error flag with that sample's
 * .events reference. The other runs the Python generators into a temporary folder and requires
 * their output to match the committed samples and test fixtures byte for byte. The second test is
 * what ties the references to the logs, since the first trusts the references.
 */
#include "ImportDatabase.h"
#include "ImportFolders.h"
#include "ScriptedDialogs.h"
#include "logimport/ImportRun.h"
#include "settings/tInfo.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// The sample logs a newcomer imports first: they import into a real database as their
// generator's reference lists say, and they are what the generator writes.
class TstSamples : public QObject
{
    Q_OBJECT

private:
    static QString samples() { return QStringLiteral(GUSTREL_SOURCE_DIR "/samples"); }

    // What the generator says a reader finds in one log file.
    struct Reference
    {
        QStringList records; // code|yyyy-MM-dd HH:mm:ss|SetLimit|IntermLimit|LoadUnit
        QStringList boxes;

        explicit Reference(const QString& logName)
        {
            const QString path =
                samples() + QStringLiteral("/reference/") + logName + QStringLiteral(".events");
            // In a reference, lines starting "box: " are the dialog texts the file should raise,
            // in order; every other non-empty line is one record.
            for (const QByteArray& line : ImportFolders::read(path).split('\n')) {
                if (line.startsWith("box: "))
                    boxes << QString::fromUtf8(line.mid(5));
                else if (!line.isEmpty())
                    records << QString::fromUtf8(line);
            }
        }
        // "code|date-time" of every event row, sorted; a units change is three rows.
        QStringList rows() const
        {
            QStringList out;
            for (const QString& r : records) {
                const QStringList f = r.split(QLatin1Char('|'));
                // For example "18|T|…" gives "18|T", "16|T" and "17|T". Sorting the rows makes the
                // compare ignore the order the database returns them in.
                out << f[0] + QLatin1Char('|') + f[1];
                if (f[0] == QLatin1String("18"))
                    out << QStringLiteral("16|") + f[1] << QStringLiteral("17|") + f[1];
            }
            out.sort();
            return out;
        }
        // The first and last record lines as written give the period, so this relies on the
        // reference listing records in time order.
        QString firstTime() const { return records.first().section(QLatin1Char('|'), 1, 1); }
        QString lastTime() const { return records.last().section(QLatin1Char('|'), 1, 1); }
    };

    // Every file below folder matching the filters, as paths relative to it.
    static QStringList filesBelow(const QString& folder, const QStringList& filters)
    {
        QStringList out;
        QDirIterator it(folder, filters, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(folder).relativeFilePath(it.next());
        out.sort();
        return out;
    }

private slots:
    // A new ImportFolders for each test, so files put by one test are gone before the next.
    void init() { m_folders = std::make_unique<ImportFolders>(); }
    void cleanup() { m_folders.reset(); }

    // All samples in one run, in name order, as from a stick.
    void importAsTheReferencesSay_data() { addEngineRows(); }
    void importAsTheReferencesSay()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        // Info holds settings for the whole program; with both options off the files stay in the
        // import folder for the final check.
        Info.SetVariable(ivBACKUPONREADLOGFILE, false);
        Info.SetVariable(ivDELETEONREADLOGFILE, false);
        ScriptedDialogs dialogs;
        ImportDatabase d(engine);
        // Copies: the import must never get at the committed files.
        const QStringList names =
            QDir(samples() + QStringLiteral("/WIND_SPD"))
                .entryList({QStringLiteral("*.wss")}, QDir::Files, QDir::Name);
        // At least three samples, so the run spans several files.
        QVERIFY(names.size() >= 3);
        QStringList paths;
        for (const QString& name : names)
            paths << m_folders->put(
                name, ImportFolders::read(samples() + QStringLiteral("/WIND_SPD/") + name));
        LogReadState state;
        ImportRun run(d.dm, state);
        run.run(paths);

        QStringList boxes, serials;
        int damaged = 0;
        const QStringList periods =
            d.db.rows(QStringLiteral("SELECT \"CraneID\", \"FromDate\", \"ToDate\" FROM "
                                     "\"DownloadReqTable\" ORDER BY \"DownLoad\""));
        // One DownloadReqTable row per file; ordering by "DownLoad" lines row i up with the i-th
        // name, since paths were passed in name order.
        QCOMPARE(periods.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            const Reference ref(names[i]);
            QVERIFY2(!ref.records.isEmpty(), qPrintable(names[i]));
            // Characters 5 to 8 of the name: "WSLOG1234_150316.wss" gives "1234".
            const QString serial = names[i].mid(5, 4);
            serials << serial;
            QCOMPARE(periods[i], serial + QLatin1Char('|') + ref.firstTime() + QLatin1Char('|') +
                                     ref.lastTime());
            QStringList rows;
            // Fields 0 and 2 of each event row, code and date-time, to match the form rows()
            // builds.
            for (const QString& row : d.events(i))
                rows << row.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') +
                            row.section(QLatin1Char('|'), 2, 2);
            rows.sort();
            QCOMPARE(rows, ref.rows());
            QCOMPARE(run.imported().at(i).LogFileReadError, ref.boxes.size() == 1);
            // Each box past the first in a reference is counted; across all samples there must be
            // exactly one.
            damaged += int(ref.boxes.size()) - 1;
            boxes << ref.boxes;
        }
        // All dialog texts of the run, in order, must equal every reference's boxes joined in name
        // order.
        QCOMPARE(dialogs.texts(), boxes);
        QCOMPARE(damaged, 1);
        // At least two different serials among the samples.
        QVERIFY(QSet<QString>(serials.begin(), serials.end()).size() >= 2);
        // Nothing was moved or deleted: both options are off.
        QCOMPARE(ImportFolders::files(m_folders->stick()), names);
    }

    // The committed files are what their generators write today.
    void generatorsWriteTheCommittedFiles_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("committed");
        QTest::newRow("samples") << QStringList{GUSTREL_SOURCE_DIR "/tools/wsslog/make_samples.py",
                                                "--out"}
                                 << samples();
        QTest::newRow("test fixtures")
            << QStringList{GUSTREL_TEST_DATA "/logimport/make_fixtures.py"}
            << QStringLiteral(GUSTREL_TEST_DATA "/logimport");
    }
    void generatorsWriteTheCommittedFiles()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, committed);
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // Skipped, not failed, where python3 is not installed.
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        QTemporaryDir out;
        QVERIFY(out.isValid());
        QProcess generator;
        // The output folder is added as the last argument, so the samples row ends in "--out
        // <folder>".
        generator.start(python, command << out.path());
        // -1 waits with no time limit.
        QVERIFY(generator.waitForFinished(-1));
        QVERIFY2(generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0,
                 generator.readAllStandardError().constData());

        const QStringList kinds{QStringLiteral("*.wss"), QStringLiteral("*.events")};
        const QStringList written = filesBelow(out.path(), kinds);
        QVERIFY(!written.isEmpty());
        // The lists must match first, so a file added or dropped fails before any contents are
        // compared.
        QCOMPARE(filesBelow(committed, kinds), written);
        for (const QString& file : written)
            QVERIFY2(ImportFolders::read(out.filePath(file)) ==
                         ImportFolders::read(committed + QLatin1Char('/') + file),
                     qPrintable(file + QStringLiteral(" differs from what its generator writes")));
    }

private:
    std::unique_ptr<ImportFolders> m_folders;
};

QTEST_GUILESS_MAIN(TstSamples)
#include "tst_samples.moc"
