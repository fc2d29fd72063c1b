/*
 * Tests ImportRun over real folders and databases. Each file becomes one download row and its
 * event rows, the rows are committed, and the file is then left, deleted or moved to the backup
 * folder as the settings say. init gives each test a fresh ImportFolders, which holds a temporary
 * profile and a stick folder. ImportDatabase opens a new database with the clock fixed, so every
 * download carries the same stamp. ScriptedDialogs records each message box and hands out scripted
 * answers in the order the boxes appear. LogFileReadError in a result is true for a file read
 * without damage and false for a damaged one.
 */
#include "ImportDatabase.h"
#include "ImportFolders.h"
#include "LogBuilder.h"
#include "MemoryImportStore.h"
#include "ScriptedDialogs.h"
#include "logimport/ImportRun.h"
#include "settings/tInfo.h"

#include <QStorageInfo>
#include <QtTest>

// This lets Disposal values form a column of the data tables below.
Q_DECLARE_METATYPE(ImportRun::Disposal)

// Import runs over real folders into a real database: the rows, the order of files and
// downloads, the commit before a file is touched, and what becomes of each file.
class TstImportRun : public QObject
{
    Q_OBJECT

private:
    using Disposal = ImportRun::Disposal;

    static QByteArray cleanLog()
    {
        // Three records that give five rows, because the units change adds three, and the closing
        // box reports 3 records.
        return LogBuilder().plain(12).value(4, 25, 1).unitsChange(30, 20, 2);
    }
    static QByteArray corruptLog()
    {
        // The stray zero byte damages this file. Only two rows are stored, the first of code 12,
        // and this is what brings the disposal tests to the delete question.
        return LogBuilder().plain(12).raw(QByteArray(1, 0)).plain(9).value(6, 40, 1);
    }
    static void setOptions(bool backup, bool del)
    {
        Info.SetVariable(ivBACKUPONREADLOGFILE, backup);
        Info.SetVariable(ivDELETEONREADLOGFILE, del);
    }
    static QString question()
    {
        // The question asked before a damaged file is deleted, when deleting is on and backup is
        // off.
        return QStringLiteral("Some Records Corrupt - Continue with Delete?");
    }
    // The fixed clock time of ImportDatabase as the database returns it. Every download row
    // carries this stamp.
    static QString stamp() { return QStringLiteral("2024-05-06 07:08:09"); }
    static QString fixture(const QString& name)
    {
        return QStringLiteral(GUSTREL_TEST_DATA "/logimport/") + name;
    }
    // One data row for each engine that TestDatabase lists. The tests then check each engine with
    // REQUIRE_ENGINE before using it.
    static void addEngineRows()
    {
        QTest::addColumn<QString>("engine");
        for (const QString& e : TestDatabase::engines())
            QTest::newRow(qPrintable(e)) << e;
    }

private slots:
    // Each test gets new folders, and cleanup drops them so that no file carries over to the next
    // test.
    void init() { m_folders = std::make_unique<ImportFolders>(); }
    void cleanup() { m_folders.reset(); }

    // What one file becomes in the database, on each engine.
    void rowsOfOneFile_data() { addEngineRows(); }
    void rowsOfOneFile()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        setOptions(false, false);
        ScriptedDialogs dialogs;
        ImportDatabase d(engine);
        // The name gives the serial 1234 that the download row stores.
        const QString path = m_folders->put(
            "WSLOG1234_150316.wss",
            LogBuilder()
                .plain(9)                        // before any units: 0
                .hex("041e2d0e00701e190001aa55") // the described code 4 record
                .hex("090005080021"
                     "20aa55")            // the described code 9 record
                .value(6, 412, 2)         // peak speed
                .unitsChange(300, 200, 3) // three rows
                .value(200, 5, 4)         // no text
                .raw(LogBuilder::head(10, LogBuilder::packDate(2015, 4, 31), 12, 0, 0) +
                     LogBuilder::terminator()) // 31 April; carries units 4
                .raw(LogBuilder::head(11, LogBuilder::packDate(2015, 2, 30), 1, 2, 3) +
                     LogBuilder::terminator()));
        // A fresh LogReadState for each run, so the running counts start from zero.
        LogReadState state;
        ImportRun run(d.dm, state);
        run.run({path});

        QCOMPARE(d.downloads(), QStringList{"1234|" + stamp()});
        const QString day = QStringLiteral("2015-03-16 12:00:00");
        // A plain record before any value record shows units 0, and later records carry the units
        // of the last value record. The units change expands to 18, 16 and 17, and code 200 has no
        // text, so it stores NULL. Impossible days are pulled back to the last day of the month:
        // day 31 of month 4 becomes day 30, and day 30 of month 2 becomes day 28.
        QCOMPARE(d.events(0), (QStringList{
                                  "9|Anemometer Low Battery|" + day + "|0|-1|NULL",
                                  "4|Over Upper Limit|2015-03-16 14:45:30|1|25|NULL",
                                  "9|Anemometer Low Battery|2016-01-01 08:05:00|1|-1|NULL",
                                  "6|Peak Speed|" + day + "|2|-1|412",
                                  "18|Units of Measure Changed|" + day + "|3|300|NULL",
                                  "16|UpperLimit Changed|" + day + "|3|300|NULL",
                                  "17|Intermediate Limit Changed|" + day + "|3|200|NULL",
                                  "200|NULL|" + day + "|4|5|NULL",
                                  "10|Anemometer Battery Good|2015-04-30 12:00:00|4|-1|NULL",
                                  "11|Anemometer Not Connected|2015-02-28 01:02:03|4|-1|NULL",
                              }));
        // Eight records give ten rows, because the units change counts once but stores three.
        QCOMPARE(dialogs.texts(), QStringList{"8 Records were read into Database"});
        // The replaced days do not mark the file as damaged.
        QVERIFY(run.imported().first().LogFileReadError);
    }

    // Two files, two downloads in list order (not name order), each with its own events.
    void twoFilesTwoDownloadsInOrder_data() { addEngineRows(); }
    void twoFilesTwoDownloadsInOrder()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        setOptions(false, false);
        // With warnings suppressed, the only dialogs are the two closing counts.
        Info.SetVariable(ivSUPPRESSWARNINGS, true);
        ScriptedDialogs dialogs;
        ImportDatabase d(engine);
        // b is written first and has the later name, and the run gets b before a. The order
        // checked below therefore follows the list, not the names.
        const QString b = m_folders->put("WSLOG2222_150317.wss", LogBuilder().plain(9).plain(10));
        const QString a = m_folders->put("WSLOG1111_150316.wss", corruptLog());
        LogReadState state;
        ImportRun run(d.dm, state);
        QStringList started;
        QList<int> finished;
        // The callback gets the zero-based index, the number of files and the bare file name.
        run.onFileStarted = [&](int i, int n, const QString& name) {
            started << QStringLiteral("%1/%2 %3").arg(i).arg(n).arg(name);
        };
        run.onFileFinished = [&](int i) { finished << i; };
        run.run({b, a});

        QCOMPARE(d.downloads(), (QStringList{"2222|" + stamp(), "1111|" + stamp()}));
        QCOMPARE(d.events(0).size(), 2);
        QCOMPARE(d.events(1).size(), 2); // the record after the stray byte is lost
        QVERIFY(d.events(1).first().startsWith("12|"));
        QCOMPARE(started, (QStringList{"0/2 WSLOG2222_150317.wss", "1/2 WSLOG1111_150316.wss"}));
        QCOMPARE(finished, (QList<int>{0, 1}));
        // One state spans both files, so the running count adds up to two plus two.
        QCOMPARE(state.DwnldRecrd, quint64(4));
        QCOMPARE(run.imported().at(0).LogFileReadError, true);
        QCOMPARE(run.imported().at(1).LogFileReadError, false);
        // One count box per file, in the order the files ran.
        QCOMPARE(dialogs.texts(), (QStringList{"2 Records were read into Database",
                                               "3 Records were read into Database"}));
    }

    // The committed sample logs, one clean and one damaged, in one run.
    void sampleLogs()
    {
        setOptions(false, false);
        Info.SetVariable(ivSUPPRESSWARNINGS, true);
        ScriptedDialogs dialogs;
        ImportDatabase d;
        const QString clean = m_folders->put("WSLOG1234_150316.wss",
                                             ImportFolders::read(fixture("WSLOG1234_150316.wss")));
        const QString damaged = m_folders->put(
            "WSLOG0042_160227.wss", ImportFolders::read(fixture("WSLOG0042_160227.wss")));
        LogReadState state;
        ImportRun run(d.dm, state);
        run.run({damaged, clean});

        QCOMPARE(d.downloads(), (QStringList{"0042|" + stamp(), "1234|" + stamp()}));
        // Each stored record is a row, a units change three.
        const auto rowsIn = [](const QString& reference) {
            int rows = 0;
            for (const QByteArray& line : ImportFolders::read(reference).split('\n')) {
                if (line.isEmpty() || line.startsWith("box:"))
                    continue;
                rows += line.startsWith("18|") ? 3 : 1;
            }
            return rows;
        };
        QCOMPARE(d.events(0).size(), rowsIn(fixture("WSLOG0042_160227.wss.events")));
        QCOMPARE(d.events(1).size(), rowsIn(fixture("WSLOG1234_150316.wss.events")));
        // The damaged sample runs first, so its clean flag is false and the clean sample's flag is
        // true.
        QCOMPARE(run.imported().at(0).LogFileReadError, false);
        QCOMPARE(run.imported().at(1).LogFileReadError, true);
    }

    // A database error inside a file ends the run: the rows before it are committed and
    // kept, the file stays where it is, the files after it are not touched.
    void databaseErrorEndsRun_data() { addEngineRows(); }
    void databaseErrorEndsRun()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        // Deleting is on, so a file that stays in place shows that the error stopped the run
        // before disposal.
        setOptions(false, true);
        ScriptedDialogs dialogs;
        ImportDatabase d(engine);
        // The trigger refuses the second record of file a, which has SetLimit 999.
        QVERIFY(d.refuseLimit999());
        const QString a = m_folders->put("WSLOG1111_150316.wss",
                                         LogBuilder().value(4, 25, 1).value(4, 999, 1).plain(9));
        const QString b = m_folders->put("WSLOG2222_150317.wss", cleanLog());
        LogReadState state;
        ImportRun run(d.dm, state);
        // The database error leaves run() as an exception instead of becoming a dialog.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, run.run({a, b}));

        QCOMPARE(d.downloads(), QStringList{"1111|" + stamp()});
        // The first record was committed before the refusal and stays, while the plain 9 after it
        // never reaches the database.
        QCOMPARE(d.events(0), QStringList{"4|Over Upper Limit|2015-03-16 12:00:00|1|25|NULL"});
        // imported() lists only files that finished, so a file stopped partway is absent.
        QVERIFY(run.imported().isEmpty());
        QCOMPARE(ImportFolders::files(m_folders->stick()),
                 (QStringList{"WSLOG1111_150316.wss", "WSLOG2222_150317.wss"}));
        QVERIFY(dialogs.shown().isEmpty()); // not even the closing count
    }

    void backupTakesNewExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("backupName");
        QTest::addColumn<QString>("serial");
        // The backup name replaces a final wss extension with w~s, or adds .w~s when there is
        // none. The serial is taken from the name after WSLOG, and a name too short for it gives
        // an empty serial.
        QTest::newRow("log file") << "WSLOG1234_150316.wss"
                                  << "WSLOG1234_150316.w~s"
                                  << "1234";
        QTest::newRow("no extension") << "WSLOG5678"
                                      << "WSLOG5678.w~s"
                                      << "5678";
        QTest::newRow("wss without dot") << "WSLOG4321datawss"
                                         << "WSLOG4321datawss.w~s"
                                         << "4321";
        QTest::newRow("two dots") << "WSLOG1111.a.wss"
                                  << "WSLOG1111.a.w~s"
                                  << "1111";
        QTest::newRow("short name") << "a.wss"
                                    << "a.w~s"
                                    << "";
    }
    void backupTakesNewExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, backupName);
        QFETCH(QString, serial);
        setOptions(true, false);
        ScriptedDialogs dialogs;
        ImportDatabase d;
        LogReadState state;
        const QString path = m_folders->put(name, cleanLog());
        ImportRun run(d.dm, state);
        run.run({path});

        QCOMPARE(d.downloads(), QStringList{serial + "|" + stamp()});
        // The data is the same in every row, so there are always five event rows, whatever the
        // name.
        QCOMPARE(d.eventCount(), 5);
        QCOMPARE(run.imported().first().disposal, Disposal::BackedUp);
        // The stick is empty afterwards, because the file was moved and not copied.
        QCOMPARE(ImportFolders::files(m_folders->stick()), QStringList());
        QCOMPARE(ImportFolders::files(m_folders->backup()), QStringList{backupName});
        // The backup holds exactly the bytes that were read.
        QCOMPARE(ImportFolders::read(m_folders->backup() + "/" + backupName), cleanLog());
        QCOMPARE(dialogs.texts(), QStringList{"3 Records were read into Database"});
    }

    // A file of the same name already in the backup folder is kept; the renamed log
    // file stays where it was.
    void backupNeverReplaces()
    {
        setOptions(true, false);
        ScriptedDialogs dialogs;
        ImportDatabase d;
        LogReadState state;
        const QString path = m_folders->put("WSLOG1234_150316.wss", cleanLog());
        // A file with the backup's name is already in the backup folder.
        ImportFolders::write(m_folders->backup() + "/WSLOG1234_150316.w~s", "older backup");
        ImportRun run(d.dm, state);
        run.run({path});

        // The file was renamed to w~s in the stick before the move failed, so it keeps the new
        // name where it was.
        QCOMPARE(run.imported().first().disposal, Disposal::BackupMoveFailed);
        QCOMPARE(ImportFolders::files(m_folders->stick()), QStringList{"WSLOG1234_150316.w~s"});
        QCOMPARE(ImportFolders::read(m_folders->stick() + "/WSLOG1234_150316.w~s"), cleanLog());
        QCOMPARE(ImportFolders::read(m_folders->backup() + "/WSLOG1234_150316.w~s"),
                 QByteArray("older backup"));
        QCOMPARE(ImportFolders::files(m_folders->backup()), QStringList{"WSLOG1234_150316.w~s"});
        // A failed backup does not undo the committed rows.
        QCOMPARE(d.eventCount(), 5);
    }

    // A backup name already taken in the file's own folder: the file keeps its name.
    void backupRenameBlocked()
    {
        setOptions(true, false);
        ScriptedDialogs dialogs;
        ImportDatabase d;
        LogReadState state;
        const QString path = m_folders->put("WSLOG1234_150316.wss", cleanLog());
        // The backup name is already taken in the stick folder itself.
        m_folders->put("WSLOG1234_150316.w~s", "earlier file");
        ImportRun run(d.dm, state);
        run.run({path});

        // The rename fails first, so the original keeps its name and nothing reaches the backup
        // folder.
        QCOMPARE(run.imported().first().disposal, Disposal::BackupRenameFailed);
        QCOMPARE(ImportFolders::read(path), cleanLog());
        QCOMPARE(ImportFolders::read(m_folders->stick() + "/WSLOG1234_150316.w~s"),
                 QByteArray("earlier file"));
        QCOMPARE(ImportFolders::files(m_folders->backup()), QStringList());
    }

    void disposal_data()
    {
        QTest::addColumn<bool>("backup");
        QTest::addColumn<bool>("del");
        QTest::addColumn<bool>("corrupt");
        QTest::addColumn<int>("answer"); // Dialogs::NoButton: the box's default
        QTest::addColumn<Disposal>("disposal");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("inStick");
        QTest::addColumn<bool>("inBackup");
        // NoButton means no scripted answer, so the question takes its default, which is Cancel.
        const int none = Dialogs::NoButton;
        QTest::newRow("leave") << false << false << false << none << Disposal::Left << false << true
                               << false;
        QTest::newRow("leave corrupt")
            << false << false << true << none << Disposal::Left << false << true << false;
        QTest::newRow("delete clean")
            << false << true << false << none << Disposal::Deleted << false << false << false;
        QTest::newRow("delete corrupt, OK") << false << true << true << int(Dialogs::Ok)
                                            << Disposal::Deleted << true << false << false;
        // Cancel and the default both keep the file in the stick and report DeleteDeclined.
        QTest::newRow("delete corrupt, Cancel")
            << false << true << true << int(Dialogs::Cancel) << Disposal::DeleteDeclined << true
            << true << false;
        QTest::newRow("delete corrupt, default")
            << false << true << true << none << Disposal::DeleteDeclined << true << true << false;
        // With backup on, a damaged file is backed up without any question.
        QTest::newRow("backup corrupt")
            << true << false << true << none << Disposal::BackedUp << false << false << true;
        QTest::newRow("both on, clean")
            << true << true << false << none << Disposal::BackedUp << false << false << true;
        // With both options on, backup wins and no question is asked even for a damaged file. The
        // scripted Ok goes unused.
        QTest::newRow("both on, corrupt") << true << true << true << int(Dialogs::Ok)
                                          << Disposal::BackedUp << false << false << true;
    }
    void disposal()
    {
        QFETCH(bool, backup);
        QFETCH(bool, del);
        QFETCH(bool, corrupt);
        QFETCH(int, answer);
        QFETCH(Disposal, disposal);
        QFETCH(bool, asked);
        QFETCH(bool, inStick);
        QFETCH(bool, inBackup);
        setOptions(backup, del);
        Info.SetVariable(ivSUPPRESSWARNINGS, true);
        ScriptedDialogs dialogs;
        // Answers are given only in the rows that script one. Otherwise every box takes its
        // default.
        if (answer != Dialogs::NoButton) {
            dialogs.answer(Dialogs::Ok); // the closing count comes first
            dialogs.answer(Dialogs::Button(answer));
        }
        const QString path =
            m_folders->put("WSLOG1234_150316.wss", corrupt ? corruptLog() : cleanLog());
        ImportDatabase d;
        LogReadState state;
        ImportRun run(d.dm, state);
        run.run({path});

        const ImportRun::ImportedFile& f = run.imported().first();
        // The flag is true for a clean file.
        QCOMPARE(f.LogFileReadError, !corrupt);
        QCOMPARE(f.disposal, disposal);
        QCOMPARE(QFile::exists(path), inStick);
        QCOMPARE(QFile::exists(m_folders->backup() + "/WSLOG1234_150316.w~s"), inBackup);
        // The question appears only in the rows marked asked.
        QCOMPARE(dialogs.texts().contains(question()), asked);
        if (asked) {
            const ScriptedDialogs::Shown& q = dialogs.shown().last();
            QCOMPARE(q.text, question());
            QCOMPARE(q.kind, Dialogs::Kind::Confirmation);
            QCOMPARE(q.buttons, Dialogs::Buttons(Dialogs::Ok | Dialogs::Cancel));
            // Cancel is the default, so a box left unanswered keeps the file.
            QCOMPARE(q.defaultButton, Dialogs::Cancel);
        }
        // The corrupt log stores two rows and the clean log five, whatever happens to the file
        // afterwards.
        QCOMPARE(d.eventCount(), corrupt ? 2 : 5);
    }

    // The rows are committed before the file is moved or deleted. Only a store that
    // reports the moment of its commit can show the order.
    void commitBeforeDisposal_data()
    {
        QTest::addColumn<bool>("backup");
        QTest::addColumn<bool>("del");
        QTest::newRow("backup") << true << false;
        QTest::newRow("delete") << false << true;
    }
    void commitBeforeDisposal()
    {
        QFETCH(bool, backup);
        QFETCH(bool, del);
        setOptions(backup, del);
        ScriptedDialogs dialogs;
        const QString path = m_folders->put("WSLOG1234_150316.wss", cleanLog());
        // A memory store is used because it can call back at the moment of its commit, which a
        // database cannot show.
        MemoryImportStore store;
        QStringList seenAtCommit;
        // This records the stick's files at the moment of the commit.
        store.onCommit = [&] { seenAtCommit = ImportFolders::files(m_folders->stick()); };
        LogReadState state;
        ImportRun run(store, state);
        run.run({path});
        // The file was still in place at the commit, so the rows were committed before disposal.
        QCOMPARE(seenAtCommit, QStringList{"WSLOG1234_150316.wss"});
        // After the run, the file has been moved or deleted.
        QCOMPARE(ImportFolders::files(m_folders->stick()), QStringList());
    }

    void settingsReadForEachFile()
    {
        setOptions(true, false);
        ScriptedDialogs dialogs;
        ImportDatabase d;
        LogReadState state;
        const QString a = m_folders->put("WSLOG1111_150316.wss", cleanLog());
        const QString b = m_folders->put("WSLOG2222_150317.wss", cleanLog());
        ImportRun run(d.dm, state);
        // The options are switched off after the first file, and only the second file is affected.
        // This shows they are read for each file, not once per run.
        run.onFileFinished = [](int) { setOptions(false, false); };
        run.run({a, b});
        QCOMPARE(run.imported().at(0).disposal, Disposal::BackedUp);
        QCOMPARE(run.imported().at(1).disposal, Disposal::Left);
    }

    void emptyRunChangesNothing()
    {
        ScriptedDialogs dialogs;
        ImportDatabase d;
        LogReadState state;
        ImportRun run(d.dm, state);
        // An empty list creates no download row and shows no count box.
        run.run({});
        QVERIFY(d.downloads().isEmpty());
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(run.imported().isEmpty());
    }

    // A file that cannot be loaded ends the run; the files after it are not touched.
    void unreadableFileEndsRun()
    {
        setOptions(true, false);
        ScriptedDialogs dialogs;
        ImportDatabase d;
        LogReadState state;
        const QString a = m_folders->put("WSLOG1111_150316.wss", cleanLog());
        // This file is never written, so loading it fails.
        const QString missing = m_folders->stick() + "/WSLOG9999_150316.wss";
        const QString c = m_folders->put("WSLOG3333_150318.wss", cleanLog());
        ImportRun run(d.dm, state);
        // The failure to load leaves run() as EFileError.
        QVERIFY_THROWS_EXCEPTION(EFileError, run.run({a, missing, c}));
        QCOMPARE(d.downloads(), QStringList{"1111|" + stamp()});
        // The first file finished and was backed up before the failure.
        QCOMPARE(run.imported().size(), 1);
        // The third file is never touched.
        QCOMPARE(ImportFolders::files(m_folders->stick()), QStringList{"WSLOG3333_150318.wss"});
        QCOMPARE(ImportFolders::files(m_folders->backup()), QStringList{"WSLOG1111_150316.w~s"});
    }

    // The stick and the documents folder usually lie on different file systems: the
    // backup is then a copy, checked, before the original goes.
    void backupToAnotherFileSystem()
    {
        const QString shm = QStringLiteral("/dev/shm");
        if (!QFileInfo(shm).isDir() || !QFileInfo(shm).isWritable())
            QSKIP("No writable /dev/shm on this machine");
        // The test needs two different file systems so that the backup cannot be a plain rename.
        if (QStorageInfo(shm).rootPath() == QStorageInfo(QDir::tempPath()).rootPath())
            QSKIP("/dev/shm and the temporary folder share one file system");
        // The stick lies under /dev/shm, on a file system apart from the profile.
        ImportFolders folders(shm);
        QVERIFY(folders.isValid());
        setOptions(true, false);
        ScriptedDialogs dialogs;
        ImportDatabase d;
        LogReadState state;
        QByteArray big;
        for (int i = 0; i < 100000; ++i) // larger than one copy chunk
            big += LogBuilder().value(quint8(20 + i % 200), quint16(i), quint8(i)).bytes();
        const QString path = folders.put("WSLOG1234_150316.wss", big);
        ImportRun run(d.dm, state);
        run.run({path});

        QCOMPARE(run.imported().first().disposal, Disposal::BackedUp);
        QCOMPARE(ImportFolders::files(folders.stick()), QStringList());
        QCOMPARE(ImportFolders::files(folders.backup()), QStringList{"WSLOG1234_150316.w~s"});
        // The copy matches the original byte for byte.
        QCOMPARE(ImportFolders::read(folders.backup() + "/WSLOG1234_150316.w~s"), big);
        // Each record gives one row, since no code 18 occurs.
        QCOMPARE(d.eventCount(), 100000);
    }

private:
    // Created in init and dropped in cleanup, so each test sees only its own folders.
    std::unique_ptr<ImportFolders> m_folders;
};

QTEST_GUILESS_MAIN(TstImportRun)
#include "tst_importrun.moc"
