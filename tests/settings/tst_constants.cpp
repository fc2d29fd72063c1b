/*
 * Checks the program's fixed names: the data and backup folder fragments, file names and
 * extensions, report template names and table names, and that the documents folder lookup drops a
 * trailing separator, so renaming any constant must be matched here.
 */
#include "Errors.h"
#include "TestEnvironment.h"
#include "settings/CrnConstTypes.h"
#include "settings/Documents.h"

#include <QDir>
#include <QtTest>

class TstConstants : public QObject
{
    Q_OBJECT

private slots:
    void folderRowsBeginAndEndWithASeparator()
    {
        // Folder fragments are joined onto a base path, so each one must begin and end with the
        // platform separator.
        const QString sep = QDir::separator();
        for (const QString& row : {CrnConst::dataFolder(), CrnConst::backupFolder()}) {
            QVERIFY(row.startsWith(sep));
            QVERIFY(row.endsWith(sep));
        }
        QCOMPARE(CrnConst::dataFolder(), sep + "Gustrel" + sep);
        // The backup fragment extends the data fragment by one more folder, so backups sit inside
        // the data folder.
        QCOMPARE(CrnConst::backupFolder(), sep + "Gustrel" + sep + "__backup" + sep);
    }

    void namesOfThisProgram()
    {
        QCOMPARE(CrnConst::registryKeyPath(), QStringLiteral("\\software\\Orvanta\\Gustrel"));
        QCOMPARE(CrnConst::errorLogFileName(), QStringLiteral("Gustrel Error.log"));
        // The log extension has no leading dot while the backup extension has one, so the two are
        // joined to names differently.
        QCOMPARE(CrnConst::logFileExtension(), QStringLiteral("wss"));
        QCOMPARE(CrnConst::backupFileExtension(), QStringLiteral(".w~s"));
        QCOMPARE(CrnConst::updateLogFileName(), QStringLiteral("Gustrel.Log"));
        QVERIFY(CrnConst::updateDescriptionAddress().endsWith(QStringLiteral("/Gustrel.INF")));
        QCOMPARE(CrnConst::oneUnitReportFileName(),
                 QStringLiteral("VuvoZerir Event Dwnl_Report.fr3"));
        QCOMPARE(CrnConst::allUnitsReportFileName(),
                 QStringLiteral("VuvoZerir Event All_Report.fr3"));
        // Only the first three table names are checked, and only in this order.
        const auto& tables = CrnConst::databaseTableNames();
        QCOMPARE(tables[0], QStringLiteral("DownloadReqTable"));
        QCOMPARE(tables[1], QStringLiteral("EquipmentTable"));
        QCOMPARE(tables[2], QStringLiteral("EventTable"));
    }

    void documentsFolderHasNoTrailingSeparator()
    {
        TestEnvironment env;
        // The documents folder is taken from GUSTREL_DOCUMENTS, given here with a trailing slash;
        // GetMyDocuments must return it without the slash and in native separators.
        qputenv("GUSTREL_DOCUMENTS", (env.documentsDir() + "/").toLocal8Bit());
        QCOMPARE(GetMyDocuments(), QDir::toNativeSeparators(env.documentsDir()));
    }
};

QTEST_GUILESS_MAIN(TstConstants)
#include "tst_constants.moc"
