/*
 * Tests the Info settings store against a fresh settings file for each test. It covers defaults
 * written on the first read, reading and writing booleans, errors for values of the wrong kind,
 * keeping hand-written lines, and what happens when the key path is empty. TestEnvironment reads
 * and writes the raw stored text by name, so the tests can compare what Info returns with what the
 * file holds. ScriptedDialogs records message boxes instead of showing them.
 */
#include "Errors.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "settings/tInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

class TstSettings : public QObject
{
    Q_OBJECT

private:
    // These return or set the raw text kept under a setting's name in the file, bypassing Info.
    static QString stored(const TestEnvironment& env, const QString& name)
    {
        return env.storedValue(name);
    }
    static void store(const TestEnvironment& env, const QString& name, const QString& value)
    {
        env.storeValue(name, value);
    }

private slots:
    void firstReadStoresDefault_data()
    {
        // indx holds a tINFOVARIABLE as an int, and storedText is the raw text the file must hold
        // after the first read.
        QTest::addColumn<int>("indx");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("storedText");
        // Booleans are stored as 0 or 1.
        QTest::newRow("Log Errors") << int(ivLOGFILE) << "Log Errors" << QVariant(false) << "0";
        QTest::newRow("Backup On Read")
            << int(ivBACKUPONREADLOGFILE) << "Backup On Read" << QVariant(true) << "1";
        QTest::newRow("DataBase Name")
            << int(ivDATABASENAME) << "DataBase Name"
            << QVariant(QStringLiteral("GustrelDB.sqlite")) << "GustrelDB.sqlite";
        QTest::newRow("DataBase Path")
            << int(ivDATABASEPATH) << "DataBase Path" << QVariant(QString()) << "";
    }

    void firstReadStoresDefault()
    {
        QFETCH(int, indx);
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QString, storedText);
        TestEnvironment env;
        // The file must not exist before the read, so the value can only come from Info's default.
        QVERIFY(!QFile::exists(env.settingsFile()));

        const QVariant v = Info.ReturnVariable(tINFOVARIABLE(indx));
        // The type must match as well, so a bool default cannot come back as the text "0".
        QCOMPARE(v.typeId(), value.typeId());
        QCOMPARE(v, value);
        QVERIFY(QFile::exists(env.settingsFile()));
        QVERIFY(env.hasStoredValue(name));
        QCOMPARE(env.storedValue(name), storedText);
        // The file holds the value under its own name, as a person reading it expects.
        QFile raw(env.settingsFile());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(raw.readAll()).split('\n').contains(name + '=' + storedText));
        // A second read returns the same value from the stored entry.
        QCOMPARE(Info.ReturnVariable(tINFOVARIABLE(indx)), value);
    }

    void iniFileFollowsKeyPath()
    {
        TestEnvironment env;
        // The settings file path follows the last two parts of the registry key path, placed under
        // a config folder.
        QVERIFY(env.settingsFile().endsWith(QStringLiteral("/config/Orvanta/Gustrel.conf")));
    }

    void anyNonZeroNumberReadsTrue()
    {
        TestEnvironment env;
        store(env, QStringLiteral("Log Errors"), QStringLiteral("5"));
        // A stored 5 reads as true, and 0 reads as false.
        QCOMPARE(Info.ReturnVariable(ivLOGFILE), QVariant(true));
        store(env, QStringLiteral("Log Errors"), QStringLiteral("0"));
        QCOMPARE(Info.ReturnVariable(ivLOGFILE), QVariant(false));
    }

    void booleanWrites_data()
    {
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QString>("storedText");
        // Text, bool and number inputs are each stored as 1 or 0; for example 7 becomes 1.
        QTest::newRow("text True") << QVariant(QStringLiteral("True")) << "1";
        QTest::newRow("text False") << QVariant(QStringLiteral("False")) << "0";
        QTest::newRow("bool true") << QVariant(true) << "1";
        QTest::newRow("number 7") << QVariant(7) << "1";
        QTest::newRow("number 0") << QVariant(0) << "0";
    }

    void booleanWrites()
    {
        QFETCH(QVariant, written);
        QFETCH(QString, storedText);
        TestEnvironment env;
        Info.SetVariable(ivDELETEONREADLOGFILE, written);
        QCOMPARE(stored(env, QStringLiteral("Delete On Read")), storedText);
    }

    void unconvertibleWriteRaisesAndWritesNothing()
    {
        TestEnvironment env;
        Info.SetVariable(ivSUPPRESSWARNINGS, true);
        // "maybe" cannot become a boolean, so SetVariable throws EVariantError and the earlier
        // stored 1 stays.
        QVERIFY_THROWS_EXCEPTION(EVariantError,
                                 Info.SetVariable(ivSUPPRESSWARNINGS, QStringLiteral("maybe")));
        QCOMPARE(stored(env, QStringLiteral("Suppress Warnings")), QStringLiteral("1"));
    }

    void storedValueOfWrongKindRaises()
    {
        TestEnvironment env;
        store(env, QStringLiteral("Backup On Read"), QStringLiteral("yes please"));
        // Non-numeric text under a boolean setting throws ERegistryException rather than giving a
        // default.
        QVERIFY_THROWS_EXCEPTION(ERegistryException, Info.ReturnVariable(ivBACKUPONREADLOGFILE));
    }

    void textSettingTakesTextForm()
    {
        TestEnvironment env;
        Info.SetVariable(ivDATABASEPATH, QStringLiteral("/data/fleet/"));
        // A trailing separator in a text setting is kept exactly as written.
        QCOMPARE(Info.ReturnVariable(ivDATABASEPATH).toString(), QStringLiteral("/data/fleet/"));
    }

    void fileKeepsOtherLinesAndAnyValueText()
    {
        TestEnvironment env;
        QDir().mkpath(QFileInfo(env.settingsFile()).absolutePath());
        QFile f(env.settingsFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file starts with CRLF line ends and a comment line; the comment must stay first and
        // the other entry must read back unchanged.
        f.write("; written by hand\r\nUpdate Address=https://mirror.example/Gustrel.INF\r\n");
        f.close();

        // A backslash, a percent sign, a newline and an equals sign in one value must all survive
        // the round trip.
        const QString odd = QStringLiteral("C:\\100% fleet\nsecond line = x");
        Info.SetVariable(ivDATABASEPATH, odd);
        QCOMPARE(Info.ReturnVariable(ivDATABASEPATH).toString(), odd);
        QCOMPARE(env.storedValue(QStringLiteral("Update Address")),
                 QStringLiteral("https://mirror.example/Gustrel.INF"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        QCOMPARE(lines.first(), QStringLiteral("; written by hand"));
        // Exactly one line starts the path entry, even though its value holds a newline.
        QCOMPARE(lines.filter(QStringLiteral("DataBase Path=")).size(), 1);
    }

    void emptyKeyPathAsksForItAndTouchesNothing()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        // With RegPath empty, the read returns an invalid QVariant and each read and write shows a
        // plain box asking for it, while no file is created.
        Info.RegPath.clear();
        QVERIFY(!Info.ReturnVariable(ivLOGFILE).isValid());
        Info.SetVariable(ivLOGFILE, true);
        QCOMPARE(dialogs.texts(), QStringList({QStringLiteral("Set Info.RegPath"),
                                               QStringLiteral("Set Info.RegPath")}));
        QCOMPARE(dialogs.shown().first().kind, Dialogs::Kind::Plain);
        QVERIFY(!QFile::exists(env.settingsFile()));
    }

    void constantDefaultsTouchNothing()
    {
        TestEnvironment env;
        // ReturnVariableConst gives defaults without creating the settings file.
        QCOMPARE(Info.ReturnVariableConst(ivBACKUPONREADLOGFILE), QVariant(true));
        QCOMPARE(Info.ReturnVariableConst(ivDATABASENAME).toString(),
                 QStringLiteral("GustrelDB.sqlite"));
        QVERIFY(!QFile::exists(env.settingsFile()));
    }
};

QTEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
