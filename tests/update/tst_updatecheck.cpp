/*
 * Tests UpdateCheck, the tick-driven state machine behind the splash, without any window. Each
 * test sets the stored last-check value, points a TWebUpdate at a local or dead server, calls
 * FormCreate(), then calls TimerTimer() by hand and reads updateLabel() after each tick. The check
 * ends by emitting closeRequested once, and isClosed() then stays true. Only a check that reached
 * the server and read a valid answer stores kNow as the last check; failures leave the stored text
 * as it was.
 */
#include "LocalHttpServer.h"
#include "TestEnvironment.h"
#include "platform/Clock.h"
#include "settings/DateTimeText.h"
#include "settings/tInfo.h"
#include "update/TWebUpdate.h"
#include "update/UpdateCheck.h"
#include "update/VersionCheckDate.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDateTime kNow(QDate(2026, 5, 14), QTime(10, 30, 15));
const QByteArray kPayload = QByteArray("package ").repeated(2000);

QString storedText()
{
    return Info.ReturnVariable(ivLASTVERSIONCHECK).toString();
}

// Ticks until the check closes the splash (at most max ticks); the label after each tick.
QStringList tickUntilClosed(UpdateCheck& check, int max = 20)
{
    QStringList labels;
    // The max bound ends a check that never closes, and the label count shows how many ticks
    // closing took.
    for (int i = 0; i < max && !check.isClosed(); ++i) {
        check.TimerTimer();
        labels << check.updateLabel();
    }
    return labels;
}

QStringList repeated(const QString& s, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << s;
    return l;
}

} // namespace

class TstUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Clock::setSource([] { return kNow; });
    }

    // A check recorded today or later: no server is asked and the splash closes on the
    // fourth tick.
    void recentCheckClosesOnTheFourthTick_data()
    {
        QTest::addColumn<QDateTime>("last");
        QTest::newRow("today, early") << QDateTime(kNow.date(), QTime(0, 0, 1));
        // A stored time later than now on the same day, or on a later day, still counts as recent.
        QTest::newRow("today, later than now") << QDateTime(kNow.date(), QTime(23, 59, 59));
        QTest::newRow("future") << kNow.addDays(30);
    }

    void recentCheckClosesOnTheFourthTick()
    {
        QFETCH(QDateTime, last);
        TestEnvironment env;
        VersionCheckDate::store(last);
        LocalHttpServer server;
        TWebUpdate web;
        // No route is set, so any request would show up in requests() as a 404; an empty list
        // proves the server was never asked.
        web.setURL(server.url(QStringLiteral("/Gustrel.INF")));
        UpdateCheck check(web);
        check.FormCreate();
        QSignalSpy closed(&check, &UpdateCheck::closeRequested);

        const QStringList labels = tickUntilClosed(check);
        QCOMPARE(labels, repeated(QStringLiteral("Updates Checked Recently"), 4));
        QCOMPARE(closed.size(), 1);
        QCOMPARE(check.UpdateCheckState(), usIdle);
        QVERIFY(server.requests().isEmpty());
        // After closing, a further tick emits nothing.
        check.TimerTimer(); // a late tick changes nothing
        QCOMPARE(closed.size(), 1);
    }

    // A due check with no server to reach: the label stays, the splash closes on the
    // fourth tick after the answer, and the date is left so the next start tries again.
    void noConnectionLeavesTheDate_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("never checked") << "";
        QTest::newRow("yesterday") << DateTimeToStr(kNow.addDays(-1));
        // Unreadable stored text makes the check due, like a missing one, and is kept unchanged
        // after the failure.
        QTest::newRow("unreadable") << "31/02/20xx";
    }

    void noConnectionLeavesTheDate()
    {
        QFETCH(QString, before);
        TestEnvironment env;
        Info.SetVariable(ivLASTVERSIONCHECK, before);
        TWebUpdate web;
        web.setURL(LocalHttpServer::deadUrl(QStringLiteral("/Gustrel.INF")));
        UpdateCheck check(web);
        check.FormCreate();

        const QStringList labels = tickUntilClosed(check);
        // Tick one starts the check, tick two shows the failure, and four more ticks close it: six
        // labels in all.
        QCOMPARE(labels, QStringList{QStringLiteral("Checking for Updates - Please Wait")} +
                             repeated(QStringLiteral("No WebConnection - No Version Checked"), 5));
        QCOMPARE(storedText(), before);
    }

    void noNewerVersionIsRecorded()
    {
        TestEnvironment env;
        Info.SetVariable(ivLASTVERSIONCHECK, DateTimeToStr(kNow.addDays(-3)));
        LocalHttpServer server;
        TWebUpdate web;
        web.setCurrentVersion(QStringLiteral("1.0.0.15"));
        // Announcing the same version as the current one counts as nothing newer.
        web.setURL(server.announce(QStringLiteral("1.0.0.15"), kPayload));
        UpdateCheck check(web);
        check.FormCreate();

        const QStringList labels = tickUntilClosed(check);
        // The "No New Version Found" tick is followed by the recent-check countdown of four ticks,
        // six ticks in all.
        QCOMPARE(labels, QStringList({QStringLiteral("Checking for Updates - Please Wait"),
                                      QStringLiteral("No New Version Found")}) +
                             repeated(QStringLiteral("Updates Checked Recently"), 4));
        QCOMPARE(storedText(), DateTimeToStr(kNow));
    }

    // A check that went wrong is reported and not recorded as done.
    void failedCheckIsNotRecorded_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QString>("label");
        QTest::newRow("server never answers")
            << true << QByteArray() << "Update Server Did Not Answer - No Version Checked";
        QTest::newRow("malformed description")
            << false << QByteArray("Version=2\n")
            << "Update Information Unreadable - No Version Checked";
    }

    void failedCheckIsNotRecorded()
    {
        QFETCH(bool, silent);
        QFETCH(QByteArray, description);
        QFETCH(QString, label);
        TestEnvironment env;
        LocalHttpServer server;
        server.setSilent(silent);
        server.serve(QStringLiteral("/Gustrel.INF"), description);
        TWebUpdate web;
        if (silent)
            web.setTimeout(300);
        web.setURL(server.url(QStringLiteral("/Gustrel.INF")));
        UpdateCheck check(web);
        check.FormCreate();

        const QStringList labels = tickUntilClosed(check);
        // Both failures show the same six-tick sequence, differing only in the final message.
        QCOMPARE(labels.size(), 6);
        QCOMPARE(labels.last(), label);
        // Neither failure records a check, so the stored value stays empty.
        QCOMPARE(storedText(), QString());
    }

    void newVersionIsDownloadedThenTheSplashCloses()
    {
        TestEnvironment env;
        LocalHttpServer server;
        TWebUpdate web;
        web.setCurrentVersion(QStringLiteral("1.0.0.15"));
        web.setURL(server.announce(QStringLiteral("1.0.0.16"), kPayload));
        UpdateCheck check(web);
        check.FormCreate();
        QSignalSpy closed(&check, &UpdateCheck::closeRequested);
        QSignalSpy done(&web, &TWebUpdate::OnThreadUpdateDone);

        check.TimerTimer();
        check.TimerTimer();
        // Tick two reads the newer announcement; tick three starts the download.
        QCOMPARE(check.updateLabel(), QStringLiteral("New Version Found - Download"));
        QCOMPARE(check.UpdateCheckState(), usDownloadUpdate);
        check.TimerTimer();
        QCOMPARE(check.UpdateCheckState(), usWaitDownloadUpdate);
        QVERIFY(web.isUpdating());
        // While waiting for the download, a tick changes nothing and does not close the check.
        check.TimerTimer(); // waiting: nothing happens
        QCOMPARE(closed.size(), 0);

        QVERIFY(done.wait(20000));
        // The completion carries an UpdateResult, and closeRequested follows from it rather than
        // from a tick.
        QCOMPARE(done.first().at(0).value<UpdateResult>().outcome,
                 UpdateResult::Outcome::PackageSaved);
        QCOMPARE(closed.size(), 1);
        QVERIFY(check.isClosed());
    }

    void failedDownloadIsShownBeforeTheSplashCloses()
    {
        TestEnvironment env;
        LocalHttpServer server;
        TWebUpdate web;
        // Sixty-four '0' characters never match the payload's hash, so the download ends refused.
        web.setURL(server.announce(QStringLiteral("9"), kPayload, QByteArray(64, '0')));
        UpdateCheck check(web);
        check.FormCreate();
        QSignalSpy done(&web, &TWebUpdate::OnThreadUpdateDone);
        for (int i = 0; i < 3; ++i)
            check.TimerTimer();
        QVERIFY(done.wait(20000));
        QCOMPARE(check.updateLabel(), QStringLiteral("Update Refused - Checksum Mismatch"));
        // After a failed download, the result state keeps the message on screen for the closing
        // countdown of four ticks.
        QCOMPARE(check.UpdateCheckState(), usResult);
        const QStringList labels = tickUntilClosed(check);
        QCOMPARE(labels.size(), 4);
        QCOMPARE(storedText(), QString());
    }

    // A download that takes too long does not keep the splash: it closes and the
    // download goes on for the main window to report.
    void slowDownloadDoesNotKeepTheSplash()
    {
        TestEnvironment env;
        LocalHttpServer server;
        TWebUpdate web;
        web.setURL(server.announce(QStringLiteral("9"), kPayload));
        UpdateCheck check(web);
        // The check stops waiting for the download after five ticks instead of the usual limit.
        check.setDownloadWaitTicks(5);
        check.FormCreate();
        for (int i = 0; i < 3; ++i)
            check.TimerTimer();
        QCOMPARE(check.UpdateCheckState(), usWaitDownloadUpdate);
        // No event is processed between these ticks, so the download cannot end.
        const QStringList labels = tickUntilClosed(check);
        // Nine ticks in all: the five waiting ticks allowed by setDownloadWaitTicks, then the
        // four-tick closing countdown.
        QCOMPARE(labels.size(), 5 + 4);
        QCOMPARE(labels.last(), QStringLiteral("Update Continues in the Background"));
        // Closing the check does not stop the download; it keeps running in TWebUpdate.
        QVERIFY(web.isUpdating());
    }
};

QTEST_GUILESS_MAIN(TstUpdateCheck)
#include "tst_updatecheck.moc"
