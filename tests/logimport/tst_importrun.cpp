#include "ImportFolders.h"
#include "LogBuilder.h"
#include "MemoryImportStore.h"
#include "ScriptedDialogs.h"
#include "logimport/ImportRun.h"
#include "settings/tInfo.h"

#include <QStorageInfo>
#include <QtTest>

Q_DECLARE_METATYPE(ImportRun::Disposal)

// Import runs over real folders: the order of files and downloads, the commit before a
// file is touched, and what becomes of each file.
class TstImportRun : public QObject
{
    Q_OBJECT

private:
    using Disposal = ImportRun::Disposal;

    static QByteArray cleanLog()
    {
        return LogBuilder().plain(12).value(4, 25, 1).unitsChange(30, 20, 2);
    }
    static QByteArray corruptLog()
    {
        return LogBuilder().plain(12).raw(QByteArray(1, 0)).plain(9).value(6, 40, 1);
    }
    static void setOptions(bool backup, bool del)
    {
        Info.SetVariable(ivBACKUPONREADLOGFILE, backup);
        Info.SetVariable(ivDELETEONREADLOGFILE, del);
    }
    static const QString question()
    {
        return QStringLiteral("Some Records Corrupt - Continue with Delete?");
    }

private slots:
    void init() { m_folders = std::make_unique<ImportFolders>(); }
    void cleanup() { m_folders.reset(); }

    void backupTakesNewExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("backupName");
        QTest::addColumn<QString>("serial");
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
        MemoryImportStore store;
        LogReadState state;
        const QString path = m_folders->put(name, cleanLog());
        ImportRun run(store, state);
        run.run({path});

        QCOMPARE(store.calls, (QStringList{"download " + serial, "commit"}));
        QCOMPARE(store.downloads.first().events.size(), 3);
        QCOMPARE(run.imported().first().disposal, Disposal::BackedUp);
        QCOMPARE(ImportFolders::files(m_folders->stick()), QStringList());
        QCOMPARE(ImportFolders::files(m_folders->backup()), QStringList{backupName});
        QCOMPARE(ImportFolders::read(m_folders->backup() + "/" + backupName), cleanLog());
        QCOMPARE(dialogs.texts(), QStringList{"3 Records were read into Database"});
    }

    // A file of the same name already in the backup folder is kept; the renamed log
    // file stays where it was.
    void backupNeverReplaces()
    {
        setOptions(true, false);
        ScriptedDialogs dialogs;
        MemoryImportStore store;
        LogReadState state;
        const QString path = m_folders->put("WSLOG1234_150316.wss", cleanLog());
        ImportFolders::write(m_folders->backup() + "/WSLOG1234_150316.w~s", "older backup");
        ImportRun run(store, state);
        run.run({path});

        QCOMPARE(run.imported().first().disposal, Disposal::BackupMoveFailed);
        QCOMPARE(ImportFolders::files(m_folders->stick()), QStringList{"WSLOG1234_150316.w~s"});
        QCOMPARE(ImportFolders::read(m_folders->stick() + "/WSLOG1234_150316.w~s"), cleanLog());
        QCOMPARE(ImportFolders::read(m_folders->backup() + "/WSLOG1234_150316.w~s"),
                 QByteArray("older backup"));
        QCOMPARE(ImportFolders::files(m_folders->backup()), QStringList{"WSLOG1234_150316.w~s"});
    }

    // A backup name already taken in the file's own folder: the file keeps its name.
    void backupRenameBlocked()
    {
        setOptions(true, false);
        ScriptedDialogs dialogs;
        MemoryImportStore store;
        LogReadState state;
        const QString path = m_folders->put("WSLOG1234_150316.wss", cleanLog());
        m_folders->put("WSLOG1234_150316.w~s", "earlier file");
        ImportRun run(store, state);
        run.run({path});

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
        const int none = Dialogs::NoButton;
        QTest::newRow("leave") << false << false << false << none << Disposal::Left << false << true
                               << false;
        QTest::newRow("leave corrupt")
            << false << false << true << none << Disposal::Left << false << true << false;
        QTest::newRow("delete clean")
            << false << true << false << none << Disposal::Deleted << false << false << false;
        QTest::newRow("delete corrupt, OK") << false << true << true << int(Dialogs::Ok)
                                            << Disposal::Deleted << true << false << false;
        QTest::newRow("delete corrupt, Cancel")
            << false << true << true << int(Dialogs::Cancel) << Disposal::DeleteDeclined << true
            << true << false;
        QTest::newRow("delete corrupt, default")
            << false << true << true << none << Disposal::DeleteDeclined << true << true << false;
        QTest::newRow("backup corrupt")
            << true << false << true << none << Disposal::BackedUp << false << false << true;
        QTest::newRow("both on, clean")
            << true << true << false << none << Disposal::BackedUp << false << false << true;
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
        if (answer != Dialogs::NoButton) {
            dialogs.answer(Dialogs::Ok); // the closing count comes first
            dialogs.answer(Dialogs::Button(answer));
        }
        const QString path =
            m_folders->put("WSLOG1234_150316.wss", corrupt ? corruptLog() : cleanLog());
        MemoryImportStore store;
        bool presentAtCommit = false;
        store.onCommit = [&] { presentAtCommit = QFile::exists(path); };
        LogReadState state;
        ImportRun run(store, state);
        run.run({path});

        QVERIFY(presentAtCommit);
        const ImportRun::ImportedFile& f = run.imported().first();
        QCOMPARE(f.LogFileReadError, !corrupt);
        QCOMPARE(f.disposal, disposal);
        QCOMPARE(QFile::exists(path), inStick);
        QCOMPARE(QFile::exists(m_folders->backup() + "/WSLOG1234_150316.w~s"), inBackup);
        QCOMPARE(dialogs.texts().contains(question()), asked);
        if (asked) {
            const ScriptedDialogs::Shown& q = dialogs.shown().last();
            QCOMPARE(q.text, question());
            QCOMPARE(q.kind, Dialogs::Kind::Confirmation);
            QCOMPARE(q.buttons, Dialogs::Buttons(Dialogs::Ok | Dialogs::Cancel));
            QCOMPARE(q.defaultButton, Dialogs::Cancel);
        }
    }

    void twoFilesTwoDownloadsInOrder()
    {
        setOptions(false, false);
        ScriptedDialogs dialogs;
        MemoryImportStore store;
        LogReadState state;
        const QString b = m_folders->put("WSLOG2222_150317.wss", LogBuilder().plain(9).plain(10));
        const QString a = m_folders->put("WSLOG1111_150316.wss", cleanLog());
        ImportRun run(store, state);
        QStringList started;
        QList<int> finished;
        run.onFileStarted = [&](int i, int n, const QString& name) {
            started << QStringLiteral("%1/%2 %3").arg(i).arg(n).arg(name);
        };
        run.onFileFinished = [&](int i) { finished << i; };
        run.run({b, a}); // list order, not name order

        QCOMPARE(store.calls, (QStringList{"download 2222", "commit", "download 1111", "commit"}));
        QCOMPARE(store.downloads.at(0).events.size(), 2);
        QCOMPARE(store.downloads.at(1).events.size(), 3);
        QCOMPARE(started, (QStringList{"0/2 WSLOG2222_150317.wss", "1/2 WSLOG1111_150316.wss"}));
        QCOMPARE(finished, (QList<int>{0, 1}));
        QCOMPARE(state.DwnldRecrd, quint64(5));
        QCOMPARE(dialogs.texts(), (QStringList{"2 Records were read into Database",
                                               "3 Records were read into Database"}));
    }

    void settingsReadForEachFile()
    {
        setOptions(true, false);
        ScriptedDialogs dialogs;
        MemoryImportStore store;
        LogReadState state;
        const QString a = m_folders->put("WSLOG1111_150316.wss", cleanLog());
        const QString b = m_folders->put("WSLOG2222_150317.wss", cleanLog());
        ImportRun run(store, state);
        run.onFileFinished = [](int) { setOptions(false, false); };
        run.run({a, b});
        QCOMPARE(run.imported().at(0).disposal, Disposal::BackedUp);
        QCOMPARE(run.imported().at(1).disposal, Disposal::Left);
    }

    void emptyRunChangesNothing()
    {
        ScriptedDialogs dialogs;
        MemoryImportStore store;
        LogReadState state;
        ImportRun run(store, state);
        run.run({});
        QVERIFY(store.calls.isEmpty());
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(run.imported().isEmpty());
    }

    // A file that cannot be loaded ends the run; the files after it are not touched.
    void unreadableFileEndsRun()
    {
        setOptions(true, false);
        ScriptedDialogs dialogs;
        MemoryImportStore store;
        LogReadState state;
        const QString a = m_folders->put("WSLOG1111_150316.wss", cleanLog());
        const QString missing = m_folders->stick() + "/WSLOG9999_150316.wss";
        const QString c = m_folders->put("WSLOG3333_150318.wss", cleanLog());
        ImportRun run(store, state);
        QVERIFY_THROWS_EXCEPTION(EFileError, run.run({a, missing, c}));
        QCOMPARE(store.calls, (QStringList{"download 1111", "commit"}));
        QCOMPARE(run.imported().size(), 1);
        QCOMPARE(ImportFolders::files(m_folders->stick()), QStringList{"WSLOG3333_150318.wss"});
        QCOMPARE(ImportFolders::files(m_folders->backup()), QStringList{"WSLOG1111_150316.w~s"});
    }

    // A database error inside a file ends the run; what was written before it is
    // committed, and the file stays where it is.
    void databaseErrorEndsRun()
    {
        setOptions(false, true);
        ScriptedDialogs dialogs;
        MemoryImportStore store;
        store.failAtEvent = 2;
        LogReadState state;
        const QString a = m_folders->put("WSLOG1111_150316.wss", cleanLog());
        const QString b = m_folders->put("WSLOG2222_150317.wss", cleanLog());
        ImportRun run(store, state);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, run.run({a, b}));
        QCOMPARE(store.calls, (QStringList{"download 1111", "commit"}));
        QCOMPARE(store.downloads.first().committed, 2);
        QVERIFY(run.imported().isEmpty());
        QCOMPARE(ImportFolders::files(m_folders->stick()),
                 (QStringList{"WSLOG1111_150316.wss", "WSLOG2222_150317.wss"}));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The stick and the documents folder usually lie on different file systems: the
    // backup is then a copy, checked, before the original goes.
    void backupToAnotherFileSystem()
    {
        const QString shm = QStringLiteral("/dev/shm");
        if (!QFileInfo(shm).isDir() || !QFileInfo(shm).isWritable())
            QSKIP("No writable /dev/shm on this machine");
        if (QStorageInfo(shm).rootPath() == QStorageInfo(QDir::tempPath()).rootPath())
            QSKIP("/dev/shm and the temporary folder share one file system");
        ImportFolders folders(shm);
        QVERIFY(folders.isValid());
        setOptions(true, false);
        ScriptedDialogs dialogs;
        MemoryImportStore store;
        LogReadState state;
        QByteArray big;
        for (int i = 0; i < 200000; ++i) // larger than one copy chunk
            big += LogBuilder().value(quint8(20 + i % 200), quint16(i), quint8(i)).bytes();
        const QString path = folders.put("WSLOG1234_150316.wss", big);
        Info.SetVariable(ivSUPPRESSWARNINGS, true);
        ImportRun run(store, state);
        run.run({path});

        QCOMPARE(run.imported().first().disposal, Disposal::BackedUp);
        QCOMPARE(ImportFolders::files(folders.stick()), QStringList());
        QCOMPARE(ImportFolders::files(folders.backup()), QStringList{"WSLOG1234_150316.w~s"});
        QCOMPARE(ImportFolders::read(folders.backup() + "/WSLOG1234_150316.w~s"), big);
    }

private:
    std::unique_ptr<ImportFolders> m_folders;
};

QTEST_GUILESS_MAIN(TstImportRun)
#include "tst_importrun.moc"
