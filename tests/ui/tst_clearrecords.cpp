/*
 * Tests the record-clearing form on its own and opened from the main window's menu command, on a
 * fixture database holding three downloads. Each menu test queues a form step that sets the date
 * pickers, presses Delete, once or several times, and then Close. The results checked are the
 * message box texts, the event count label and the downloads left in the grid. The fixture's
 * frozen clock decides the day the pickers start on.
 */
#include "ViewerFixture.h"
#include "app/CaptionDataLabel.h"
#include "app/TMainFrm.h"
#include "database/TClearRecrds.h"
#include "platform/Clock.h"
#include "viewer/DBGrid.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

namespace {

// Downloads 1 "1111" on 2015-03-16 (3 events, 08:00 to 08:02), 2 "2222" on 2015-03-17
// (2 events), 3 "3333" without events.
void fillDownloads(ViewerFixture& f)
{
    f.addDownload("1111", 3, QDateTime(QDate(2015, 3, 16), QTime(8, 0)));
    // Starting at 23:58, the two events one minute apart stay on the same day.
    f.addDownload("2222", 2, QDateTime(QDate(2015, 3, 17), QTime(23, 58)));
    // This download never has events; the expectations show it goes with the first range that
    // deletes any event, whatever that range's days.
    f.addDownload("3333", 0);
}

// The clearing form answered: for each range, the pickers set and "Delete" pressed; then
// "Close". Records the days the pickers showed when the form opened.
ScriptedForms::Step clear(const QList<QPair<QDate, QDate>>& ranges, QList<QDate>* shown = nullptr)
{
    // The ranges and the pointer are captured by value; the list the pointer names must outlive
    // the form's opening.
    return [ranges, shown](QDialog& form) {
        // The cast holds only while the step is met by the clearing form.
        auto& f = static_cast<TClearRecrds&>(form);
        if (shown)
            *shown = {f.FromDateTimePicker->date(), f.ToDateTimePicker->date()};
        for (const auto& [first, last] : ranges) {
            f.FromDateTimePicker->setDate(first);
            f.ToDateTimePicker->setDate(last);
            f.DeleteRecordsGB->click();
        }
        f.CloseDeleteRecsGB->click();
        // The result the form closed with is what the form callback returns.
        return f.result();
    };
}

// The next control the Tab key reaches.
QWidget* nextTabStop(QWidget* w)
{
    // Walks the focus chain, skipping widgets without Tab focus; when none has it, the walk comes
    // back and returns w itself.
    QWidget* next = w->nextInFocusChain();
    while (next != w && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

class TstClearRecords : public QObject
{
    Q_OBJECT

private slots:
    void form()
    {
        ViewerFixture f;
        TClearRecrds form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Clear Records"));
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(form.size(), QSize(272, 261));
        QCOMPARE(form.AdvGroupBox1->title(), QStringLiteral("Delete Data Date Range..."));
        QCOMPARE(form.Label1->text(), QStringLiteral("To Date:"));
        QCOMPARE(form.Label1->buddy(), form.ToDateTimePicker);
        QCOMPARE(form.DeleteRecordsGB->text(), QStringLiteral("Delete"));
        QCOMPARE(form.CloseDeleteRecsGB->text(), QStringLiteral("Close"));
        // Tab from Delete must land on Close.
        QCOMPARE(nextTabStop(form.DeleteRecordsGB), form.CloseDeleteRecsGB);
        QVERIFY(form.FromDateTimePicker->calendarPopup());
        QCOMPARE(form.FromDateTimePicker->parentWidget(), form.AdvGroupBox1);
        // The label stands between the pickers, above the lower one.
        QLayout* range = form.AdvGroupBox1->layout();
        // The layout order fixes the from picker, the label and the to picker from top to bottom.
        QCOMPARE(range->indexOf(form.FromDateTimePicker), 0);
        QCOMPARE(range->indexOf(form.Label1), 1);
        QCOMPARE(range->indexOf(form.ToDateTimePicker), 2);
    }

    void clearingFromTheMenu_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("downloads");
        QTest::addColumn<QString>("count");
        // One day removes the three events of the first download and two downloads, that one and
        // the eventless one; five events less three leaves a count of 2 and only the second
        // download in the grid.
        QTest::newRow("one day") << QDate(2015, 3, 16) << QDate(2015, 3, 16)
                                 << QStringList{"3 Event Records Deleted!",
                                                "2 Downloads Records Deleted!"}
                                 << QStringList{"2222"} << "2";
        // An inverted range deletes nothing and reports only the event message; no download
        // message is shown when no event goes.
        QTest::newRow("inverted range")
            << QDate(2015, 3, 17) << QDate(2015, 3, 16) << QStringList{"0 Event Records Deleted!"}
            << QStringList{"1111", "2222", "3333"} << "5";
        QTest::newRow("range without events")
            << QDate(2016, 1, 1) << QDate(2016, 1, 31) << QStringList{"0 Event Records Deleted!"}
            << QStringList{"1111", "2222", "3333"} << "5";
        // Both days remove all five events and every download, the eventless one included.
        QTest::newRow("both days")
            << QDate(2015, 3, 16) << QDate(2015, 3, 17)
            << QStringList{"5 Event Records Deleted!", "3 Downloads Records Deleted!"}
            << QStringList() << "0";
    }

    void clearingFromTheMenu()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, downloads);
        QFETCH(QString, count);
        ViewerFixture f;
        fillDownloads(f);
        f.open();
        TMainFrm w;
        showWindow(w);
        // Boxes shown while the window started are dropped, so texts() holds only the clearing's
        // messages.
        f.dialogs.clear();
        QString countAfterDelete;
        f.forms.then([&](QDialog& form) {
            auto& clearing = static_cast<TClearRecrds&>(form);
            clearing.FromDateTimePicker->setDate(first);
            clearing.ToDateTimePicker->setDate(last);
            clearing.DeleteRecordsGB->click();
            // The count is shown as soon as events are gone, with the form still open.
            countAfterDelete = w.NumEvents->text();
            clearing.CloseDeleteRecsGB->click();
            return clearing.result();
        });
        w.ClearOldRecords->trigger();
        // Exactly one form must be shown, known by its object name.
        QCOMPARE(f.forms.names(), QStringList{"TClearRecrds"});
        QCOMPARE(f.dialogs.texts(), messages);
        QCOMPARE(countAfterDelete, count);
        QCOMPARE(w.NumEvents->text(), count);
        // Both tables must be open again after the deletion so the window can show what is left.
        QVERIFY(f.dm->L3EventTblOrig.active());
        QVERIFY(f.dm->L3DownLoadTbl.active());
        QStringList listed;
        // Each grid row is one remaining download, read by its serial.
        for (int row = 0; row < w.EventDBGrid->model()->rowCount(); ++row)
            listed << w.EventDBGrid->text(row, "CraneID");
        QCOMPARE(listed, downloads);
    }

    void picksStartOnTodayAtEveryOpening()
    {
        ViewerFixture f;
        fillDownloads(f);
        f.open();
        TMainFrm w;
        showWindow(w);
        QList<QDate> firstOpening, secondOpening;
        f.forms.then(clear({{QDate(2015, 3, 1), QDate(2015, 3, 2)}}, &firstOpening));
        // The second step presses nothing and only records the days its pickers opened with.
        f.forms.then(clear({}, &secondOpening));
        w.ClearOldRecords->trigger();
        // Moving the clock into the next day between the two openings shows that the pickers are
        // set from the clock at each opening and keep nothing of the first opening's edits.
        Clock::setSource([] { return QDateTime(QDate(2026, 5, 15), QTime(0, 0, 1)); });
        w.ClearOldRecords->trigger();
        QCOMPARE(firstOpening, (QList<QDate>{QDate(2026, 5, 14), QDate(2026, 5, 14)}));
        QCOMPARE(secondOpening, (QList<QDate>{QDate(2026, 5, 15), QDate(2026, 5, 15)}));
    }

    void severalRangesInOneOpening()
    {
        ViewerFixture f;
        fillDownloads(f);
        f.open();
        TMainFrm w;
        showWindow(w);
        f.dialogs.clear();
        // The second day goes first: its two events, with its download and the eventless one (2
        // downloads); then the first day's three events take the last download. Nothing is left,
        // so the count reads 0, the grid is empty and the download label has no data.
        f.forms.then(clear(
            {{QDate(2015, 3, 17), QDate(2015, 3, 17)}, {QDate(2015, 3, 16), QDate(2015, 3, 16)}}));
        w.ClearOldRecords->trigger();
        QCOMPARE(f.dialogs.texts(),
                 (QStringList{"2 Event Records Deleted!", "2 Downloads Records Deleted!",
                              "3 Event Records Deleted!", "1 Downloads Records Deleted!"}));
        QCOMPARE(w.NumEvents->text(), QStringLiteral("0"));
        QCOMPARE(w.EventDBGrid->model()->rowCount(), 0);
        QCOMPARE(w.DownloadLBL->data(), QString());
    }
};

QTEST_MAIN(TstClearRecords)
#include "tst_clearrecords.moc"
