/*
 * Exercises the viewer page of the main window: the download list and its navigator, sorting, the
 * unit description lookup, the event count, and switching to another database file. Each slot
 * fills a fresh fixture database, opens the data module and shows a window. It then drives the
 * grid, navigator or File menu and compares the current download, the description label, the event
 * count and any dialogs the fixture recorded. Several slots replace the data module with an
 * unopened one to show how the window behaves without a connection. The file dialog is answered by
 * a step queued on the fixture before the menu action that opens it.
 */
#include "Errors.h"
#include "ViewerFixture.h"
#include "app/CaptionDataLabel.h"
#include "app/DBNavigator.h"
#include "app/TMainFrm.h"
#include "database/Schema.h"
#include "settings/tInfo.h"
#include "viewer/DBGrid.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Three downloads: 1 of "1111" (registered, 2 events), 2 of "2222" (not registered,
// 3 events), 3 of "3333" (registered, 1 event).
void fillThreeDownloads(ViewerFixture& f)
{
    // Downloads are numbered 1 to 3 in the order they are added. Their event times make the
    // first-event order (2, 1, 3) differ from both the download order and the plant order, which
    // the sort cases rely on.
    f.addDownload("1111", 2, QDateTime(QDate(2015, 3, 16), QTime(8, 0)));
    f.addDownload("2222", 3, QDateTime(QDate(2015, 2, 1), QTime(10, 0)));
    f.addDownload("3333", 1, QDateTime(QDate(2015, 4, 20), QTime(23, 59, 59)));
    f.registerUnit("1111", "Tower crane north");
    f.registerUnit("3333", "Mobile crane 3");
}

QString description(TMainFrm& w)
{
    return w.DownloadLBL->data();
}

void clickRow(DBGrid* grid, int row, int column = 1)
{
    // Scrolling first keeps the cell visible, so the centre of its visual rectangle is a point
    // inside the viewport that the click can reach.
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

DBNavigator::Button buttonNamed(const QString& name)
{
    // Only the four moving buttons are named. Any other name gives a default-constructed value.
    static const QMap<QString, DBNavigator::Button> names{{"First", DBNavigator::First},
                                                          {"Prior", DBNavigator::Prior},
                                                          {"Next", DBNavigator::Next},
                                                          {"Last", DBNavigator::Last}};
    return names.value(name);
}

} // namespace

class TstViewer : public QObject
{
    Q_OBJECT

private slots:
    void startShowsTheNewestDownload()
    {
        ViewerFixture f;
        fillThreeDownloads(f);
        f.open();
        TMainFrm w;
        showWindow(w);
        // The newest download is current, which is zero-based row 2. The event count 6 is the sum
        // over all downloads: 2 + 3 + 1.
        QCOMPARE(currentDownload(*f.dm), 3);
        QCOMPARE(description(w), QStringLiteral("Mobile crane 3"));
        // text() carries the caption prefix, while data() gives only the description that was
        // looked up.
        QCOMPARE(w.DownloadLBL->text(), QStringLiteral("Unit Description : Mobile crane 3"));
        QCOMPARE(w.NumEvents->text(), QStringLiteral("6"));
        QVERIFY(w.NumEvents->font().bold());
        QCOMPARE(w.LoggedEntriesLabel->text(), QStringLiteral("Number of logged data entries :"));
        QCOMPARE(w.EventDBGrid->currentRow(), 2);
        QCOMPARE(w.EventDBGrid->currentIndex().row(), 2);
        QVERIFY(w.MainDBNav->isEnabled() && w.MainDBNav->isVisible());
        QVERIFY(w.DataBaseConnected());
        QCOMPARE(f.dialogs.texts(), QStringList());
        // The first status panel stays empty when every table is found, unlike in
        // missingTableTurnsTheStatusBarRed.
        QCOMPARE(w.StatusBarPanel[0]->text(), QString());
    }

    void columnsOfTheList()
    {
        ViewerFixture f;
        fillThreeDownloads(f);
        f.open();
        TMainFrm w;
        showWindow(w);
        DBGrid* grid = w.EventDBGrid;
        QHeaderView* header = grid->horizontalHeader();
        const QStringList headers{"DownLoad", "Plant ID", "DownloadDateTime", "First Event",
                                  "Last Event"};
        const QList<int> widths{70, 250, 200, 140, 140};
        // The lambda walks the columns by visual position, so it checks the order the user sees as
        // well as each header's text and width.
        const auto checkColumns = [&] {
            QCOMPARE(grid->model()->columnCount(), headers.size());
            QCOMPARE(grid->verticalHeader()->width(), 20);
            for (int visual = 0; visual < headers.size(); ++visual) {
                const int logical = header->logicalIndex(visual);
                QCOMPARE(grid->model()->headerData(logical, Qt::Horizontal).toString(),
                         headers[visual]);
                QCOMPARE(header->sectionSize(logical), widths[visual]);
            }
        };
        checkColumns();
        // The download's row, as stored, with the period its events cover.
        QCOMPARE(grid->text(0, "DownLoad"), QStringLiteral("1"));
        // Cells are read by field name ("CraneID"), not by the header text ("Plant ID").
        QCOMPARE(grid->text(0, "CraneID"), QStringLiteral("1111"));
        QCOMPARE(grid->text(0, "DateTime"), QStringLiteral("2026-05-14 09:30:12"));
        // FromDate and ToDate give the earliest and latest event of the row's download; DateTime
        // is the download's own stamp.
        QCOMPARE(grid->text(1, "FromDate"), QStringLiteral("2015-02-01 10:00:00"));
        QCOMPARE(grid->text(1, "ToDate"), QStringLiteral("2015-02-01 10:02:00"));
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The import's popup opens over the grid.
        QCOMPARE(grid->contextMenuPolicy(), Qt::CustomContextMenu);
        // Emitting the signal directly opens the popup without a mouse event, which shows the
        // grid's custom menu policy is wired to it.
        emit grid->customContextMenuRequested(QPoint(10, 10));
        QVERIFY(w.FileLoadPopupMenu->isVisible());
        w.FileLoadPopupMenu->close();
        QVERIFY(header->isSortIndicatorShown());

        // Whatever the user did to the columns, the page rebuilds them.
        header->resizeSection(header->logicalIndex(1), 33);
        // Resizing and moving sections, then leaving and re-entering the page, must leave the same
        // columns, widths and order as before.
        header->moveSection(2, 0);
        w.PageCtrl->setCurrentWidget(w.UnitRegisterSHT);
        w.PageCtrl->setCurrentWidget(w.DBViewerSHT);
        checkColumns();
    }

    void navigatorMovesTheCurrentDownload_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<int>("download");
        QTest::addColumn<QString>("unit");
        // Every row starts from download 3, the one current after start. For example, two Prior
        // presses step from 3 to 1.
        QTest::newRow("first") << QStringList{"First"} << 1 << "Tower crane north";
        QTest::newRow("unregistered unit") << QStringList{"First", "Next"} << 2 << "";
        QTest::newRow("next at the end stays") << QStringList{"Next"} << 3 << "Mobile crane 3";
        QTest::newRow("prior") << QStringList{"Prior", "Prior"} << 1 << "Tower crane north";
        QTest::newRow("prior at the start stays")
            << QStringList{"First", "Prior"} << 1 << "Tower crane north";
        QTest::newRow("last") << QStringList{"First", "Last"} << 3 << "Mobile crane 3";
    }

    void navigatorMovesTheCurrentDownload()
    {
        QFETCH(QStringList, presses);
        QFETCH(int, download);
        QFETCH(QString, unit);
        ViewerFixture f;
        fillThreeDownloads(f);
        f.open();
        TMainFrm w;
        showWindow(w);
        for (const QString& name : presses)
            w.MainDBNav->button(buttonNamed(name))->click();
        QCOMPARE(currentDownload(*f.dm), download);
        QCOMPARE(description(w), unit);
        QCOMPARE(w.EventDBGrid->currentIndex().row(), download - 1);
        // The current download's row is marked in the vertical header by the arrow glyph.
        QCOMPARE(w.EventDBGrid->model()->headerData(download - 1, Qt::Vertical).toString(),
                 QStringLiteral("\u25B6"));
        // The count is written again by every refresh.
        QCOMPARE(w.NumEvents->text(), QStringLiteral("6"));
        // Only the moves that lead somewhere can be pressed.
        QCOMPARE(w.MainDBNav->button(DBNavigator::First)->isEnabled(), download > 1);
        // At download 1 First and Prior are disabled, and at download 3 Next and Last are
        // disabled.
        QCOMPARE(w.MainDBNav->button(DBNavigator::Prior)->isEnabled(), download > 1);
        QCOMPARE(w.MainDBNav->button(DBNavigator::Next)->isEnabled(), download < 3);
        QCOMPARE(w.MainDBNav->button(DBNavigator::Last)->isEnabled(), download < 3);
    }

    void sortedListStillFindsTheClickedDownload_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("download");
        QTest::addColumn<QString>("unit");
        // Plant ID descending: 3333, 2222, 1111.
        QTest::newRow("plant id descending, top row")
            << "CraneID" << int(Qt::DescendingOrder) << 0 << 3 << "Mobile crane 3";
        // After sorting, a clicked row must select the download shown in that row, not the one at
        // that row number in the dataset. With descending plant IDs, row 2 holds download 1.
        QTest::newRow("plant id descending, bottom row")
            << "CraneID" << int(Qt::DescendingOrder) << 2 << 1 << "Tower crane north";
        // First event ascending: 2 (February), 1 (March), 3 (April).
        QTest::newRow("first event ascending, top row")
            << "FromDate" << int(Qt::AscendingOrder) << 0 << 2 << "";
        QTest::newRow("first event ascending, middle row")
            << "FromDate" << int(Qt::AscendingOrder) << 1 << 1 << "Tower crane north";
    }

    void sortedListStillFindsTheClickedDownload()
    {
        QFETCH(QString, field);
        QFETCH(int, order);
        QFETCH(int, row);
        QFETCH(int, download);
        QFETCH(QString, unit);
        ViewerFixture f;
        fillThreeDownloads(f);
        f.open();
        TMainFrm w;
        showWindow(w);
        DBGrid* grid = w.EventDBGrid;
        const int column = grid->gridModel()->columnOf(field);
        // A header click sorts ascending, a second one descending.
        const int section = grid->horizontalHeader()->sectionViewportPosition(column) + 5;
        // Five pixels past the section's left edge and half the header's height lands inside the
        // sorted column's header.
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(section, grid->horizontalHeader()->height() / 2));
        if (order == Qt::DescendingOrder)
            QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(section, grid->horizontalHeader()->height() / 2));
        QCOMPARE(grid->horizontalHeader()->sortIndicatorOrder(), Qt::SortOrder(order));
        // The sort leaves the dataset alone.
        QCOMPARE(currentDownload(*f.dm), 3);

        // The sort changes only the view, so the dataset still sits on download 3 until a row is
        // clicked.
        clickRow(grid, row);
        QCOMPARE(currentDownload(*f.dm), download);
        QCOMPARE(grid->text(row, "DownLoad"), QString::number(download));
        QCOMPARE(description(w), unit);
        QCOMPARE(grid->currentIndex().row(), row);
    }

    void keysMoveTheCurrentDownloadToo()
    {
        ViewerFixture f;
        fillThreeDownloads(f);
        f.open();
        TMainFrm w;
        showWindow(w);
        w.EventDBGrid->setFocus();
        // Up from row 2 moves to download 2, whose unit 2222 is not registered, so the description
        // is empty.
        QTest::keyClick(w.EventDBGrid, Qt::Key_Up);
        QCOMPARE(currentDownload(*f.dm), 2);
        QCOMPARE(description(w), QString());
    }

    void emptyListStillCountsTheEvents()
    {
        ViewerFixture f;
        // Events left behind by downloads deleted elsewhere.
        QVERIFY(f.exec("INSERT INTO \"EventTable\" (\"DownLoad\", \"DateTime\", \"ErrorCode\") "
                       "VALUES (7, '2015-03-16 08:00:00', '2'), (7, NULL, '3')"));
        f.registerUnit("1111", "Tower crane north");
        f.open();
        TMainFrm w;
        showWindow(w);
        // The events belong to download 7, which has no row, so the list is empty. The count of 2
        // is taken over all event rows regardless of downloads.
        QCOMPARE(w.EventDBGrid->model()->rowCount(), 0);
        QCOMPARE(w.EventDBGrid->currentRow(), -1);
        QCOMPARE(description(w), QString());
        // With no current download, the description query is bound to a null string.
        QCOMPARE(f.dm->L3DownLoadEventQuery.boundValues(), QVariantList{QString()});
        QCOMPARE(w.NumEvents->text(), QStringLiteral("2"));
        w.MainDBNav->button(DBNavigator::Next)->click();
        // A navigator press on an empty list refreshes the page but leaves the count unchanged.
        QCOMPARE(w.NumEvents->text(), QStringLiteral("2"));
    }

    void unitLookUp_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QString>("unit");
        // When a serial is registered twice, the first stored row wins. The match is
        // case-sensitive, and quotes are compared literally.
        QTest::newRow("not registered") << "4444" << QStringList{"1111=One"} << "";
        QTest::newRow("registered twice: the first row")
            << "4444" << QStringList{"4444=First of two", "4444=Second of two"} << "First of two";
        QTest::newRow("case counts") << "ab12" << QStringList{"AB12=Upper case"} << "";
        QTest::newRow("quotes are plain text")
            << "12\"34' OR 1=1" << QStringList{"1111=One", "12\"34' OR 1=1=Quoted"} << "Quoted";
    }

    void unitLookUp()
    {
        QFETCH(QString, serial);
        QFETCH(QStringList, units);
        QFETCH(QString, unit);
        ViewerFixture f;
        f.addDownload(serial);
        // section splits at the last '=', so "12\"34' OR 1=1=Quoted" gives the serial "12\"34' OR
        // 1=1" and the description "Quoted".
        for (const QString& u : units)
            f.registerUnit(u.section('=', 0, -2), u.section('=', -1));
        f.open();
        TMainFrm w;
        showWindow(w);
        QCOMPARE(description(w), unit);
        // The lookup query receives the serial exactly as stored with the download, as its only
        // bound value.
        QCOMPARE(f.dm->L3DownLoadEventQuery.boundValues(), QVariantList{serial});
    }

    void withoutDatabase()
    {
        ViewerFixture f;
        f.addDownload("1111");
        // A data module whose database did not open.
        f.dm.reset();
        // A fresh, unopened data module is put in place before the window is built, so the start
        // runs without a connection.
        f.dm = std::make_unique<TdmDataBase>();
        TMainFrm w;
        showWindow(w);
        QVERIFY(f.dialogs.texts().contains("Connection to DataBase Failed"));
        // Without a connection the count reads 0, the description stays empty and the list has no
        // rows.
        QCOMPARE(w.NumEvents->text(), QStringLiteral("0"));
        QCOMPARE(description(w), QString());
        QCOMPARE(w.EventDBGrid->model()->rowCount(), 0);
        // The navigator and the page change do nothing without a database, and say nothing.
        f.dialogs.clear();
        w.MainDBNav->button(DBNavigator::Next)->click();
        w.PageCtrl->setCurrentWidget(w.UnitRegisterSHT);
        w.PageCtrl->setCurrentWidget(w.DBViewerSHT);
        QCOMPARE(f.dialogs.texts(), QStringList());
    }

    void missingTableTurnsTheStatusBarRed()
    {
        ViewerFixture f;
        // Dropping the table, closing the module and making the file read-only together keep the
        // data module's check from creating the table again.
        QVERIFY(f.exec("DROP TABLE \"EquipmentTable\""));
        f.dm.reset();
        // Read-only: the check cannot create the missing table.
        QFile::setPermissions(f.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        f.dm = std::make_unique<TdmDataBase>();
        // Opening may throw when the equipment table cannot be opened; the error is caught so the
        // window can still be built.
        try {
            f.open();
        } catch (const GustrelError&) {
            // The equipment table cannot be opened; the start goes on.
        }
        TMainFrm w;
        showWindow(w);
        QCOMPARE(f.dialogs.texts().first(),
                 QStringLiteral("Error while trying to create table :- EquipmentTable"));
        QCOMPARE(w.StatusBarPanel[0]->text(), QStringLiteral("Not all Tables Found!"));
        // The status bar's window colour turns red, and autoFillBackground must be set for a
        // widget to paint that palette colour.
        QCOMPARE(w.StatusBar->palette().color(QPalette::Window), QColor(Qt::red));
        QVERIFY(w.StatusBar->autoFillBackground());
    }

    void aStartWithoutDatabaseCompletesAfterASwitch()
    {
        ViewerFixture f;
        f.addDownload("1111", 4);
        f.dm.reset();
        f.dm = std::make_unique<TdmDataBase>();
        // The stored database name points to a file that does not exist, so the window's creation
        // cannot complete until a database is loaded.
        Info.SetVariable(ivDATABASENAME, QStringLiteral("Missing.sqlite"));
        TMainFrm w;
        QVERIFY(!w.CreationCompleted);
        showWindow(w);
        f.forms.then([&](QDialog& form) {
            static_cast<QFileDialog&>(form).selectFile(f.path());
            return int(QDialog::Accepted);
        });
        // Loading the fixture file through the menu completes the creation, connects the module,
        // shows its 4 events and stores that file's name.
        w.LoadDatabaseFile1->trigger();
        QVERIFY(w.CreationCompleted);
        QVERIFY(f.dm->isConnected());
        QCOMPARE(w.NumEvents->text(), QStringLiteral("4"));
        QCOMPARE(Info.ReturnVariable(ivDATABASENAME).toString(),
                 QStringLiteral("GustrelDB.sqlite"));
    }

    void loadDatabaseFile_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("another database") << "other";
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("not a database") << "text";
    }

    void loadDatabaseFile()
    {
        QFETCH(QString, choice);
        ViewerFixture f;
        fillThreeDownloads(f);
        f.open();
        const QString otherFolder = f.env.root() + "/other";
        QDir().mkpath(otherFolder);
        const QString other = otherFolder + "/Fleet.sqlite";
        {
            // The second database is built inside a block so the writer is destroyed before the
            // window starts. It holds one download of unit 9999 with two events.
            createDatabaseFile(other);
            TdmDataBase writer;
            writer.OpenDBConnection(other);
            writer.DownloadTableUpdateFileSerialNum("9999");
            WindEvent e;
            e.code = 2;
            e.dateTime = QDateTime(QDate(2016, 1, 2), QTime(3, 4, 5));
            writer.appendEventRows(e);
            writer.appendEventRows(e);
            writer.commit();
        }
        // A plain text file with a .sqlite extension passes the dialog's filter but cannot be
        // opened as a database.
        const QString text = otherFolder + "/notes.sqlite";
        {
            QFile t(text);
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("These are not the rows you are looking for.\n");
        }
        TMainFrm w;
        showWindow(w);
        f.dialogs.clear();
        // The stored path is kept so the cancelled and failed cases can show that it did not
        // change.
        const QString storedPath = Info.ReturnVariable(ivDATABASEPATH).toString();

        QString directory, preset;
        QStringList filters;
        // The step records the dialog's starting folder, its filters and its preset file before
        // answering with the case's choice.
        f.forms.then([&](QDialog& form) {
            auto& dialog = static_cast<QFileDialog&>(form);
            directory = dialog.directory().absolutePath();
            filters = dialog.nameFilters();
            preset = dialog.selectedFiles().value(0);
            if (choice == "cancel")
                return int(QDialog::Rejected);
            dialog.selectFile(choice == "other" ? other : text);
            return int(QDialog::Accepted);
        });
        w.LoadDatabaseFile1->trigger();
        QCOMPARE(f.forms.names(), QStringList{"LoadDatabaseDialog"});
        QCOMPARE(directory, QDir(f.env.root()).absolutePath());
        QCOMPARE(QFileInfo(preset).fileName(), QStringLiteral("GustrelDB.sqlite"));
        QCOMPARE(filters, QStringList{"Gustrel Database (*.sqlite *.db)"});

        if (choice == "other") {
            QCOMPARE(f.dialogs.texts(), QStringList());
            // The path is stored with native separators and a trailing separator, and the file
            // name is stored separately.
            QCOMPARE(Info.ReturnVariable(ivDATABASEPATH).toString(),
                     QDir::toNativeSeparators(otherFolder) + QDir::separator());
            QCOMPARE(Info.ReturnVariable(ivDATABASENAME).toString(),
                     QStringLiteral("Fleet.sqlite"));
            QCOMPARE(w.NumEvents->text(), QStringLiteral("2"));
            QCOMPARE(w.EventDBGrid->model()->rowCount(), 1);
            QCOMPARE(w.EventDBGrid->text(0, "CraneID"), QStringLiteral("9999"));
            QCOMPARE(description(w), QString());
            // After the switch the viewer shows the new file's single download. Its unit is not
            // registered there, and the equipment table is not reopened.
            QVERIFY(!f.dm->L3EquipmentTbl.active());
        } else {
            QCOMPARE(Info.ReturnVariable(ivDATABASEPATH).toString(), storedPath);
            QCOMPARE(Info.ReturnVariable(ivDATABASENAME).toString(),
                     QStringLiteral("GustrelDB.sqlite"));
        }
        if (choice == "cancel") {
            QCOMPARE(f.dialogs.texts(), QStringList());
            QVERIFY(f.dm->isConnected());
            QCOMPARE(w.EventDBGrid->model()->rowCount(), 3);
        }
        if (choice == "text") {
            QCOMPARE(f.dialogs.shown().size(), 1);
            QCOMPARE(f.dialogs.shown().first().kind, Dialogs::Kind::Error);
            // The error names the chosen file in native separator form. The module ends
            // disconnected, so the count falls to 0.
            QVERIFY(f.dialogs.texts().first().contains(QDir::toNativeSeparators(text)));
            QVERIFY(!f.dm->isConnected());
            QCOMPARE(w.NumEvents->text(), QStringLiteral("0"));
        }
    }
};

QTEST_MAIN(TstViewer)
#include "tst_viewer.moc"
