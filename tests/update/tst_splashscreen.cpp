/*
 * Tests TfSplashScreen: its labels, image and timer, the closing countdown, and how it shows
 * update check results. Each test stops the splash's child QTimer named "Timer" and calls
 * TimerTimer() by hand, so the tick sequence is exact. Labels are found by object name. The
 * splash's check() exposes the UpdateCheck state and countdown. Clock::setSource fixes the current
 * time, which decides whether a stored check counts as recent.
 */
#include "BuildInfo.h"
#include "LocalHttpServer.h"
#include "TestEnvironment.h"
#include "platform/Clock.h"
#include "update/TWebUpdate.h"
#include "update/TfSplashScreen.h"
#include "update/VersionCheckDate.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {
const QDateTime kNow(QDate(2026, 9, 1), QTime(8, 0));
}

class TstSplashScreen : public QObject
{
    Q_OBJECT

private:
    static QString text(const TfSplashScreen& s, const char* name)
    {
        const auto* l = s.findChild<QLabel*>(QString::fromLatin1(name));
        // A missing label returns a marker text naming it, so the comparison fails with that name
        // instead of dereferencing null.
        return l ? l->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
    }
    // The test ticks by hand; the splash's own timer must not add ticks.
    static QTimer* stopTimer(TfSplashScreen& s)
    {
        auto* t = s.findChild<QTimer*>(QStringLiteral("Timer"));
        if (t)
            t->stop();
        return t;
    }

private slots:
    void showsNameVersionAndDate()
    {
        TestEnvironment env;
        TWebUpdate web;
        TfSplashScreen splash(web);
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(text(splash, "Line1Lbl"), QStringLiteral("ZuvuZedud Edurav"));
        QCOMPARE(text(splash, "Line2Lbl"), QStringLiteral("Data"));
        QCOMPARE(text(splash, "Line3Lbl"), QStringLiteral("Viewing"));
        QCOMPARE(text(splash, "Line4Lbl"), QStringLiteral("Package"));
        QCOMPARE(text(splash, "VersionLBL"),
                 QStringLiteral("Version : ") + QString::fromUtf8(buildinfo::Version));
        QCOMPARE(text(splash, "DateLbl"), QString::fromUtf8(buildinfo::ReleaseDate));
        QCOMPARE(text(splash, "UpdateLBL"), QString());
        const auto* image = splash.findChild<QLabel*>(QStringLiteral("SplashImage"));
        QVERIFY(image && !image->pixmap().isNull());
        const auto* timer = splash.findChild<QTimer*>(QStringLiteral("Timer"));
        QVERIFY(timer);
        // The splash ticks every 500 ms and starts with a countdown of 3.
        QCOMPARE(timer->interval(), 500);
        QVERIFY(timer->isActive());
        QCOMPARE(splash.check().UpdateCheckState(), usIdle);
        QCOMPARE(splash.check().CloseCountdown(), 3);
    }

    void recentCheckClosesTheSplashOnTheFourthTick()
    {
        TestEnvironment env;
        Clock::setSource([] { return kNow; });
        // One hour before kNow on the same day, so the check counts as recent and no server is
        // needed.
        VersionCheckDate::store(kNow.addSecs(-3600));
        TWebUpdate web;
        TfSplashScreen splash(web);
        QTimer* timer = stopTimer(splash);
        splash.show();
        // Ticks one to three show the message but keep the splash open; it closes on the fourth.
        for (int tick = 1; tick <= 3; ++tick) {
            splash.TimerTimer();
            QVERIFY(splash.isVisible());
        }
        QCOMPARE(text(splash, "UpdateLBL"), QStringLiteral("Updates Checked Recently"));
        // The timer is restarted only so the test can see the closing step stop it again.
        timer->start(); // the close step stops it
        splash.TimerTimer();
        QVERIFY(!splash.isVisible());
        QVERIFY(!timer->isActive());
        // The close is an accept, not a rejection.
        QCOMPARE(splash.result(), int(QDialog::Accepted));
    }

    void escapeDoesNotCloseTheSplash()
    {
        TestEnvironment env;
        TWebUpdate web;
        TfSplashScreen splash(web);
        stopTimer(splash);
        splash.show();
        // The splash ignores Escape and stays open.
        QTest::keyClick(&splash, Qt::Key_Escape);
        QVERIFY(splash.isVisible());
    }

    void noConnectionIsShownUntilTheSplashCloses()
    {
        TestEnvironment env;
        Clock::setSource([] { return kNow; });
        TWebUpdate web;
        web.setURL(LocalHttpServer::deadUrl(QStringLiteral("/Gustrel.INF")));
        TfSplashScreen splash(web);
        stopTimer(splash);
        splash.show();
        // Tick one starts the check; tick two shows the failed connection; three more ticks keep
        // the splash open, and the sixth closes it with the message still shown.
        splash.TimerTimer();
        QCOMPARE(text(splash, "UpdateLBL"), QStringLiteral("Checking for Updates - Please Wait"));
        splash.TimerTimer();
        QCOMPARE(text(splash, "UpdateLBL"),
                 QStringLiteral("No WebConnection - No Version Checked"));
        for (int tick = 1; tick <= 3; ++tick)
            splash.TimerTimer();
        QVERIFY(splash.isVisible());
        splash.TimerTimer();
        QVERIFY(!splash.isVisible());
        QCOMPARE(text(splash, "UpdateLBL"),
                 QStringLiteral("No WebConnection - No Version Checked"));
    }

    void downloadShowsProgressAndClosesTheSplash()
    {
        TestEnvironment env;
        Clock::setSource([] { return kNow; });
        // A payload of this size is large enough that a progress signal is observed before the run
        // ends.
        const QByteArray payload = QByteArray("bytes ").repeated(50000);
        LocalHttpServer server;
        TWebUpdate web;
        web.setURL(server.announce(QStringLiteral("99"), payload));
        TfSplashScreen splash(web);
        stopTimer(splash);
        splash.show();
        QSignalSpy done(&web, &TWebUpdate::OnThreadUpdateDone);
        QSignalSpy progress(&web, &TWebUpdate::downloadProgress);
        for (int tick = 1; tick <= 3; ++tick)
            splash.TimerTimer();
        QCOMPARE(text(splash, "UpdateLBL"), QStringLiteral("New Version Found - Download"));
        QVERIFY(progress.wait(20000));
        // The progress bar is no longer hidden once progress has been reported.
        QVERIFY(!splash.findChild<QProgressBar*>(QStringLiteral("DownloadProgress"))->isHidden());
        // Completion may already have arrived while the test waited for progress, so the wait is
        // skipped when it is recorded.
        QVERIFY(!done.isEmpty() || done.wait(20000));
        QVERIFY(!splash.isVisible());
    }
};

QTEST_MAIN(TstSplashScreen)
#include "tst_splashscreen.moc"
