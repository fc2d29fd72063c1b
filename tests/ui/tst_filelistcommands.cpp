/*
 * Drives the file-list page of the main window on real files that each test writes into the copy
 * folder below the profile's documents folder, while the drive source reports no removable drive.
 * init builds a fresh profile and scripted dialogs for every test, and cleanup removes them in
 * reverse order, so settings written by one test never reach the next. Most tests open the page
 * through windowOnCopyFolder and then act through the popup menu's actions or the two option
 * boxes. They compare the list, the folder on disk, the stored settings and the recorded message
 * boxes.
 */
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "app/TMainFrm.h"
#include "drive/TCheckFileListBox.h"
#include "platform/RemovableDrives.h"
#include "settings/tInfo.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QTabWidget>
#include <QtTest>

// The file list's popup menu, the two import options and "Load File from Directory",
// on real files in the test profile's documents copy folder.
class TstFileListCommands : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so init and cleanup can make and destroy them per test; the dialogs are
    // created after the environment and removed before it.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ScriptedDialogs> m_dialogs;

    // The folder the page lists when no stick is present.
    QString copyFolder() const { return m_env->documentsDir() + "/Gustrel/WIND_SPD"; }

    void makeFiles(const QStringList& names)
    {
        // mkpath also creates the data folder above; each file is opened for writing and left
        // empty.
        QVERIFY(QDir().mkpath(copyFolder()));
        for (const QString& name : names) {
            QFile f(copyFolder() + '/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }

    // The page opened through its tab with no stick: the copy folder, masked.
    std::unique_ptr<TMainFrm> windowOnCopyFolder()
    {
        auto w = std::make_unique<TMainFrm>();
        // The command alone opens the page; switching to the viewer and back then runs the page
        // change, which filters the list and loads the option boxes from the settings, as the
        // options test relies on.
        w->LoadFilefromDirectory1Click();
        w->PageCtrl->setCurrentWidget(w->DBViewerSHT);
        w->PageCtrl->setCurrentWidget(w->LogFileListSHT);
        // Boxes from opening the window are dropped, so each test sees only its own.
        m_dialogs->clear();
        return w;
    }

    static QStringList checkedNames(const TCheckFileListBox& list)
    {
        QStringList names;
        for (int i = 0; i < list.count(); ++i) {
            if (list.isChecked(i))
                names.append(list.fileName(i));
        }
        return names;
    }

    // The popup as the user opens it (its preparation runs on showing).
    static void openPopup(TMainFrm& w)
    {
        // Showing the menu runs its preparation; it is closed at once, since only the resulting
        // action state is checked.
        w.CheckFilePopupMenu->popup(QPoint(0, 0));
        w.CheckFilePopupMenu->close();
    }

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        // The drive source reports "-" as the only drive, so no stick is found.
        setDiskDrivesSource([] { return QStringLiteral("-"); });
    }

    void cleanup()
    {
        // Reverses init: the drive source is emptied and the dialogs reinstate their predecessor
        // before the profile goes.
        setDiskDrivesSource({});
        m_dialogs.reset();
        m_env.reset();
    }

    void popupCaptions()
    {
        auto w = std::make_unique<TMainFrm>();
        const QStringList texts{"&Select All Files", "&DeSelect All Files", "",
                                "De&lete Selected Files"};
        const QList<QAction*> actions = w->CheckFilePopupMenu->actions();
        // An empty caption in the expected list marks where the separator must stand.
        QCOMPARE(actions.size(), texts.size());
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->isSeparator(), texts[i].isEmpty());
            QCOMPARE(actions[i]->text(), texts[i]);
        }
        // With a custom context menu policy the list only signals the request, and the window
        // opens the popup itself.
        QCOMPARE(w->CheckFileListBox->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(w->FileLoadPopupMenu->actions().size(), 1);
        QCOMPARE(w->LoadFilefromDirectory1->text(), QStringLiteral("Load File from Directory"));
    }

    void deleteCommandFollowsTheCheckedCount_data()
    {
        QTest::addColumn<int>("checked");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("caption");
        // The caption is singular for exactly one checked file; with none checked the command is
        // disabled.
        QTest::newRow("none") << 0 << false << "De&lete Selected Files";
        QTest::newRow("one") << 1 << true << "De&lete Selected File";
        QTest::newRow("three") << 3 << true << "De&lete Selected Files";
    }

    void deleteCommandFollowsTheCheckedCount()
    {
        QFETCH(int, checked);
        QFETCH(bool, enabled);
        QFETCH(QString, caption);
        makeFiles({"a.wss", "b.wss", "c.wss", "d.wss"});
        auto w = windowOnCopyFolder();
        // Files are checked from the top, so "three" ticks the first three of the four.
        for (int i = 0; i < checked; ++i)
            w->CheckFileListBox->setChecked(i, true);
        openPopup(*w);
        QCOMPARE(w->DeleteSelectedFile1->isEnabled(), enabled);
        QCOMPARE(w->DeleteSelectedFile1->text(), caption);
    }

    // With none checked the caption stays as it was; only the command is disabled.
    void noneCheckedKeepsTheLastCaption()
    {
        makeFiles({"a.wss"});
        auto w = windowOnCopyFolder();
        // The first popup, with one file checked, sets the singular caption; the second, with none
        // checked, must disable the command and leave that caption alone.
        w->CheckFileListBox->setChecked(0, true);
        openPopup(*w);
        w->CheckFileListBox->setChecked(0, false);
        openPopup(*w);
        QVERIFY(!w->DeleteSelectedFile1->isEnabled());
        QCOMPARE(w->DeleteSelectedFile1->text(), QStringLiteral("De&lete Selected File"));
    }

    void selectAndDeselectAll_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::newRow("empty list") << QStringList();
        QTest::newRow("five entries") << QStringList{"a.wss", "b.wss", "c.wss", "d.wss", "e.wss"};
    }

    void selectAndDeselectAll()
    {
        QFETCH(QStringList, files);
        makeFiles(files);
        auto w = windowOnCopyFolder();
        TCheckFileListBox* list = w->CheckFileListBox;
        // One entry is ticked first to show Select All works from a partly checked list; the empty
        // list has nothing to tick.
        if (list->count() > 1)
            list->setChecked(1, true);

        w->CheckAllFiles->trigger();
        QCOMPARE(checkedNames(*list), files);
        // Besides checking everything, Select All leaves exactly one entry selected, the first.
        QCOMPARE(list->selectedItems().size(), files.isEmpty() ? 0 : 1);
        if (!files.isEmpty())
            QVERIFY(list->item(0)->isSelected());
        // Exactly one information box with only OK reports the count, such as "5 Files Selected",
        // or 0 for the empty list.
        QCOMPARE(m_dialogs->shown().size(), 1);
        QCOMPARE(m_dialogs->shown()[0].kind, Dialogs::Kind::Information);
        QCOMPARE(m_dialogs->shown()[0].buttons, Dialogs::Buttons(Dialogs::Ok));
        QCOMPARE(m_dialogs->shown()[0].text,
                 QString::number(files.size()) + QStringLiteral(" Files Selected"));

        m_dialogs->clear();
        w->UnCheckAllFiles->trigger();
        QCOMPARE(checkedNames(*list), QStringList());
        // The deselect box reports the same count after every entry is unchecked.
        QCOMPARE(m_dialogs->texts(),
                 QStringList{QString::number(files.size()) + QStringLiteral(" Files De-Selected")});
    }

    // Each checked file is asked about in list order and deleted on Yes only; the list
    // then shows what is left.
    void deleteCheckedFiles()
    {
        makeFiles({"a.wss", "b.wss", "c.wss", "d.wss"});
        auto w = windowOnCopyFolder();
        TCheckFileListBox* list = w->CheckFileListBox;
        list->setChecked(0, true);
        list->setChecked(2, true);
        list->setChecked(3, true);
        // Answers are used in list order: a gets Yes, c gets No, d gets Yes, so a and d are
        // deleted and c stays; b was never checked.
        m_dialogs->answer(Dialogs::Yes);
        m_dialogs->answer(Dialogs::No);
        m_dialogs->answer(Dialogs::Yes);

        w->DeleteSelectedFile1->trigger();
        QCOMPARE(m_dialogs->texts(), (QStringList{"Delete :- a.wss\n\rAre you sure?",
                                                  "Delete :- c.wss\n\rAre you sure?",
                                                  "Delete :- d.wss\n\rAre you sure?"}));
        for (const auto& box : m_dialogs->shown()) {
            QCOMPARE(box.kind, Dialogs::Kind::Confirmation);
            QCOMPARE(box.buttons, Dialogs::Buttons(Dialogs::Yes | Dialogs::No));
            // Each question defaults to No.
            QCOMPARE(box.defaultButton, Dialogs::No);
        }
        // Disk and list both hold b and c, and no entry stays checked after the run.
        QCOMPARE(QDir(copyFolder()).entryList(QDir::Files), (QStringList{"b.wss", "c.wss"}));
        QCOMPARE(list->fileNames(), (QStringList{"b.wss", "c.wss"}));
        QCOMPARE(checkedNames(*list), QStringList());
    }

    // A file that cannot be deleted any more is passed over without a word.
    void deletingAFileThatHasGone()
    {
        makeFiles({"a.wss", "b.wss"});
        auto w = windowOnCopyFolder();
        w->CheckFileListBox->setChecked(0, true);
        w->CheckFileListBox->setChecked(1, true);
        // The file is removed behind the list's back: both questions are still asked and no
        // further box reports the failure.
        QVERIFY(QFile::remove(copyFolder() + "/a.wss"));
        m_dialogs->answer(Dialogs::Yes);
        m_dialogs->answer(Dialogs::Yes);
        w->DeleteSelectedFile1->trigger();
        QCOMPARE(m_dialogs->shown().size(), 2);
        // The list is reread from the now empty folder.
        QCOMPARE(w->CheckFileListBox->fileNames(), QStringList());
    }

    // Checking one option unchecks the other; both are stored, delete first.
    void options_data()
    {
        QTest::addColumn<bool>("backupBefore");
        QTest::addColumn<bool>("deleteBefore");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("backupAfter");
        QTest::addColumn<bool>("deleteAfter");
        // Columns are the stored pair before, the box clicked, and the pair after. Turning one
        // option on turns the other off; turning one off leaves the other as it was, so in the
        // last row both start on, delete is clicked off and backup stays on.
        QTest::newRow("backup on while delete on") << false << true << "backup" << true << false;
        QTest::newRow("delete on while backup on") << true << false << "delete" << false << true;
        QTest::newRow("backup on alone") << false << false << "backup" << true << false;
        QTest::newRow("backup off") << true << false << "backup" << false << false;
        QTest::newRow("delete off") << false << true << "delete" << false << false;
        QTest::newRow("delete off, both stored on") << true << true << "delete" << true << false;
    }

    void options()
    {
        QFETCH(bool, backupBefore);
        QFETCH(bool, deleteBefore);
        QFETCH(QString, clicked);
        QFETCH(bool, backupAfter);
        QFETCH(bool, deleteAfter);
        // The settings are written before the window is made, so the page change loads them into
        // the boxes.
        Info.SetVariable(ivBACKUPONREADLOGFILE, backupBefore);
        Info.SetVariable(ivDELETEONREADLOGFILE, deleteBefore);
        auto w = windowOnCopyFolder();
        QCOMPARE(w->BackupOnReadCB->isChecked(), backupBefore);
        QCOMPARE(w->DeleteOnReadCB->isChecked(), deleteBefore);

        (clicked == "backup" ? w->BackupOnReadCB : w->DeleteOnReadCB)->click();
        QCOMPARE(w->BackupOnReadCB->isChecked(), backupAfter);
        QCOMPARE(w->DeleteOnReadCB->isChecked(), deleteAfter);
        // Both settings are compared, so the partner that was unchecked must be stored as well.
        QCOMPARE(Info.ReturnVariable(ivBACKUPONREADLOGFILE).toBool(), backupAfter);
        QCOMPARE(Info.ReturnVariable(ivDELETEONREADLOGFILE).toBool(), deleteAfter);
    }

    // "Load File from Directory" opens the page on the copy folder without the page
    // change: the list keeps showing every file, the boxes keep their state.
    void loadFileFromDirectory()
    {
        makeFiles({"a.wss", "notes.txt"});
        // Backup is on in the settings, yet the box must stay unchecked, because the command alone
        // does not load the options.
        Info.SetVariable(ivBACKUPONREADLOGFILE, true);
        auto w = std::make_unique<TMainFrm>();
        // The log file tab stays hidden until the command shows it.
        QVERIFY(!w->PageCtrl->isTabVisible(w->PageCtrl->indexOf(w->LogFileListSHT)));
        w->LoadFilefromDirectory1->trigger();
        QVERIFY(w->PageCtrl->isTabVisible(w->PageCtrl->indexOf(w->LogFileListSHT)));
        QCOMPARE(w->PageCtrl->currentWidget(), w->LogFileListSHT);
        // The log file group shows and the download group stays hidden.
        QVERIFY(!w->LogFileGB->isHidden());
        QVERIFY(w->DownloadGB->isHidden());
        QCOMPARE(w->CheckFileListBox->directory(), copyFolder());
        // Unfiltered: the text file is listed next to the log file.
        QCOMPARE(w->CheckFileListBox->fileNames(), (QStringList{"a.wss", "notes.txt"}));
        QVERIFY(!w->BackupOnReadCB->isChecked());
    }
};

QTEST_MAIN(TstFileListCommands)
#include "tst_filelistcommands.moc"
