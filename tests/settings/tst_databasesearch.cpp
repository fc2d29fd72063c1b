/*
 * Drives SearchDatabaseFile through each place the database file can lie, using a scripted dialog
 * stub that records every message box and returns a preset answer. Each row creates an empty file
 * in the stored folder, the documents data folder or the executable folder, sets the stored name
 * and path in Info, and checks the result, the box shown and the path stored afterwards. The
 * stored folder is found without a question; the other two places ask to update the stored path,
 * and only OK writes it. When no file is found, an error naming the executable folder is shown.
 * TestEnvironment gives each test its own root and settings.
 */
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "settings/CrnConstTypes.h"
#include "settings/DatabaseSearch.h"
#include "settings/tInfo.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Where the database file lies for one search.
enum class Place
{
    StoredFolder,
    // The stored path carries a trailing separator, and it must still find the same file as
    // without one.
    StoredFolderWithSeparator,
    Documents,
    Executable,
    Nowhere
};
// Registering Place lets it be used as a data column.
Q_DECLARE_METATYPE(Place)

class TstDatabaseSearch : public QObject
{
    Q_OBJECT

private:
    // Creates the parent folders and an empty file; a failing QVERIFY inside this void helper
    // returns only from touch, not from the test.
    static void touch(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void outcomes_data()
    {
        QTest::addColumn<Place>("place");
        // answer holds a Dialogs::Button as an int; found is the search result, asked means a
        // confirmation was shown, and pathStored means the stored path became the found folder.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("pathStored");

        QTest::newRow("stored folder: no question")
            << Place::StoredFolder << int(Dialogs::Ok) << true << false << false;
        QTest::newRow("stored folder ending in a separator")
            << Place::StoredFolderWithSeparator << int(Dialogs::Ok) << true << false << false;
        QTest::newRow("documents, OK")
            << Place::Documents << int(Dialogs::Ok) << true << true << true;
        QTest::newRow("documents, Cancel")
            << Place::Documents << int(Dialogs::Cancel) << true << true << false;
        QTest::newRow("executable folder, OK")
            << Place::Executable << int(Dialogs::Ok) << true << true << true;
        QTest::newRow("executable folder, Cancel")
            << Place::Executable << int(Dialogs::Cancel) << true << true << false;
        // With no file anywhere, the answer is never used and an error box is shown instead.
        QTest::newRow("nowhere") << Place::Nowhere << int(Dialogs::Ok) << false << false << false;
    }

    void outcomes()
    {
        QFETCH(Place, place);
        QFETCH(int, answer);
        QFETCH(bool, found);
        QFETCH(bool, asked);
        QFETCH(bool, pathStored);

        TestEnvironment env;
        ScriptedDialogs dialogs;
        const QString sep = QDir::separator();
        const QString name = QStringLiteral("Fleet.sqlite");
        const QString stored = QDir::toNativeSeparators(env.root() + "/stored");
        // appPath ends in a separator, like the other folders built here, so a folder plus the
        // name forms a full path.
        const QString appPath = QDir::toNativeSeparators(env.root() + "/bin") + sep;
        // The data fragment begins and ends with a separator, so dataFolder already ends in one.
        const QString dataFolder =
            QDir::toNativeSeparators(env.documentsDir()) + CrnConst::dataFolder();
        QDir().mkpath(stored);
        QDir().mkpath(appPath);
        Info.SetVariable(ivDATABASENAME, name);
        Info.SetVariable(ivDATABASEPATH,
                         place == Place::StoredFolderWithSeparator ? stored + sep : stored);

        QString where; // folder that holds the file, with its separator
        switch (place) {
        case Place::StoredFolder:
        case Place::StoredFolderWithSeparator:
            where = stored + sep;
            break;
        case Place::Documents:
            where = dataFolder;
            break;
        case Place::Executable:
            where = appPath;
            break;
        case Place::Nowhere:
            break;
        }
        // Nowhere leaves where empty, so no file is created.
        if (!where.isEmpty())
            touch(where + name);
        // The answer must be set before the search, because the confirmation is shown during it.
        dialogs.answer(Dialogs::Button(answer));

        QCOMPARE(SearchDatabaseFile(appPath), found);

        if (asked) {
            QCOMPARE(dialogs.shown().size(), 1);
            const auto& box = dialogs.shown().first();
            QCOMPARE(box.kind, Dialogs::Kind::Confirmation);
            // The message quotes the full path where the file was found, followed by the question.
            QCOMPARE(box.text, "Database Found in :- " + where + name + " Update Registry?");
            QCOMPARE(box.buttons, Dialogs::Ok | Dialogs::Cancel);
            QCOMPARE(box.defaultButton, Dialogs::Cancel);
        } else if (found) {
            QVERIFY(dialogs.shown().isEmpty());
        } else {
            QCOMPARE(dialogs.shown().size(), 1);
            const auto& box = dialogs.shown().first();
            QCOMPARE(box.kind, Dialogs::Kind::Error);
            QCOMPARE(box.buttons, Dialogs::Ok);
            QCOMPARE(box.text, "Database Filename doesn't exist :- " + appPath + name);
        }
        // When the path was not updated it still starts with the stored folder, with or without
        // the row's trailing separator.
        const QString path = Info.ReturnVariable(ivDATABASEPATH).toString();
        if (pathStored)
            QCOMPARE(path, where);
        else
            QVERIFY(path.startsWith(stored));
    }

    // After OK, the next start finds the file at the first place without asking.
    void storedFolderIsFoundNextTime()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        const QString dataFolder =
            QDir::toNativeSeparators(env.documentsDir()) + CrnConst::dataFolder();
        touch(dataFolder + Info.ReturnVariable(ivDATABASENAME).toString());
        dialogs.answer(Dialogs::Ok);
        // The folder passed as the executable folder holds no file, so the copy in the data folder
        // is the only one found, and OK stores that folder.
        QVERIFY(SearchDatabaseFile(QDir::toNativeSeparators(env.root()) + QDir::separator()));
        QCOMPARE(dialogs.shown().size(), 1);
        dialogs.clear();
        // The second search finds the file in the stored folder and shows nothing.
        QVERIFY(SearchDatabaseFile(QDir::toNativeSeparators(env.root()) + QDir::separator()));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A folder of the database's name is not the database.
    void folderOfTheSameNameIsNotFound()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        const QString appPath = QDir::toNativeSeparators(env.root()) + QDir::separator();
        // mkpath creates a folder with the database's name; the search must test for a file, so it
        // fails and shows an error.
        QDir().mkpath(appPath + Info.ReturnVariable(ivDATABASENAME).toString());
        QVERIFY(!SearchDatabaseFile(appPath));
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().kind, Dialogs::Kind::Error);
    }

    void serverAddressCountsAsFound()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        // A name holding a server connection address counts as found without any file on disk and
        // without a question.
        Info.SetVariable(ivDATABASENAME,
                         QStringLiteral("postgresql://gustrel@127.0.0.1:5432/fleet"));
        QVERIFY(SearchDatabaseFile(QDir::toNativeSeparators(env.root()) + QDir::separator()));
        QVERIFY(dialogs.shown().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstDatabaseSearch)
#include "tst_databasesearch.moc"
