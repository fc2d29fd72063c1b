#include "../logimport/LogBuilder.h"
#include "Errors.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "app/CaptionDataLabel.h"
#include "app/TMainFrm.h"
#include "database/TdmDataBase.h"
#include "drive/TCheckFileListBox.h"
#include "platform/Clock.h"
#include "platform/RemovableDrives.h"
#include "platform/UsbWatcher.h"
#include "settings/tInfo.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

// The import run as the user starts it from the log file page: a temporary stick with
// log files, a real SQLite database behind the data module, and the message boxes
// answered through the scripted dialogs.
namespace {

const QDateTime kNow(QDate(2026, 5, 14), QTime(9, 30, 12));

// Passes every box on to the scripted dialogs, after letting the test look at the
// window as it is while the box is up.
class WatchingDialogs final : public Dialogs
{
public:
    explicit WatchingDialogs(ScriptedDialogs& answers)
        : m_answers(answers)
    {
        m_previous = Dialogs::install(this);
    }
    ~WatchingDialogs() override { Dialogs::install(m_previous); }

    Button show(Kind kind, const QString& text, const QString& caption, Buttons buttons,
                Button defaultButton) override
    {
        if (onShow)
            onShow(text);
        return m_answers.show(kind, text, caption, buttons, defaultButton);
    }

    std::function<void(const QString& text)> onShow;

private:
    ScriptedDialogs& m_answers;
    Dialogs* m_previous;
};

// Two good records of unit 1234.
QByteArray cleanLog()
{
    return LogBuilder().plain(12).value(4, 250, 1);
}

// A units change (three rows) of unit 5678.
QByteArray unitsChangeLog()
{
    return LogBuilder().unitsChange(864, 612, 2);
}

// One good record, then one whose terminator is missing.
QByteArray corruptLog()
{
    return LogBuilder().value(13, 90, 1).raw(LogBuilder::head(9, LogBuilder::day(), {}) + "xx");
}

} // namespace

class TstImportWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QTemporaryDir> m_stick;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TdmDataBase> m_dm;
    QString m_drive;

    QString logFolder() const { return m_stick->path() + "/WIND_SPD"; }
    QString backupFolder() const { return m_env->documentsDir() + "/Gustrel/__backup"; }

    void put(const QString& name, const QByteArray& content)
    {
        QFile f(logFolder() + '/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), content.size());
    }

    static QStringList files(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    QStringList downloads() const
    {
        return m_db->rows(QStringLiteral("SELECT \"DownLoad\", \"CraneID\" FROM "
                                         "\"DownloadReqTable\" ORDER BY \"DownLoad\""));
    }

    // ErrorCode of every event, by download key, in row order.
    QStringList events() const
    {
        return m_db->rows(QStringLiteral("SELECT \"DownLoad\", \"ErrorCode\" FROM \"EventTable\" "
                                         "ORDER BY \"Event\""));
    }

    static void setOptions(bool backup, bool remove)
    {
        Info.SetVariable(ivBACKUPONREADLOGFILE, backup);
        Info.SetVariable(ivDELETEONREADLOGFILE, remove);
    }

    // The window after the stick arrived and the user opened the log file page.
    std::unique_ptr<TMainFrm> windowOnStick()
    {
        auto w = std::make_unique<TMainFrm>();
        w->CreateDriveWatcher();
        w->FUsb->DeviceChange(TUsbClass::Change::Arrival);
        w->PageCtrl->setCurrentWidget(w->LogFileListSHT);
        m_dialogs->clear();
        return w;
    }

    static void checkAll(TMainFrm& w)
    {
        for (int i = 0; i < w.CheckFileListBox->count(); ++i)
            w.CheckFileListBox->setChecked(i, true);
    }

    static void verifyIdle(const TMainFrm& w)
    {
        QCOMPARE(w.ReadLogFileBTN->text(), QStringLiteral("Read Log File"));
        QVERIFY(w.ReadLogFileBTN->isEnabled());
        QVERIFY(w.ReadingFileLBL->isHidden());
        QVERIFY(w.CheckFileListBox->isEnabled());
        QVERIFY(w.CheckFileListBox->selectedItems().isEmpty());
    }

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_stick = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_stick->path()).mkdir("WIND_SPD"));
        m_drive = m_stick->path();
        setDiskDrivesSource([this] { return m_drive; });
        Clock::setSource([] { return kNow; });

        m_db = std::make_unique<TestDatabase>(QStringLiteral("sqlite"));
        m_db->createSchema();
        // The start-up search finds the file where the settings say it is.
        Info.SetVariable(ivDATABASEPATH, QDir::toNativeSeparators(m_db->folder()));
        Info.SetVariable(ivDATABASENAME, QFileInfo(m_db->path()).fileName());
        m_dm = std::make_unique<TdmDataBase>();
        m_dm->OpenDBConnection(m_db->path());
        setOptions(false, false);
    }

    void cleanup()
    {
        m_dm.reset();
        m_db.reset();
        setDiskDrivesSource({});
        m_stick.reset();
        m_dialogs.reset();
        m_env.reset();
    }

    // Two ticked files: two downloads in list order with their own serial numbers and
    // events, both files backed up, the controls busy during the run and idle after it.
    void importTwoFilesWithBackup()
    {
        put("WSLOG1234_150316.wss", cleanLog());
        put("WSLOG5678_150317.wss", unitsChangeLog());
        put("notes.txt", "not a log");
        setOptions(true, false);
        auto w = windowOnStick();
        QCOMPARE(w->CheckFileListBox->fileNames(),
                 (QStringList{"WSLOG1234_150316.wss", "WSLOG5678_150317.wss"}));
        checkAll(*w);

        WatchingDialogs watching(*m_dialogs);
        QStringList during;
        watching.onShow = [&](const QString&) {
            QStringList selected;
            for (const QListWidgetItem* item : w->CheckFileListBox->selectedItems())
                selected.append(item->text());
            const auto* progress = w->findChild<QProgressDialog*>("ImportProgress");
            QVERIFY(progress);
            QCOMPARE(progress->maximum(), 2000);
            during.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                              .arg(progress->value())
                              .arg(w->ReadLogFileBTN->text())
                              .arg(w->ReadLogFileBTN->isEnabled())
                              .arg(w->CheckFileListBox->isEnabled())
                              .arg(w->ReadingFileLBL->isHidden())
                              .arg(static_cast<CaptionDataLabel*>(w->ReadingFileLBL)->data(),
                                   selected.join(',')));
        };
        QTest::mouseClick(w->ReadLogFileBTN, Qt::LeftButton);

        // The progress over the files stands at the end of each file's parse.
        QCOMPARE(during, (QStringList{"1000|Loading     Wait!!|0|0|0|WSLOG1234_150316.wss|"
                                      "WSLOG1234_150316.wss",
                                      "2000|Loading     Wait!!|0|0|0|WSLOG5678_150317.wss|"
                                      "WSLOG5678_150317.wss"}));
        QVERIFY(!w->findChild<QProgressDialog*>("ImportProgress"));
        QCOMPARE(m_dialogs->texts(), (QStringList{"2 Records were read into Database",
                                                  "1 Records were read into Database"}));
        const QStringList rows = downloads();
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0].endsWith("|1234"));
        QVERIFY(rows[1].endsWith("|5678"));
        const QString first = rows[0].section('|', 0, 0);
        const QString second = rows[1].section('|', 0, 0);
        QCOMPARE(events(), (QStringList{first + "|12", first + "|4", second + "|18", second + "|16",
                                        second + "|17"}));
        QCOMPARE(w->DwnldRecrd, 3);
        QVERIFY(w->LogFileReadError);

        QCOMPARE(files(backupFolder()),
                 (QStringList{"WSLOG1234_150316.w~s", "WSLOG5678_150317.w~s"}));
        QCOMPARE(files(logFolder()), QStringList{"notes.txt"});
        QCOMPARE(w->CheckFileListBox->fileNames(), QStringList());
        verifyIdle(*w);
        // The stick is still there: the page stays in use.
        QCOMPARE(w->USBDrv, m_drive);
        QCOMPARE(w->PageCtrl->currentWidget(), w->LogFileListSHT);
        QVERIFY(w->PageCtrl->isTabVisible(w->PageCtrl->indexOf(w->LogFileListSHT)));
    }

    // Only the ticked files are read; the others stay as they are.
    void onlyTickedFiles()
    {
        put("WSLOG1111_150316.wss", cleanLog());
        put("WSLOG2222_150316.wss", cleanLog());
        put("WSLOG3333_150316.wss", cleanLog());
        setOptions(false, true);
        auto w = windowOnStick();
        w->CheckFileListBox->setChecked(1, true);
        w->ReadLogFileBTN->click();
        QCOMPARE(downloads().size(), 1);
        QVERIFY(downloads()[0].endsWith("|2222"));
        QCOMPARE(files(logFolder()), (QStringList{"WSLOG1111_150316.wss", "WSLOG3333_150316.wss"}));
        QCOMPARE(w->CheckFileListBox->fileNames(), files(logFolder()));
    }

    // Delete on: a clean file goes without a question; one with a corrupt record only
    // after OK to the question.
    void deleteWithCorruptRecords_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Cancel keeps the file") << int(Dialogs::Cancel) << true;
        QTest::newRow("OK deletes it") << int(Dialogs::Ok) << false;
    }

    void deleteWithCorruptRecords()
    {
        QFETCH(int, answer);
        QFETCH(bool, kept);
        put("WSLOG0042_160227.wss", corruptLog());
        put("WSLOG1234_150316.wss", cleanLog());
        setOptions(false, true);
        Info.SetVariable(ivSUPPRESSWARNINGS, true);
        auto w = windowOnStick();
        checkAll(*w);
        m_dialogs->answer(Dialogs::Ok); // the closing count of the first file
        m_dialogs->answer(Dialogs::Button(answer));
        w->ReadLogFileBTN->click();

        QCOMPARE(m_dialogs->texts(), (QStringList{"2 Records were read into Database",
                                                  "Some Records Corrupt - Continue with Delete?",
                                                  "2 Records were read into Database"}));
        const auto& question = m_dialogs->shown()[1];
        QCOMPARE(question.buttons, Dialogs::Buttons(Dialogs::Ok | Dialogs::Cancel));
        QCOMPARE(question.defaultButton, Dialogs::Cancel);
        QCOMPARE(files(logFolder()), kept ? QStringList{"WSLOG0042_160227.wss"} : QStringList());
        QCOMPARE(w->CheckFileListBox->fileNames(), files(logFolder()));
        // The good record of the damaged file is stored all the same.
        QCOMPARE(events().size(), 3);
        QVERIFY(w->LogFileReadError); // the last file read cleanly
    }

    // At the end of a run with no removable drive left, the viewer comes back and the
    // log file tab goes; with the stick still there nothing changes.
    void driveCheckAtTheEnd_data()
    {
        QTest::addColumn<bool>("stickStays");
        QTest::newRow("stick still there") << true;
        QTest::newRow("no removable drive left") << false;
    }

    void driveCheckAtTheEnd()
    {
        QFETCH(bool, stickStays);
        put("WSLOG1234_150316.wss", cleanLog());
        auto w = windowOnStick();
        if (!stickStays)
            m_drive = QStringLiteral("-");
        // A run with nothing ticked changes nothing but the controls, and asks nothing.
        w->ReadLogFileBTN->click();
        QCOMPARE(m_dialogs->shown().size(), 0);
        QCOMPARE(downloads(), QStringList());
        verifyIdle(*w);
        QCOMPARE(w->USBDrv, m_drive);
        QCOMPARE(w->PageCtrl->currentWidget(), stickStays ? w->LogFileListSHT : w->DBViewerSHT);
        QCOMPARE(w->PageCtrl->isTabVisible(w->PageCtrl->indexOf(w->LogFileListSHT)), stickStays);
    }

    // A file that cannot be loaded ends the run with an error; the files after it are
    // not touched, and the controls are given back.
    void errorEndsTheRunAndRestoresTheControls()
    {
        put("WSLOG1111_150316.wss", cleanLog());
        put("WSLOG2222_150316.wss", cleanLog());
        put("WSLOG3333_150316.wss", cleanLog());
        setOptions(true, false);
        auto w = windowOnStick();
        checkAll(*w);
        // Taken away after it was listed: it can no longer be loaded.
        QVERIFY(QFile::remove(logFolder() + "/WSLOG2222_150316.wss"));
        QVERIFY_THROWS_EXCEPTION(EFileError, w->ReadLogFileBTNClick());

        QCOMPARE(downloads().size(), 1);
        QCOMPARE(files(backupFolder()), QStringList{"WSLOG1111_150316.w~s"});
        QCOMPARE(files(logFolder()), QStringList{"WSLOG3333_150316.wss"});
        verifyIdle(*w);
        QCOMPARE(w->CheckFileListBox->fileNames(), QStringList{"WSLOG3333_150316.wss"});
    }

    // A newcomer can import the committed samples at once: four downloads of three
    // units, one damaged record reported. (tst_samples checks them against their
    // generator and its reference lists.)
    void samplesImport()
    {
        const QString samples = QStringLiteral(GUSTREL_TEST_DATA "/../../samples/WIND_SPD");
        const QStringList names = files(samples);
        QCOMPARE(names.size(), 4);
        for (const QString& name : names)
            QVERIFY(QFile::copy(samples + '/' + name, logFolder() + '/' + name));

        auto w = windowOnStick();
        w->CheckAllFiles->trigger();
        m_dialogs->clear();
        w->ReadLogFileBTN->click();
        const QStringList rows = downloads();
        QCOMPARE(rows.size(), 4);
        const QStringList serials{"1234", "2087", "2087", "3105"};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(rows[i].endsWith('|' + serials[i]), qPrintable(rows[i]));
        const QStringList texts = m_dialogs->texts();
        QCOMPARE(texts.size(), 5);
        QVERIFY(texts[3].startsWith("Found Termination in Record "));
        QVERIFY(texts[3].endsWith(" But record discarded"));
        QVERIFY(!w->LogFileReadError);
        QVERIFY(events().size() > 1000);
    }

    // Without a database found at start the run is refused with a clear message, and
    // neither the files nor the database are touched.
    void refusedWhenTheDatabaseSearchFailed()
    {
        put("WSLOG1234_150316.wss", cleanLog());
        setOptions(true, false);
        Info.SetVariable(ivDATABASENAME, QStringLiteral("no-such-database.sqlite"));
        auto w = windowOnStick();
        QVERIFY(!w->CreationCompleted);
        checkAll(*w);
        w->ReadLogFileBTN->click();

        QCOMPARE(m_dialogs->shown().size(), 1);
        QCOMPARE(m_dialogs->shown()[0].kind, Dialogs::Kind::Error);
        QVERIFY(m_dialogs->shown()[0].text.contains("No database file was found"));
        QCOMPARE(files(logFolder()), QStringList{"WSLOG1234_150316.wss"});
        QCOMPARE(downloads(), QStringList());
        QCOMPARE(w->ReadLogFileBTN->text(), QStringLiteral("R&ead Log File"));
        QVERIFY(w->CheckFileListBox->isChecked(0));
    }
};

QTEST_MAIN(TstImportWindow)
#include "tst_importwindow.moc"
