/*
 * Drives the main window's update actions against a local server and checks the status bar, the
 * stored last-check time, dialogs and saved files. init() fixes the clock and replaces the drive
 * source for each test, and cleanup() resets the drive source. prepareProfile() must run before
 * the window is built, because window creation reads the update address and database settings. A
 * run counts as ended when TWebUpdate emits OnThreadUpdateDone, and only a successful run moves
 * the stored check time from kLastCheck to kNow.
 */
#include "LocalHttpServer.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "app/TMainFrm.h"
#include "platform/Clock.h"
#include "platform/RemovableDrives.h"
#include "settings/DateTimeText.h"
#include "settings/tInfo.h"
#include "update/TWebUpdate.h"
#include "update/TfSplashScreen.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Later than kLastCheck, so a successful run visibly changes the stored check time.
const QDateTime kNow(QDate(2026, 6, 2), QTime(14, 0, 5));
const QDateTime kLastCheck(QDate(2026, 5, 20), QTime(9, 0));
const QByteArray kPayload = QByteArray("new Gustrel ").repeated(3000);

// A database file where the settings point, so that main window creation runs to its
// end (the update settings are its last steps); the update address is the test's.
void prepareProfile(const TestEnvironment& env, const QUrl& updateAddress)
{
    Info.SetVariable(ivDATABASEPATH, QDir::toNativeSeparators(env.root()));
    QFile db(env.root() + QLatin1Char('/') + Info.ReturnVariable(ivDATABASENAME).toString());
    // An empty file is enough: it only needs to exist where the settings point.
    db.open(QIODevice::WriteOnly);
    Info.SetVariable(ivLASTVERSIONCHECK, DateTimeToStr(kLastCheck));
    env.storeValue(QStringLiteral("Update Address"), updateAddress.toString());
}

// Clicks "Check for Updates" and waits for the run to end.
bool checkAndWait(TMainFrm& w)
{
    // The spy is connected before the trigger so that a completion emitted during trigger() is
    // still caught; if it is already recorded, no wait happens.
    QSignalSpy done(w.WebUpdate1, &TWebUpdate::OnThreadUpdateDone);
    w.CheckVersion->trigger();
    return !done.isEmpty() || done.wait(20000);
}

} // namespace

class TstMainWindowUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        setDiskDrivesSource([] { return QStringLiteral("-"); });
        Clock::setSource([] { return kNow; });
    }
    void cleanup() { setDiskDrivesSource({}); }

    void componentGetsTheConfiguredAddress()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        prepareProfile(env, QUrl(QStringLiteral("https://mirror.example/Gustrel.INF")));
        TMainFrm w;
        QVERIFY(w.CreationCompleted);
        QCOMPARE(w.WebUpdate1->URL(), QUrl(QStringLiteral("https://mirror.example/Gustrel.INF")));
    }

    void debugUpdateSwitchesTheLog()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        prepareProfile(env, QUrl());
        TMainFrm w;
        QVERIFY(!w.DebugLog);
        QVERIFY(!w.DebugUpdate1->isChecked());
        // With logging off, the default log name is WUPDATE.LOG.
        QCOMPARE(w.WebUpdate1->LogFileName(), QStringLiteral("WUPDATE.LOG"));
        QVERIFY(!w.WebUpdate1->Logging());

        w.DebugUpdate1->trigger();
        QVERIFY(w.DebugLog);
        QVERIFY(w.DebugUpdate1->isChecked());
        QCOMPARE(w.WebUpdate1->LogFileName(), QStringLiteral("Gustrel.Log"));
        QVERIFY(w.WebUpdate1->Logging());

        w.DebugUpdate1->trigger();
        QVERIFY(!w.DebugLog);
        QVERIFY(!w.DebugUpdate1->isChecked());
        // Switching debug logging off again keeps the Gustrel.Log name and only turns logging off.
        QCOMPARE(w.WebUpdate1->LogFileName(), QStringLiteral("Gustrel.Log"));
        QVERIFY(!w.WebUpdate1->Logging());
    }

    void manualCheckWithNothingNewer()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        LocalHttpServer server;
        prepareProfile(env, server.announce(QStringLiteral("1.0.0.0"), kPayload));
        TMainFrm w;
        QSignalSpy done(w.WebUpdate1, &TWebUpdate::OnThreadUpdateDone);
        w.CheckVersion->trigger();
        // The status text is set by the trigger itself, before the run ends, and cleared when it
        // ends.
        QCOMPARE(w.StatusBarPanel[1]->text(), QStringLiteral("Checking for Updates"));
        QVERIFY(done.wait(20000));
        QCOMPARE(w.StatusBarPanel[1]->text(), QString());
        // A completed check with nothing newer still counts as a check: the stored time becomes
        // the fixed clock's kNow.
        QCOMPARE(Info.ReturnVariable(ivLASTVERSIONCHECK).toString(), DateTimeToStr(kNow));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void manualCheckSavesANewerPackage()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        LocalHttpServer server;
        prepareProfile(env, server.announce(QStringLiteral("99.0"), kPayload));
        TMainFrm w;
        QVERIFY(checkAndWait(w));
        const QString saved =
            QDir::toNativeSeparators(env.documentsDir() + QStringLiteral("/Gustrel/updates/p.tgz"));
        QVERIFY(QFile::exists(saved));
        // Saving the package shows exactly one information dialog, and its text holds the saved
        // path.
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().kind, Dialogs::Kind::Information);
        QVERIFY2(dialogs.shown().first().text.contains(saved),
                 qPrintable(dialogs.texts().join('|')));
        QCOMPARE(w.StatusBarPanel[1]->text(), QString());
        QCOMPARE(Info.ReturnVariable(ivLASTVERSIONCHECK).toString(), DateTimeToStr(kNow));
    }

    // A run that failed is said in the status bar and does not count as a check.
    void failedRunIsReportedAndNotRecorded_data()
    {
        QTest::addColumn<QByteArray>("sha256");
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<QString>("panel");
        // Sixty-four '1' characters cannot match the payload's real hash, so the package is served
        // but refused.
        QTest::newRow("bad hash") << QByteArray(64, '1') << true
                                  << "Update Refused - Checksum Mismatch";
        // An empty hash lets announce() compute the real one; the failure here comes from the
        // unreachable address instead.
        QTest::newRow("no server") << QByteArray() << false << "No WebConnection";
    }

    void failedRunIsReportedAndNotRecorded()
    {
        QFETCH(QByteArray, sha256);
        QFETCH(bool, serverUp);
        QFETCH(QString, panel);
        TestEnvironment env;
        ScriptedDialogs dialogs;
        LocalHttpServer server;
        const QUrl address = server.announce(QStringLiteral("99.0"), kPayload, sha256);
        // The dead address keeps the description's path, so only the unreachable port differs from
        // the working row.
        prepareProfile(env, serverUp ? address : LocalHttpServer::deadUrl(address.path()));
        TMainFrm w;
        QVERIFY(checkAndWait(w));
        QCOMPARE(w.StatusBarPanel[1]->text(), panel);
        // The stored time stays kLastCheck: a failed run is not recorded.
        QCOMPARE(Info.ReturnVariable(ivLASTVERSIONCHECK).toString(), DateTimeToStr(kLastCheck));
        QVERIFY(dialogs.shown().isEmpty());
        // Hidden entries are listed as well, so no file of any kind may be left behind by a
        // refused or failed download.
        QVERIFY(QDir(env.documentsDir() + QStringLiteral("/Gustrel/updates"))
                    .entryList(QDir::Files | QDir::Hidden)
                    .isEmpty());
    }

    void noCheckWithoutADatabase()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        // Without prepareProfile there is no database, so creation stops early and
        // CreationCompleted is false.
        TMainFrm w;
        QVERIFY(!w.CreationCompleted);
        // Dialogs shown during creation are cleared, so the count below covers only the one raised
        // by the check action.
        dialogs.clear();
        QSignalSpy done(w.WebUpdate1, &TWebUpdate::OnThreadUpdateDone);
        w.CheckVersion->trigger();
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().kind, Dialogs::Kind::Error);
        // The error blocks the check: no run starts and the status bar stays empty.
        QVERIFY(!w.WebUpdate1->isUpdating());
        QCOMPARE(w.StatusBarPanel[1]->text(), QString());
    }

    // The splash's download ends: the splash closes and the window records the check.
    void completionClosesTheSplash()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        LocalHttpServer server;
        prepareProfile(env, server.announce(QStringLiteral("99.0"), kPayload));
        TMainFrm w;
        // The splash drives the window's own TWebUpdate, so completion reaches both the splash and
        // the window.
        TfSplashScreen splash(*w.WebUpdate1, &w);
        // The built-in timer is stopped so that only the three manual ticks below advance the
        // check.
        splash.findChild<QTimer*>(QStringLiteral("Timer"))->stop();
        w.setSplashScreen(&splash);
        splash.show();
        QSignalSpy done(w.WebUpdate1, &TWebUpdate::OnThreadUpdateDone);
        for (int tick = 1; tick <= 3; ++tick)
            splash.TimerTimer();
        // Three ticks take a newer announcement to the waiting-for-download state.
        QCOMPARE(splash.check().UpdateCheckState(), usWaitDownloadUpdate);
        QVERIFY(done.wait(20000));
        QVERIFY(!splash.isVisible());
        QCOMPARE(Info.ReturnVariable(ivLASTVERSIONCHECK).toString(), DateTimeToStr(kNow));
        QCOMPARE(dialogs.shown().size(), 1); // where the package was saved
    }
};

QTEST_MAIN(TstMainWindowUpdate)
#include "tst_mainwindowupdate.moc"
