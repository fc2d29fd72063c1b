/*
 * Exercises the update client end to end against a local HTTP server: version-string comparison
 * and validation, parsing of the update description, which addresses are allowed, and full update
 * runs that either save a verified package or fail leaving nothing behind. Most tests build a
 * LocalHttpServer, point a TWebUpdate at one of its paths with setURL, and then call either the
 * blocking checks (Connected, NewVersionAvailable) or DoThreadUpdate. DoThreadUpdate reports its
 * ending only through the OnThreadUpdateDone signal, so results are collected with QSignalSpy.
 * TestEnvironment and QTemporaryDir keep stored settings and written files out of the real user
 * folders.
 */
#include "DescriptionFile.h"
#include "LocalHttpServer.h"
#include "TestEnvironment.h"
#include "update/TWebUpdate.h"
#include "update/UpdateAddress.h"
#include "update/UpdateDescription.h"
#include "update/UpdateVersion.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A 22-byte phrase repeated 5000 times gives 110000 bytes, so a download spans many reads and the
// progress signal has a chance to fire.
const QByteArray kPayload = QByteArray("Gustrel package bytes ").repeated(5000);
}

// Data-driven rows use the Qt Test _data convention: each row is run once through the slot of the
// same name without the suffix.
class TstUpdateClient : public QObject
{
    Q_OBJECT

private:
    // Runs a complete update against the server and returns how it ended.
    static UpdateResult runUpdate(TWebUpdate& web)
    {
        // The spy is created before the run starts so that an ending emitted during DoThreadUpdate
        // itself is still recorded.
        QSignalSpy done(&web, &TWebUpdate::OnThreadUpdateDone);
        // A refused start and a run that never ends both yield a default-constructed UpdateResult,
        // which fails whatever outcome the caller compares against.
        if (!web.DoThreadUpdate())
            return {};
        // wait only catches a new emission, so it is skipped when the signal already arrived;
        // otherwise it would time out on a run that had finished.
        if (done.isEmpty() && !done.wait(20000))
            return {};
        return done.takeFirst().at(0).value<UpdateResult>();
    }

    static QStringList filesIn(const QString& folder)
    {
        // Hidden and system entries are listed too, so a leftover partial or temporary download
        // cannot escape the checks that the folder holds exactly the expected files.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

private slots:
    // sign is the expected direction of compare(a, b): 1 newer, 0 equal, -1 older.
    void versionsCompareNumerically_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("equal") << "1.0.0.15"
                               << "1.0.0.15" << 0;
        QTest::newRow("last part") << "1.0.0.16"
                                   << "1.0.0.15" << 1;
        // Parts compare as numbers: 10 beats 9 even though the text "10" sorts before "9".
        QTest::newRow("ten after nine") << "1.0.0.10"
                                        << "1.0.0.9" << 1;
        QTest::newRow("minor beats build") << "1.1"
                                           << "1.0.0.99" << 1;
        QTest::newRow("missing parts are zero") << "1.0"
                                                << "1.0.0.0" << 0;
        QTest::newRow("older") << "0.9.9.99"
                               << "1.0.0.0" << -1;
    }

    void versionsCompareNumerically()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        // compare may return any magnitude; qBound clamps it to -1..1 so only its sign is checked,
        // and swapping the arguments must flip that sign.
        QCOMPARE(qBound(-1, UpdateVersion::compare(a, b), 1), sign);
        QCOMPARE(qBound(-1, UpdateVersion::compare(b, a), 1), -sign);
    }

    void versionTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Only dot-separated non-empty runs of digits are valid; a sign, a letter or an empty part
        // makes the whole text invalid.
        QTest::newRow("four parts") << "1.0.0.16" << true;
        QTest::newRow("one part") << "2" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("empty part") << "1..2" << false;
        QTest::newRow("letters") << "1.0.0.16b" << false;
        QTest::newRow("sign") << "1.+2" << false;
    }

    void versionTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(UpdateVersion::isValid(text), valid);
    }

    void descriptionIsRead()
    {
        const QUrl address(QStringLiteral("https://updates.example/gustrel/Gustrel.INF"));
        // The text starts with other bytes and an unrelated section, mixes LF and CRLF, writes the
        // key in lower case and pads the '=' with spaces; the parser must still find the [Gustrel]
        // values.
        const QByteArray text = "\xEF\xBB\xBF[Other]\nVersion=9\n\n[Gustrel]\r\n"
                                "version = 1.0.0.16\r\nDate=28/07/2027\r\n"
                                "Url=files/Gustrel-1.0.0.16.tar.gz\r\n"
                                "SHA256=" +
                                QByteArray(64, 'A') + "\r\nNotes=Bug fixes\r\n";
        QString error;
        const auto d = UpdateDescription::parse(text, address, &error);
        QVERIFY2(d, qPrintable(error));
        QCOMPARE(d->version, QStringLiteral("1.0.0.16"));
        // Date is read as day/month/year: 28/07/2027 becomes 28 July 2027.
        QCOMPARE(d->date, QDate(2027, 7, 28));
        // A relative Url is resolved against the description's own address, replacing the file
        // name Gustrel.INF.
        QCOMPARE(d->url.toString(),
                 QStringLiteral("https://updates.example/gustrel/files/Gustrel-1.0.0.16.tar.gz"));
        // A hash written in upper case is kept in lower case.
        QCOMPARE(d->sha256, QByteArray(64, 'a'));
        QCOMPARE(d->notes, QStringLiteral("Bug fixes"));

        // An absolute Url is taken as it stands, ignoring the description address.
        const auto absolute = UpdateDescription::parse(
            descriptionFile("2", "https://cdn.example/p.tar.gz", "x"), address, &error);
        QVERIFY(absolute);
        QCOMPARE(absolute->url.toString(), QStringLiteral("https://cdn.example/p.tar.gz"));
    }

    void malformedDescriptionIsRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray sha = "SHA256=" + QByteArray(64, 'b') + "\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("html page") << QByteArray("<html><body>Not found</body></html>");
        QTest::newRow("no section") << QByteArray("Version=1.0.0.16\nUrl=a.tar.gz\n" + sha);
        QTest::newRow("no version") << QByteArray("[Gustrel]\nUrl=a.tar.gz\n" + sha);
        QTest::newRow("bad version") << QByteArray("[Gustrel]\nVersion=new\nUrl=a\n" + sha);
        QTest::newRow("no url") << QByteArray("[Gustrel]\nVersion=2\n" + sha);
        // The hash must be exactly 64 hex digits: "abc" is too short and 64 'g' characters are not
        // hex.
        QTest::newRow("short hash") << QByteArray("[Gustrel]\nVersion=2\nUrl=a\nSHA256=abc\n");
        QTest::newRow("not hex") << QByteArray(
            "[Gustrel]\nVersion=2\nUrl=a\nSHA256=" + QByteArray(64, 'g') + "\n");
        // A year-first date is refused; only the day/month/year form is accepted.
        QTest::newRow("bad date") << QByteArray("[Gustrel]\nVersion=2\nDate=2027-01-02\nUrl=a\n" +
                                                sha);
        // A line that is neither a section nor a key=value pair makes the whole description
        // invalid.
        QTest::newRow("stray line") << QByteArray("[Gustrel]\nVersion=2\nUrl=a\n" + sha + "junk\n");
    }

    void malformedDescriptionIsRefused()
    {
        QFETCH(QByteArray, text);
        QString error;
        QVERIFY(!UpdateDescription::parse(text, QUrl(QStringLiteral("https://u.example/G.INF")),
                                          &error));
        // Every refusal must also explain itself through the error text.
        QVERIFY(!error.isEmpty());
    }

    void allowedAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://updates.example/Gustrel.INF" << true;
        QTest::newRow("http remote") << "http://updates.example/Gustrel.INF" << false;
        QTest::newRow("http loopback") << "http://127.0.0.1:8080/Gustrel.INF" << true;
        QTest::newRow("http localhost") << "http://localhost/Gustrel.INF" << true;
        QTest::newRow("http ipv6 loopback") << "http://[::1]:81/Gustrel.INF" << true;
        QTest::newRow("ftp") << "ftp://updates.example/Gustrel.INF" << false;
        QTest::newRow("file") << "file:///tmp/Gustrel.INF" << false;
        QTest::newRow("empty") << "" << false;
    }

    void allowedAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(UpdateAddress::isAllowed(QUrl(url)), allowed);
    }

    void addressSettingOverridesTheBuiltInOne()
    {
        // TestEnvironment isolates stored values, so the built-in address is seen first and the
        // stored one afterwards.
        TestEnvironment env;
        QVERIFY(
            UpdateAddress::descriptionUrl().toString().endsWith(QStringLiteral("/Gustrel.INF")));
        QVERIFY(!env.hasStoredValue(QStringLiteral("Update Address")));
        env.storeValue(QStringLiteral("Update Address"),
                       QStringLiteral("https://mirror.example/g/Gustrel.INF"));
        QCOMPARE(UpdateAddress::descriptionUrl(),
                 QUrl(QStringLiteral("https://mirror.example/g/Gustrel.INF")));
    }

    void connectedFollowsTheServer()
    {
        LocalHttpServer server;
        TWebUpdate web;
        web.setURL(server.url(QStringLiteral("/Gustrel.INF")));
        QVERIFY(web.Connected());

        // An unreachable server gives false with no error text, while a refused address (below)
        // gives false with a message, so callers can tell the two apart.
        web.setURL(LocalHttpServer::deadUrl(QStringLiteral("/Gustrel.INF")));
        QVERIFY(!web.Connected());
        QVERIFY(web.lastError().isEmpty());

        web.setURL(QUrl(QStringLiteral("http://updates.example/Gustrel.INF")));
        QVERIFY(!web.Connected());
        QCOMPARE(web.lastError(), QStringLiteral("Update Address Refused"));
    }

    void newVersionAvailable_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("error");
        QTest::newRow("newer") << descriptionFile("1.0.0.16", "p.tar.gz", kPayload) << 200 << true
                               << "";
        QTest::newRow("same") << descriptionFile("1.0.0.15", "p.tar.gz", kPayload) << 200 << false
                              << "";
        QTest::newRow("older") << descriptionFile("1.0.0.9", "p.tar.gz", kPayload) << 200 << false
                               << "";
        QTest::newRow("malformed") << QByteArray("[Gustrel]\nVersion=soon\n") << 200 << false
                                   << "Update Information Unreadable";
        // A 100 KiB body is refused as unreadable rather than parsed.
        QTest::newRow("too large")
            << QByteArray(100 * 1024, ';') << 200 << false << "Update Information Unreadable";
        QTest::newRow("missing") << QByteArray("gone") << 404 << false << "Update Server Error";
    }

    void newVersionAvailable()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, available);
        QFETCH(QString, error);
        LocalHttpServer server;
        server.serve(QStringLiteral("/u/Gustrel.INF"), body, status);
        TWebUpdate web;
        web.setCurrentVersion(QStringLiteral("1.0.0.15"));
        web.setURL(server.url(QStringLiteral("/u/Gustrel.INF")));
        QCOMPARE(web.NewVersionAvailable(), available);
        QCOMPARE(web.lastError(), error);
        // A check fetches the description exactly once and never the package.
        QCOMPARE(server.requests(), QStringList{QStringLiteral("/u/Gustrel.INF")});
    }

    void silentServerTimesOut()
    {
        LocalHttpServer server;
        server.setSilent(true);
        TWebUpdate web;
        web.setURL(server.url(QStringLiteral("/Gustrel.INF")));
        // The connection itself succeeds, so the time limit set next is what ends the check.
        QVERIFY(web.Connected()); // it accepts, then says nothing
        web.setTimeout(300);
        QVERIFY(!web.NewVersionAvailable());
        QCOMPARE(web.lastError(), QStringLiteral("Update Server Did Not Answer"));
    }

    void goodPackageIsSavedVerified_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("relative to the description") << "files/Gustrel-1.0.0.16.tar.gz";
        QTest::newRow("absolute") << "/u/files/Gustrel-1.0.0.16.tar.gz";
        // The old path answers with a redirect to the real file on the same server, which the
        // download must follow.
        QTest::newRow("redirected on this machine") << "old/Gustrel-1.0.0.16.tar.gz";
    }

    void goodPackageIsSavedVerified()
    {
        QFETCH(QString, url);
        TestEnvironment env;
        LocalHttpServer server;
        server.serve(QStringLiteral("/u/Gustrel.INF"), descriptionFile("1.0.0.16", url, kPayload));
        server.serve(QStringLiteral("/u/files/Gustrel-1.0.0.16.tar.gz"), kPayload);
        server.redirect(QStringLiteral("/u/old/Gustrel-1.0.0.16.tar.gz"),
                        server.url(QStringLiteral("/u/files/Gustrel-1.0.0.16.tar.gz")));
        TWebUpdate web;
        web.setCurrentVersion(QStringLiteral("1.0.0.15"));
        web.setURL(server.url(QStringLiteral("/u/Gustrel.INF")));
        QSignalSpy progress(&web, &TWebUpdate::downloadProgress);

        const UpdateResult r = runUpdate(web);
        QCOMPARE(r.outcome, UpdateResult::Outcome::PackageSaved);
        QCOMPARE(r.version, QStringLiteral("1.0.0.16"));
        // With no download folder set, packages go under the documents folder in Gustrel/updates.
        const QString folder = env.documentsDir() + QStringLiteral("/Gustrel/updates");
        QCOMPARE(r.packageFile, folder + QStringLiteral("/Gustrel-1.0.0.16.tar.gz"));
        QFile saved(r.packageFile);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), kPayload);
        // The folder holds only the final file, so no partial or temporary copy may remain after a
        // verified download.
        QCOMPARE(filesIn(folder), QStringList{QStringLiteral("Gustrel-1.0.0.16.tar.gz")});
        // The notice shown to the user names the saved file in the platform's own path form.
        QVERIFY(r.userNotice().contains(QDir::toNativeSeparators(r.packageFile)));
        QVERIFY(!progress.isEmpty());
        QVERIFY(!web.isUpdating());
    }

    void refusedDownloadLeavesNothing_data()
    {
        QTest::addColumn<QByteArray>("sha256");
        QTest::addColumn<QString>("packageUrl");
        QTest::addColumn<int>("packageStatus");
        QTest::addColumn<QString>("message");
        // Each row breaks the download in one way: a hash that does not match the payload, a 404
        // for the package, a package address on remote http, and a local redirect that leads to
        // remote http.
        QTest::newRow("bad hash") << QByteArray(64, 'e') << "p.tar.gz" << 200
                                  << "Update Refused - Checksum Mismatch";
        QTest::newRow("package missing")
            << QByteArray() << "p.tar.gz" << 404 << "Update Server Error";
        QTest::newRow("package over http")
            << QByteArray() << "http://updates.example/p.tar.gz" << 200 << "Update Address Refused";
        QTest::newRow("redirect to http")
            << QByteArray() << "moved.tar.gz" << 200 << "Update Address Refused";
    }

    void refusedDownloadLeavesNothing()
    {
        QFETCH(QByteArray, sha256);
        QFETCH(QString, packageUrl);
        QFETCH(int, packageStatus);
        QFETCH(QString, message);
        QTemporaryDir folder;
        LocalHttpServer server;
        server.serve(QStringLiteral("/Gustrel.INF"),
                     descriptionFile("2.0", packageUrl, kPayload, sha256));
        server.serve(QStringLiteral("/p.tar.gz"), kPayload, packageStatus);
        server.redirect(QStringLiteral("/moved.tar.gz"),
                        QUrl(QStringLiteral("http://updates.example/p.tar.gz")));
        TWebUpdate web;
        web.setDownloadFolder(folder.path());
        web.setURL(server.url(QStringLiteral("/Gustrel.INF")));

        const UpdateResult r = runUpdate(web);
        QCOMPARE(r.outcome, UpdateResult::Outcome::Failed);
        QCOMPARE(r.message, message);
        QVERIFY(r.packageFile.isEmpty());
        // Whatever the failure, the download folder must end up empty.
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    void updateRunEndings_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing newer")
            << false << "/Gustrel.INF" << int(UpdateResult::Outcome::NoNewVersion)
            << "No New Version Found";
        QTest::newRow("description missing")
            << false << "/none.INF" << int(UpdateResult::Outcome::Failed) << "Update Server Error";
        QTest::newRow("server silent")
            << true << "/Gustrel.INF" << int(UpdateResult::Outcome::Failed)
            << "Update Server Did Not Answer";
    }

    void updateRunEndings()
    {
        QFETCH(bool, silent);
        QFETCH(QString, description);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QTemporaryDir folder;
        LocalHttpServer server;
        server.setSilent(silent);
        server.announce(QStringLiteral("1.0"), kPayload);
        TWebUpdate web;
        // The short limit ends the silent-server row quickly instead of after the client's own
        // waiting time.
        if (silent)
            web.setTimeout(300);
        web.setDownloadFolder(folder.path());
        web.setURL(server.url(description));
        const UpdateResult r = runUpdate(web);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.message, message);
        // Only a saved package produces a user notice; every other ending leaves it empty.
        QVERIFY(r.userNotice().isEmpty());
    }

    void secondRunWhileBusyIsRefused()
    {
        LocalHttpServer server;
        // The silent server keeps the first run busy until its time limit, so the second call
        // arrives while it is still running.
        server.setSilent(true);
        TWebUpdate web;
        web.setTimeout(300);
        web.setURL(server.url(QStringLiteral("/Gustrel.INF")));
        QSignalSpy done(&web, &TWebUpdate::OnThreadUpdateDone);
        QVERIFY(web.DoThreadUpdate());
        // The refused second call must not produce its own ending: exactly one signal is seen.
        QVERIFY(!web.DoThreadUpdate());
        QVERIFY(done.wait(20000));
        QCOMPARE(done.size(), 1);
    }

    void addressProblemsAreReportedAfterTheCallReturns()
    {
        TWebUpdate web;
        QSignalSpy done(&web, &TWebUpdate::OnThreadUpdateDone);
        // With no address set the run still starts; the problem is reported through the signal
        // rather than by the return value.
        QVERIFY(web.DoThreadUpdate());
        // Nothing has been emitted yet when DoThreadUpdate returns, so listeners connected right
        // after the call still receive the ending.
        QCOMPARE(done.size(), 0);
        QVERIFY(done.wait(20000));
        QCOMPARE(done.first().at(0).value<UpdateResult>().message,
                 QStringLiteral("No Update Address"));
    }

    void logIsWrittenOnlyWhenOn()
    {
        TestEnvironment env;
        LocalHttpServer server;
        TWebUpdate web;
        web.setURL(server.announce(QStringLiteral("1.0"), kPayload));
        // Logging is off by default, so a check must not create the default log file.
        QCOMPARE(web.LogFileName(), QStringLiteral("WUPDATE.LOG"));
        QVERIFY(!web.Logging());
        web.NewVersionAvailable();
        const QString data = env.documentsDir() + QStringLiteral("/Gustrel/");
        QVERIFY(!QFile::exists(data + QStringLiteral("WUPDATE.LOG")));

        web.setLogFileName(QStringLiteral("Gustrel.Log"));
        web.setLogging(true);
        web.NewVersionAvailable();
        // The log lives beside the documents folder's Gustrel data and its path is reported with
        // native separators.
        QCOMPARE(web.logFilePath(), QDir::toNativeSeparators(data + QStringLiteral("Gustrel.Log")));
        QFile log(web.logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // The log records the address asked and the version the server announced.
        QVERIFY(text.contains(server.url(QStringLiteral("/Gustrel.INF")).toString()));
        QVERIFY(text.contains(QStringLiteral("server announces version 1.0")));
    }
};

// Runs the tests without a GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstUpdateClient)
#include "tst_updateclient.moc"
