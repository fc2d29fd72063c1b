/*
 * Tests the main window's control texts, its layout, the log-file tab's state at start-up, the
 * database search run while the window is built, and what happens on show and close. Each test
 * creates a TestEnvironment and a ScriptedDialogs before the TMainFrm, so settings and message
 * boxes are scripted rather than real. init makes the drive lookup answer "-" and fixes the clock;
 * cleanup hands both hooks empty functions again. placeDatabase must run before the window is
 * built when a test needs construction to finish.
 */
#include "BuildInfo.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "app/TMainFrm.h"
#include "app/TfShutDown.h"
#include "platform/Clock.h"
#include "platform/RemovableDrives.h"
#include "settings/CrnConstTypes.h"
#include "settings/DateTimeText.h"
#include "settings/tInfo.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// A fixed moment returned by the clock hook, so the stored version-check text can be compared
// exactly with DateTimeToStr of the same value.
const QDateTime kNow(QDate(2026, 5, 14), QTime(9, 30, 12));

// Creates an empty file, making any missing parent folders first; the database search only needs
// the file to exist.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

// Counts how often a widget was shown and hidden.
class ShowCounter : public QObject
{
public:
    int shows = 0;
    int hides = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++shows;
        else if (e->type() == QEvent::Hide)
            ++hides;
        // Returning false lets every event reach the watched widget, so counting does not change
        // how the notice behaves.
        return false;
    }
};

} // namespace

class TstMainWindow : public QObject
{
    Q_OBJECT

private:
    // A database file in the stored folder, so that creation runs to its end.
    static void placeDatabase(const TestEnvironment& env)
    {
        // Stores the test root as the database folder, in native separators, so the first place
        // the search looks is the test root.
        Info.SetVariable(ivDATABASEPATH, QDir::toNativeSeparators(env.root()));
        // An empty file with the configured database name is enough for the search to stop at the
        // stored folder.
        touch(env.root() + "/" + Info.ReturnVariable(ivDATABASENAME).toString());
    }

private slots:
    void init()
    {
        // Every test starts with no removable drive; tests that want a stick install their own
        // source after this.
        setDiskDrivesSource([] { return QStringLiteral("-"); });
        Clock::setSource([] { return kNow; });
    }
    void cleanup()
    {
        setDiskDrivesSource({});
        Clock::setSource({});
    }

    // Each row gives an object name, the property to read and the text it must hold.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("value");
        QTest::newRow("window") << "TMainFrm" << QByteArray("windowTitle")
                                << "Zizidedud Eder Ezezir";
        QTest::newRow("menu") << "DataBase1" << QByteArray("title") << "DataBase";
        QTest::newRow("clear") << "ClearOldRecords" << QByteArray("text") << "Clear Old Records";
        QTest::newRow("load") << "LoadDatabaseFile1" << QByteArray("text") << "&Load Database File";
        QTest::newRow("download group") << "DownloadGB" << QByteArray("title") << " Data Logger ";
        QTest::newRow("unit description")
            << "DownloadLBL" << QByteArray("text") << "Unit Description : Data";
        QTest::newRow("print") << "PrintBtn" << QByteArray("text") << "&Print";
        QTest::newRow("log file group") << "LogFileGB" << QByteArray("title") << "Log File";
        QTest::newRow("reading file")
            << "ReadingFileLBL" << QByteArray("text") << "Reading File : ---";
        QTest::newRow("read") << "ReadLogFileBTN" << QByteArray("text") << "R&ead Log File";
        QTest::newRow("delete") << "DeleteOnReadCB" << QByteArray("text")
                                << "Delete DataFile on Read";
        QTest::newRow("backup") << "BackupOnReadCB" << QByteArray("text")
                                << "Backup DataFile on Read";
        QTest::newRow("title 3") << "Title3" << QByteArray("text") << "Data Viewing Package";
        QTest::newRow("check version")
            << "CheckVersion" << QByteArray("text") << "Check for Updates";
        QTest::newRow("debug update") << "DebugUpdate1" << QByteArray("text") << "Debug Update";
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, property);
        QFETCH(QString, value);
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TMainFrm w;
        // findChild only searches descendants, so the window itself is matched by its own
        // objectName first.
        QObject* control = w.objectName() == name ? &w : w.findChild<QObject*>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->property(property).toString(), value);
    }

    void layout()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        TMainFrm w;
        QCOMPARE(w.PrintBtn->pos(), QPoint(111, 52));
        QCOMPARE(w.PrintBtn->parentWidget(), w.DownloadGB);
        // The download and log-file groups occupy the same rectangle;
        // pageChangeSwitchesTheTopGroups shows that at most one of them is visible at a time.
        QCOMPARE(w.DownloadGB->geometry(), w.LogFileGB->geometry());
        QCOMPARE(w.menuBar()->objectName(), QStringLiteral("MainMenu"));
        QVERIFY(w.findChild<QLabel*>("LogoImage")->pixmap().width() > 0);
        QCOMPARE(w.LogoImage->parentWidget(), w.LogoPanel);
        QCOMPARE(w.Title2->alignment() & Qt::AlignRight, Qt::AlignRight);
        QCOMPARE(w.width(), 681);

        const QStringList pages{"DBViewerSHT", "LogFileListSHT", "UnitRegisterSHT"};
        const QStringList tabs{"Database Viewer", "Log File List", "Unit Register"};
        QCOMPARE(w.PageCtrl->count(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.PageCtrl->widget(i)->objectName(), pages[i]);
            QCOMPARE(w.PageCtrl->tabText(i), tabs[i]);
            QVERIFY(w.PageCtrl->widget(i)->layout());
        }

        // Minimum widths of the five status panels, in order; only panels 2 and 4, which formShow
        // fills with version texts, are centred.
        const int widths[5] = {155, 150, 65, 170, 40};
        for (int i = 0; i < 5; ++i) {
            auto* panel =
                w.StatusBar->findChild<QLabel*>(QStringLiteral("StatusBarPanel%1").arg(i));
            QVERIFY(panel);
            QCOMPARE(panel->minimumWidth(), widths[i]);
            // Both sides are booleans, so every other panel must have an alignment different from
            // AlignCenter.
            QCOMPARE(panel->alignment() == Qt::AlignCenter, i == 2 || i == 4);
        }
        QCOMPARE(w.StatusBar->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void logFileTabFollowsTheDrive_data()
    {
        QTest::addColumn<QString>("drive");
        QTest::addColumn<bool>("tabVisible");
        QTest::addColumn<QString>("usbDrv");
        QTest::newRow("no removable drive") << "-" << false << "-";
        // With a stick present at start-up the tab is shown, but USBDrv stays empty because the
        // drive is not looked up until the page is opened.
        QTest::newRow("a stick present") << "/media/op/STICK" << true << "";
    }

    void logFileTabFollowsTheDrive()
    {
        QFETCH(QString, drive);
        QFETCH(bool, tabVisible);
        QFETCH(QString, usbDrv);
        TestEnvironment env;
        ScriptedDialogs dialogs;
        setDiskDrivesSource([drive] { return drive; });
        TMainFrm w;
        QCOMPARE(w.PageCtrl->isTabVisible(w.PageCtrl->indexOf(w.LogFileListSHT)), tabVisible);
        QCOMPARE(w.USBDrv, usbDrv);
        QCOMPARE(w.USBAttached, false);
        QVERIFY(!w.DownloadGB->isHidden());
        QVERIFY(w.LogFileGB->isHidden());
        // Constructing the window creates the backup folder under the documents copy folder, even
        // when no stick is present.
        QVERIFY(QFileInfo(env.documentsDir() + "/Gustrel/__backup").isDir());
    }

    // Each row says where the database file is placed, how the confirmation dialog is answered,
    // and whether construction must complete.
    void creationAfterTheSearch_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("completed");
        QTest::newRow("stored folder") << "stored" << int(Dialogs::Ok) << true;
        QTest::newRow("documents, Cancel") << "documents" << int(Dialogs::Cancel) << true;
        QTest::newRow("executable folder, OK") << "executable" << int(Dialogs::Ok) << true;
        QTest::newRow("nowhere") << "nowhere" << int(Dialogs::Ok) << false;
    }

    void creationAfterTheSearch()
    {
        QFETCH(QString, where);
        QFETCH(int, answer);
        QFETCH(bool, completed);
        TestEnvironment env;
        ScriptedDialogs dialogs;
        // A name of its own, since the executable's folder is shared with other tests.
        const QString name =
            QStringLiteral("tst_mainwindow_%1.sqlite").arg(QCoreApplication::applicationPid());
        Info.SetVariable(ivDATABASENAME, name);
        Info.SetVariable(ivDATABASEPATH, QDir::toNativeSeparators(env.root()));
        // AppPath ends with a separator, so a file name can be appended to it directly.
        const QString appPath =
            QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
        QString file;
        if (where == "stored")
            file = env.root() + "/" + name;
        else if (where == "documents")
            file = env.documentsDir() + "/Gustrel/" + name;
        else if (where == "executable")
            file = appPath + name;
        // The "nowhere" row places no file, so the search fails everywhere.
        if (!file.isEmpty())
            touch(file);
        // The guard deletes the file even when a QCOMPARE returns early, which matters because the
        // executable's folder outlives the test.
        const auto removeFile = qScopeGuard([&] {
            if (!file.isEmpty())
                QFile::remove(file);
        });
        // This answer goes to the confirmation shown when the file is found outside the stored
        // folder; in the "documents" row, Cancel still lets creation finish.
        dialogs.answer(Dialogs::Button(answer));

        TMainFrm w;
        QCOMPARE(w.AppPath, appPath);
        QCOMPARE(w.CreationCompleted, completed);
        const QString versionCheck = Info.ReturnVariable(ivLASTVERSIONCHECK).toString();
        if (completed) {
            // A completed construction with no stored value writes the clock's current time as the
            // last version check.
            QCOMPARE(versionCheck, DateTimeToStr(kNow));
            QCOMPARE(w.PageCtrl->currentWidget(), w.DBViewerSHT);
            QVERIFY(w.Ms1.isEmpty());
            QVERIFY(!w.DebugLog);
        } else {
            QVERIFY(versionCheck.isEmpty());
            // The single message names the last place searched, the executable folder.
            QCOMPARE(dialogs.texts(),
                     QStringList{"Database Filename doesn't exist :- " + appPath + name});
            // What needs the skipped steps refuses instead of going on.
            dialogs.clear();
            // Reading a log file after a failed construction yields one error dialog rather than
            // carrying on.
            w.ReadLogFileBTN->click();
            QCOMPARE(dialogs.shown().size(), 1);
            QCOMPARE(dialogs.shown().first().kind, Dialogs::Kind::Error);
        }
        // A file found in documents or beside the executable prompts a confirmation first; with OK
        // in the "executable" row, the stored path becomes AppPath, and in the "documents" row it
        // does not.
        if (where == "documents" || where == "executable") {
            QCOMPARE(dialogs.shown().first().kind, Dialogs::Kind::Confirmation);
            QCOMPARE(Info.ReturnVariable(ivDATABASEPATH).toString() == appPath,
                     where == "executable");
        }
    }

    void storedVersionCheckIsLeftAlone()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        placeDatabase(env);
        // A value that is already stored must survive construction; only an empty value is
        // replaced by the current time.
        Info.SetVariable(ivLASTVERSIONCHECK, QStringLiteral("01/01/2020 10:00:00"));
        TMainFrm w;
        QVERIFY(w.CreationCompleted);
        QCOMPARE(Info.ReturnVariable(ivLASTVERSIONCHECK).toString(),
                 QStringLiteral("01/01/2020 10:00:00"));
    }

    void formShow()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        placeDatabase(env);
        TMainFrm w;
        // Before the window is shown Title2 holds its initial text; showing the window replaces
        // it.
        QCOMPARE(w.Title2->text(), QStringLiteral("Gustrel"));
        w.PageCtrl->setCurrentWidget(w.UnitRegisterSHT);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Showing the window also returns the tabs to the viewer page and fills the version panels
        // from the build information.
        QCOMPARE(w.Title2->text(), QStringLiteral("Zuvuzedud Edurav"));
        QCOMPARE(w.StatusBarPanel[2]->text(), "V" + QString::fromUtf8(buildinfo::Version));
        QCOMPARE(w.StatusBarPanel[4]->text(), "Ver: " + QString::fromUtf8(buildinfo::ReleaseDate));
        QCOMPARE(w.PageCtrl->currentWidget(), w.DBViewerSHT);
        const QRect area = w.screen()->availableGeometry();
        // The frame is sized to the screen's available height minus 5 pixels, and equal minimum
        // and maximum sizes keep the window from being resized.
        QCOMPARE(w.frameGeometry().height(), area.height() - 5);
        QCOMPARE(w.width(), 681);
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // Both outcomes are accepted: the warning appears exactly when the database connection
        // fails.
        const bool warned = dialogs.texts().contains("Connection to DataBase Failed");
        QCOMPARE(warned, !w.DataBaseConnected());
        if (warned)
            QCOMPARE(dialogs.shown().last().kind, Dialogs::Kind::Warning);
    }

    void pageChangeSwitchesTheTopGroups()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        // A stick is reported so that the log-file tab can be selected at all.
        setDiskDrivesSource([] { return QStringLiteral("/media/op/STICK"); });
        placeDatabase(env);
        TMainFrm w;
        w.PageCtrl->setCurrentWidget(w.LogFileListSHT);
        QVERIFY(!w.LogFileGB->isHidden());
        QVERIFY(w.DownloadGB->isHidden());
        // On the unit register page neither top group is shown.
        w.PageCtrl->setCurrentWidget(w.UnitRegisterSHT);
        QVERIFY(w.LogFileGB->isHidden());
        QVERIFY(w.DownloadGB->isHidden());
        w.PageCtrl->setCurrentWidget(w.DBViewerSHT);
        QVERIFY(w.LogFileGB->isHidden());
        QVERIFY(!w.DownloadGB->isHidden());
    }

    void formCloseShowsTheNotice()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        placeDatabase(env);
        TMainFrm w;
        TfShutDown notice(&w);
        w.setShutDownNotice(&notice);
        auto* text = notice.findChild<QLabel*>("ShutDownLBL");
        QCOMPARE(text->text(), QStringLiteral("Shutting down......"));
        QVERIFY(text->font().bold());
        QVERIFY(notice.windowFlags() & Qt::Tool);
        QVERIFY(!(notice.windowFlags() & Qt::WindowCloseButtonHint));

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The filter is installed only after the window is exposed, so the counts cover the close
        // alone.
        ShowCounter counter;
        notice.installEventFilter(&counter);
        QVERIFY(w.close());
        // The notice is shown once and hidden once during closing, and is gone by the time close
        // returns true.
        QCOMPARE(counter.shows, 1);
        QCOMPARE(counter.hides, 1);
        QVERIFY(!notice.isVisible());
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
