/*
 * Checks the log file name test, the sorted list of log files in a folder, and the matching of
 * file names against a semicolon-separated mask. The folder cases create files in a temporary
 * folder plus a subfolder whose name looks like a log file, and that subfolder must never be
 * listed.
 */
#include "settings/LogFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Which files count as log files, and the order a folder's log files come in.
class TstLogFiles : public QObject
{
    Q_OBJECT

private slots:
    void mask_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isLog");
        QTest::newRow("extension") << "WSLOG1234_150316.wss" << true;
        // A name counts when it ends in wss in any case, even with no dot before it.
        QTest::newRow("no dot") << "datawss" << true;
        QTest::newRow("capitals, as FAT shows them") << "WSLOG1234.WSS" << true;
        QTest::newRow("shorter extension") << "data.ws" << false;
        // The backup extension does not count as a log file.
        QTest::newRow("backed up") << "WSLOG1234_150316.w~s" << false;
        QTest::newRow("wss inside the name") << "data.wss.txt" << false;
    }
    void mask()
    {
        QFETCH(QString, name);
        QFETCH(bool, isLog);
        QCOMPARE(isLogFileName(name), isLog);
    }

    void filesOfAFolder()
    {
        QTemporaryDir dir;
        for (const char* name : {"b.wss", "A.WSS", "c.w~s", "notes.txt", "datawss"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.wss")));
        // Full paths in name order; the backup file, the text file and the sub.wss folder are all
        // left out.
        const QStringList expected{dir.filePath("A.WSS"), dir.filePath("b.wss"),
                                   dir.filePath("datawss")};
        QCOMPARE(logFilesIn(dir.path()), expected);
        // A missing folder yields an empty list, not an error.
        QCOMPARE(logFilesIn(dir.filePath("missing")), QStringList());
    }

    void filesByMask_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("names");
        // Results are bare file names, without the folder.
        QTest::newRow("every file, no folder") << "*" << QStringList{"A.WSS", "b.wss", "notes.txt"};
        QTest::newRow("log files") << logFileMask() << QStringList{"A.WSS", "b.wss"};
        // Patterns are split at ';' and match in any case: *.TXT finds notes.txt and a* finds
        // A.WSS.
        QTest::newRow("two patterns, any case") << "*.TXT;a*" << QStringList{"A.WSS", "notes.txt"};
        // A mask made only of empty patterns matches every file, the same as "*".
        QTest::newRow("no pattern") << ";" << QStringList{"A.WSS", "b.wss", "notes.txt"};
    }
    void filesByMask()
    {
        QFETCH(QString, mask);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        for (const char* name : {"b.wss", "A.WSS", "notes.txt"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.wss")));
        // The sub.wss folder is never returned, even by "*".
        QCOMPARE(fileNamesMatching(dir.path(), mask), names);
    }
};

QTEST_GUILESS_MAIN(TstLogFiles)
#include "tst_logfiles.moc"
