/*
 * Checks that moving a log file either puts all of it at the target and removes the source, or
 * leaves both places as they were. Each test works in fresh "from" and "to" folders inside one
 * temporary folder: init makes them and cleanup deletes them, so no file from one row reaches the
 * next. The same rows drive the copy path (copyThenRemove) and the rename path (moveFile), so both
 * are held to the same rules. The last test checks the name a log takes when it is backed up.
 */
#include "logimport/FileDisposal.h"
#include "logimport/SafeMove.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Moving a log file without losing it or overwriting another one. The copy path is
// driven directly, so it is covered on machines with one file system too.
class TstSafeMove : public QObject
{
    Q_OBJECT

private:
    static void write(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        // QVERIFY in a helper returns only from the helper, so a failed write is recorded but the
        // calling test runs on.
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), content.size());
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        // An absent file reads as "<missing>", not as empty bytes, so the "empty" row cannot pass
        // when the target was never written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QStringList files(const QString& folder)
    {
        // Hidden files are listed too, so any hidden file left in the target folder breaks the
        // one-name compare.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    static QByteArray randomBytes(qsizetype n)
    {
        QByteArray b(n, Qt::Uninitialized);
        // The fixed seed gives the same bytes on every run, so a failing row fails the same way
        // again.
        QRandomGenerator gen(42);
        for (char& c : b)
            c = char(gen.bounded(256));
        return b;
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath("from"));
        QVERIFY(QDir(m_dir.path()).mkpath("to"));
    }
    void cleanup()
    {
        QDir(m_dir.filePath("from")).removeRecursively();
        QDir(m_dir.filePath("to")).removeRecursively();
    }

    void copyThenRemove_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one record") << QByteArray::fromHex("090005080021"
                                                           "20aa55");
        // 3 × 1048576 + 17 = 3145745 bytes, an odd size, so it is not a whole multiple of any
        // power-of-two block.
        QTest::newRow("several chunks") << randomBytes(3 * (1 << 20) + 17);
    }
    void copyThenRemove()
    {
        QFETCH(QByteArray, content);
        const QString from = m_dir.filePath("from/a.w~s");
        const QString to = m_dir.filePath("to/a.w~s");
        write(from, content);
        QVERIFY(SafeMove::copyThenRemove(from, to));
        // All three checks are needed: the source is gone, the bytes match, and nothing else sits
        // beside the copy.
        QVERIFY(!QFile::exists(from));
        QCOMPARE(read(to), content);
        QCOMPARE(files(m_dir.filePath("to")), QStringList{"a.w~s"});
    }

    void neverReplaces_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::newRow("rename") << false;
        QTest::newRow("copy") << true;
    }
    void neverReplaces()
    {
        QFETCH(bool, copy);
        const QString from = m_dir.filePath("from/a.w~s");
        const QString to = m_dir.filePath("to/a.w~s");
        write(from, "new");
        write(to, "old");
        // The target already exists, so both ways must refuse and leave both files untouched.
        QVERIFY(!(copy ? SafeMove::copyThenRemove(from, to) : SafeMove::moveFile(from, to)));
        QCOMPARE(read(from), QByteArray("new"));
        QCOMPARE(read(to), QByteArray("old"));
        QCOMPARE(files(m_dir.filePath("to")), QStringList{"a.w~s"});
    }

    // The same two rows, so a missing source is tried on both paths.
    void missingSourceLeavesNothing_data() { neverReplaces_data(); }
    void missingSourceLeavesNothing()
    {
        QFETCH(bool, copy);
        const QString from = m_dir.filePath("from/none.w~s");
        const QString to = m_dir.filePath("to/none.w~s");
        QVERIFY(!(copy ? SafeMove::copyThenRemove(from, to) : SafeMove::moveFile(from, to)));
        // A failed move must not leave even an empty target file behind.
        QCOMPARE(files(m_dir.filePath("to")), QStringList());
    }

    // No place to put the copy: the original stays.
    void missingTargetFolderKeepsOriginal()
    {
        const QString from = m_dir.filePath("from/a.w~s");
        write(from, "data");
        // init never makes "nowhere", so there is no folder to copy into.
        QVERIFY(!SafeMove::copyThenRemove(from, m_dir.filePath("nowhere/a.w~s")));
        QVERIFY(!FileDisposal::moveIntoFolder(from, m_dir.filePath("nowhere")));
        QCOMPARE(read(from), QByteArray("data"));
    }

    void backupFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("backup");
        // The backup name swaps only the part after the last dot for "w~s", adds ".w~s" when there
        // is no dot, and leaves a name already ending in ".w~s" as it is.
        QTest::newRow("log file") << "WSLOG1234_150316.wss"
                                  << "WSLOG1234_150316.w~s";
        QTest::newRow("no extension") << "WSLOG1234"
                                      << "WSLOG1234.w~s";
        QTest::newRow("last dot only") << "a.b.wss"
                                       << "a.b.w~s";
        QTest::newRow("trailing dot") << "abc."
                                      << "abc.w~s";
        QTest::newRow("already backed up") << "abc.w~s"
                                           << "abc.w~s";
    }
    void backupFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, backup);
        QCOMPARE(FileDisposal::backupFileName(name), backup);
    }

private:
    // One temporary folder lives as long as the test object; only its subfolders are remade for
    // each row.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TstSafeMove)
#include "tst_safemove.moc"
