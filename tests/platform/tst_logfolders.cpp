/*
 * Checks where the program looks for logs: the WIND_SPD folder on a given drive, the system drive,
 * the documents copy folder, and the removable drive list taken from a lookup source that tests
 * can replace. cleanup clears that source after every test so an installed lookup never reaches a
 * later one.
 */
#include "TestEnvironment.h"
#include "platform/DriveRoots.h"
#include "platform/LogFolders.h"
#include "platform/RemovableDrives.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TstLogFolders : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setDiskDrivesSource({}); }

    void folderOnTheStick_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("expected"); // below the stick's mount folder
        QTest::newRow("log folder present") << QStringList{"WIND_SPD", "OTHER"} << "/WIND_SPD";
        QTest::newRow("log folder missing") << QStringList{"OTHER"} << "";
        // A plain file called WIND_SPD is not a log folder.
        QTest::newRow("a file of that name") << QStringList() << "";
    }

    void folderOnTheStick()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        QTemporaryDir stick;
        for (const QString& f : folders)
            QVERIFY(QDir(stick.path()).mkdir(f));
        if (folders.isEmpty()) {
            QFile file(stick.filePath("WIND_SPD"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // An empty expected value means the drive's own folder is the answer.
        QCOMPARE(logFolderOnDrive(stick.path()), stick.path() + expected);
    }

    void theSystemDrive()
    {
        QCOMPARE(systemDrive(), QStringLiteral("/"));
        QCOMPARE(driveRoot(systemDrive()), QStringLiteral("/"));
        // This runs against the real machine, so the answer follows whether /WIND_SPD exists
        // there.
        QCOMPARE(logFolderOnDrive(systemDrive()), QFileInfo::exists("/WIND_SPD")
                                                      ? QStringLiteral("/WIND_SPD")
                                                      : QStringLiteral("/"));
    }

    void documentsFolder_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("expected");
        QTest::newRow("copy folder present") << "Gustrel/WIND_SPD"
                                             << "/Gustrel/WIND_SPD";
        QTest::newRow("only the data folder") << "Gustrel"
                                              << "/Gustrel";
        // The page shows the data folder's place even before it exists.
        QTest::newRow("nothing yet") << ""
                                     << "/Gustrel";
    }

    void documentsFolder()
    {
        QFETCH(QString, made);
        QFETCH(QString, expected);
        TestEnvironment env;
        if (!made.isEmpty())
            QVERIFY(QDir(env.documentsDir()).mkpath(made));
        // TestEnvironment supplies the documents folder, so rows never touch the user's real one.
        QCOMPARE(documentsLogFolder(), env.documentsDir() + expected);
    }

    void removableDrivesFollowTheLookupSource_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("expected");
        // A source answering "-" means no drive, which gives an empty list.
        QTest::newRow("none") << "-" << QStringList();
        QTest::newRow("a stick") << "/media/op/STICK" << QStringList{"/media/op/STICK"};
    }

    void removableDrivesFollowTheLookupSource()
    {
        QFETCH(QString, first);
        QFETCH(QStringList, expected);
        setDiskDrivesSource([first] { return first; });
        QCOMPARE(GetRemovableDrives(), expected);
        // GetDiskDrives returns the source's answer unchanged, "-" included.
        QCOMPARE(GetDiskDrives(), first);
    }
};

QTEST_GUILESS_MAIN(TstLogFolders)
#include "tst_logfolders.moc"
