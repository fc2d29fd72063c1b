#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "app/TMainFrm.h"
#include "drive/TCheckFileListBox.h"
#include "drive/TDirectoryListBox.h"
#include "drive/TDriveComboBox.h"
#include "platform/RemovableDrives.h"
#include "platform/UsbWatcher.h"
#include "settings/tInfo.h"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

// The drive handlers and the log file page, driven by arrivals and removals injected
// through the watcher. A temporary folder stands for the stick (the drive lookup hands
// it out as the removable drive's mount folder) and the test profile gives the
// documents folder.
namespace {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

class TstLogFilePage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QTemporaryDir> m_stick;
    // What the drive lookup answers: the stick, once it is "mounted", or "-".
    QString m_drive;

    QString stick() const { return m_stick->path(); }
    QString documents() const { return m_env->documentsDir(); }
    void plugStick() { m_drive = stick(); }
    void pullStick() { m_drive = QStringLiteral("-"); }

    static bool tabVisible(const TMainFrm& w)
    {
        return w.PageCtrl->isTabVisible(w.PageCtrl->indexOf(w.LogFileListSHT));
    }
    static void arrival(TMainFrm& w) { w.FUsb->DeviceChange(TUsbClass::Change::Arrival); }
    static void removal(TMainFrm& w) { w.FUsb->DeviceChange(TUsbClass::Change::Removal); }
    // The user opens the page through its tab.
    static void openPage(TMainFrm& w) { w.PageCtrl->setCurrentWidget(w.LogFileListSHT); }
    static void leavePage(TMainFrm& w) { w.PageCtrl->setCurrentWidget(w.DBViewerSHT); }

    // A window as after start-up: the watcher made, the viewer page active.
    std::unique_ptr<TMainFrm> window()
    {
        auto w = std::make_unique<TMainFrm>();
        w->CreateDriveWatcher();
        w->SetActivePage(w->DBViewerSHT);
        return w;
    }

    static void verifyViewerInUse(const TMainFrm& w)
    {
        QCOMPARE(w.PageCtrl->currentWidget(), w.DBViewerSHT);
        QVERIFY(w.LogFileGB->isHidden());
        QVERIFY(!w.DownloadGB->isHidden());
    }

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_stick = std::make_unique<QTemporaryDir>();
        QVERIFY(m_stick->isValid());
        pullStick();
        setDiskDrivesSource([this] { return m_drive; });
    }

    void cleanup()
    {
        setDiskDrivesSource({});
        m_stick.reset();
        m_dialogs.reset();
        m_env.reset();
    }

    // Plugging the stick in while the program runs: the tab appears, the page is not
    // opened, and the page shows the stick's log folder, or its root without one.
    void arrivalOfTheStick_data()
    {
        QTest::addColumn<bool>("logFolder");
        QTest::newRow("stick with WIND_SPD") << true;
        QTest::newRow("stick without WIND_SPD") << false;
    }

    void arrivalOfTheStick()
    {
        QFETCH(bool, logFolder);
        if (logFolder)
            QVERIFY(QDir(stick()).mkdir("WIND_SPD"));
        const QString expected = logFolder ? stick() + "/WIND_SPD" : stick();
        auto w = window();
        QVERIFY(!tabVisible(*w));
        QCOMPARE(w->USBDrv, QStringLiteral("-"));

        plugStick();
        QSignalSpy pageChanges(w->PageCtrl, &QTabWidget::currentChanged);
        arrival(*w);
        QVERIFY(tabVisible(*w));
        QVERIFY(w->USBAttached);
        QCOMPARE(w->USBDrv, stick());
        QCOMPARE(w->DriveComboBox->drive(), stick());
        QCOMPARE(w->DirectoryListBox->directory(), expected);
        QCOMPARE(w->CheckFileListBox->directory(), expected);
        verifyViewerInUse(*w);
        QCOMPARE(pageChanges.count(), 0);

        openPage(*w);
        QCOMPARE(w->DirectoryListBox->directory(), expected);
        QVERIFY(!w->LogFileGB->isHidden());
        QVERIFY(w->DownloadGB->isHidden());
    }

    // The arrival is announced before the stick is mounted: nothing is found then, and
    // the drive is looked up again when the page is opened.
    void arrivalBeforeTheDriveExists()
    {
        QVERIFY(QDir(stick()).mkdir("WIND_SPD"));
        touch(stick() + "/WIND_SPD/WSLOG1234.wss");
        auto w = window();
        arrival(*w);
        QVERIFY(tabVisible(*w));
        QVERIFY(w->USBAttached);
        QCOMPARE(w->USBDrv, QStringLiteral("-"));
        QCOMPARE(w->DriveComboBox->drive(), QStringLiteral("/"));

        plugStick();
        openPage(*w);
        QCOMPARE(w->USBDrv, stick());
        QCOMPARE(w->DriveComboBox->drive(), stick());
        QCOMPARE(w->DirectoryListBox->directory(), stick() + "/WIND_SPD");
        QCOMPARE(w->CheckFileListBox->fileNames(), QStringList{"WSLOG1234.wss"});
    }

    // Any device pulled out, even while the stick stays, hides the tab and brings the
    // viewer back without running the page change; any device plugged in shows it again.
    void removalOfAnotherDeviceWhileTheStickStays_data()
    {
        QTest::addColumn<bool>("copyFolder");
        QTest::newRow("documents copy folder present") << true;
        QTest::newRow("documents copy folder missing") << false;
    }

    void removalOfAnotherDeviceWhileTheStickStays()
    {
        QFETCH(bool, copyFolder);
        if (copyFolder)
            QVERIFY(QDir(documents()).mkpath("Gustrel/WIND_SPD"));
        plugStick();
        auto w = window();
        arrival(*w);
        openPage(*w);
        QCOMPARE(w->PageCtrl->currentWidget(), w->LogFileListSHT);

        QSignalSpy pageChanges(w->PageCtrl, &QTabWidget::currentChanged);
        removal(*w);
        QVERIFY(!tabVisible(*w));
        QVERIFY(!w->USBAttached);
        QCOMPARE(w->USBDrv, QStringLiteral("-"));
        verifyViewerInUse(*w);
        QCOMPARE(pageChanges.count(), 0);
        QCOMPARE(w->DriveComboBox->drive(), QStringLiteral("/"));
        QCOMPARE(w->DirectoryListBox->directory(),
                 documents() + (copyFolder ? "/Gustrel/WIND_SPD" : "/Gustrel"));

        arrival(*w);
        QVERIFY(tabVisible(*w));
        QCOMPARE(w->USBDrv, stick());
        verifyViewerInUse(*w);
    }

    // Started with the stick in: the tab is there, the drive not yet looked up; opening
    // the page looks it up.
    void startWithTheStickPresent()
    {
        plugStick();
        auto w = window();
        QVERIFY(tabVisible(*w));
        QVERIFY(!w->USBAttached);
        QVERIFY(w->USBDrv.isEmpty());
        openPage(*w);
        QCOMPARE(w->USBDrv, stick());
        QCOMPARE(w->DirectoryListBox->directory(), stick());
    }

    // Opened after an arrival, with the stick gone again: the chooser keeps its drive.
    void pageOpenedWhenTheDriveHasGone()
    {
        QVERIFY(QDir(stick()).mkdir("WIND_SPD"));
        plugStick();
        auto w = window();
        arrival(*w);
        pullStick();
        openPage(*w);
        QCOMPARE(w->USBDrv, QStringLiteral("-"));
        QCOMPARE(w->DriveComboBox->drive(), stick());
        QCOMPARE(w->DirectoryListBox->directory(), stick() + "/WIND_SPD");
    }

    // Made visible by "Load File from Directory" with no stick known: coming back to the
    // page shows the documents copy folder again.
    void documentsFolderWithoutAStick_data()
    {
        QTest::addColumn<bool>("copyFolder");
        QTest::newRow("copy folder present") << true;
        QTest::newRow("copy folder missing") << false;
    }

    void documentsFolderWithoutAStick()
    {
        QFETCH(bool, copyFolder);
        if (copyFolder)
            QVERIFY(QDir(documents()).mkpath("Gustrel/WIND_SPD"));
        const QString expected = documents() + (copyFolder ? "/Gustrel/WIND_SPD" : "/Gustrel");
        auto w = window();
        w->LoadFilefromDirectory1Click();
        QVERIFY(tabVisible(*w));
        QCOMPARE(w->PageCtrl->currentWidget(), w->LogFileListSHT);
        QVERIFY(!w->LogFileGB->isHidden());
        QCOMPARE(w->DirectoryListBox->directory(), expected);

        // A stick placed meanwhile is not looked for: no device was announced.
        plugStick();
        leavePage(*w);
        openPage(*w);
        QCOMPARE(w->USBDrv, QStringLiteral("-"));
        QCOMPARE(w->DriveComboBox->drive(), QStringLiteral("/"));
        QCOMPARE(w->DirectoryListBox->directory(), expected);
    }

    // The options' boxes come from the settings when the page is opened through its tab,
    // and only then.
    void optionBoxesFromTheSettings_data()
    {
        QTest::addColumn<bool>("backup");
        QTest::addColumn<bool>("remove");
        QTest::newRow("both off") << false << false;
        QTest::newRow("backup on") << true << false;
        QTest::newRow("delete on") << false << true;
        QTest::newRow("both on, as stored elsewhere") << true << true;
    }

    void optionBoxesFromTheSettings()
    {
        QFETCH(bool, backup);
        QFETCH(bool, remove);
        plugStick();
        auto w = window();
        Info.SetVariable(ivBACKUPONREADLOGFILE, backup);
        Info.SetVariable(ivDELETEONREADLOGFILE, remove);
        w->LoadFilefromDirectory1Click();
        QVERIFY(!w->BackupOnReadCB->isChecked());
        QVERIFY(!w->DeleteOnReadCB->isChecked());
        leavePage(*w);
        openPage(*w);
        QCOMPARE(w->BackupOnReadCB->isChecked(), backup);
        QCOMPARE(w->DeleteOnReadCB->isChecked(), remove);
        // Opening the page changes no setting.
        QCOMPARE(Info.ReturnVariable(ivBACKUPONREADLOGFILE).toBool(), backup);
        QCOMPARE(Info.ReturnVariable(ivDELETEONREADLOGFILE).toBool(), remove);
    }

    // Before the page is opened through its tab the list shows every file; after, only
    // the names ending in "wss", whatever their case.
    void fileMask()
    {
        QVERIFY(QDir(documents()).mkpath("Gustrel/WIND_SPD"));
        const QString folder = documents() + "/Gustrel/WIND_SPD";
        for (const char* name :
             {"data.wss", "datawss", "data.ws", "DATA2.WSS", "notes.txt", "WSLOG1234.w~s"})
            touch(folder + '/' + name);
        QVERIFY(QDir(folder).mkdir("sub.wss"));
        auto w = window();
        w->LoadFilefromDirectory1Click();
        QCOMPARE(w->CheckFileListBox->count(), 6);
        leavePage(*w);
        openPage(*w);
        QCOMPARE(w->CheckFileListBox->mask(), QStringLiteral("*wss;"));
        QCOMPARE(w->CheckFileListBox->fileNames(),
                 (QStringList{"data.wss", "DATA2.WSS", "datawss"}));
    }

    // Choosing a drive shows its folders and files; choosing a folder lists its files.
    void controlsAreLinked()
    {
        QVERIFY(QDir(stick()).mkpath("WIND_SPD"));
        QVERIFY(QDir(stick()).mkpath("OLD"));
        touch(stick() + "/top.wss");
        touch(stick() + "/WIND_SPD/a.wss");
        touch(stick() + "/WIND_SPD/b.wss");
        touch(stick() + "/OLD/c.wss");
        plugStick();
        auto w = window();
        arrival(*w);
        openPage(*w);
        QCOMPARE(w->CheckFileListBox->fileNames(), (QStringList{"a.wss", "b.wss"}));
        QCOMPARE(w->CheckFileListBox->filePath(1), stick() + "/WIND_SPD/b.wss");

        // The user picks a folder in the tree.
        auto* model = qobject_cast<QFileSystemModel*>(w->DirectoryListBox->model());
        QVERIFY(model);
        w->DirectoryListBox->setCurrentIndex(model->index(stick() + "/OLD"));
        QCOMPARE(w->DirectoryListBox->directory(), stick() + "/OLD");
        QCOMPARE(w->CheckFileListBox->fileNames(), QStringList{"c.wss"});

        // The user picks the system drive, then the stick again.
        w->DriveComboBox->setCurrentIndex(w->DriveComboBox->findData(QStringLiteral("/")));
        QCOMPARE(w->DirectoryListBox->directory(), QStringLiteral("/"));
        w->DriveComboBox->setCurrentIndex(w->DriveComboBox->findData(stick()));
        QCOMPARE(w->DirectoryListBox->directory(), stick());
        QCOMPARE(w->CheckFileListBox->fileNames(), QStringList{"top.wss"});
    }

    // The chooser offers the system drive and the removable drives found when it opens.
    void driveList()
    {
        auto w = window();
        QCOMPARE(w->DriveComboBox->count(), 1);
        plugStick();
        w->DriveComboBox->refreshDrives();
        QCOMPARE(w->DriveComboBox->count(), 2);
        QCOMPARE(w->DriveComboBox->itemData(1).toString(), stick());
        QCOMPARE(w->DriveComboBox->drive(), QStringLiteral("/"));
    }

    void severalEntriesCanBeHighlighted()
    {
        auto w = window();
        QCOMPARE(w->CheckFileListBox->selectionMode(), QAbstractItemView::ExtendedSelection);
    }
};

QTEST_MAIN(TstLogFilePage)
#include "tst_logfilepage.moc"
