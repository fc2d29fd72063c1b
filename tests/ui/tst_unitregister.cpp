/*
 * Drives the main window's unit register page against a fixture database that holds two registered
 * units, one of which has a download. Each slot builds its own fixture and window, then works the
 * page through its navigator, grid, description edit and the serial-number form. It then checks
 * the stored equipment rows, the dataset state and the messages shown. Forms and message boxes are
 * answered by steps queued on the fixture before the action that opens them, and the fixture keeps
 * what was shown, so a slot clears those records first when only its own messages should count.
 */
#include "ViewerFixture.h"
#include "app/CaptionDataLabel.h"
#include "app/DBNavigator.h"
#include "app/TMainFrm.h"
#include "viewer/DBEdit.h"
#include "viewer/DBGrid.h"
#include "viewer/TSerialNumberFRM.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Units 1111 "Tower crane north" and 2222 "Mobile crane 2"; one download of 2222.
void fillRegister(ViewerFixture& f)
{
    f.registerUnit("1111", "Tower crane north");
    f.registerUnit("2222", "Mobile crane 2");
    f.addDownload("2222");
}

// The entry form answered with text typed in (nothing typed for a null text) and the
// button pressed.
ScriptedForms::Step enter(const QString& text, const QString& button = "AddBTN")
{
    // Clearing before typing replaces whatever the form already shows, and a null text skips both
    // steps so the preset text is submitted unchanged. The step returns the form's result after
    // the click, so the answer reflects the button that was pressed.
    return [text, button](QDialog& form) {
        auto* edit = form.findChild<QLineEdit*>("SerialNumEDT");
        if (!text.isNull()) {
            edit->clear();
            QTest::keyClicks(edit, text);
        }
        form.findChild<QPushButton*>(button)->click();
        return form.result();
    };
}

QStringList registered(ViewerFixture& f)
{
    QStringList out;
    // Rows come back ordered by serial compared as text, and a NULL description is written as
    // "NULL" to keep it apart from an empty one; "5555=" therefore means an empty string was
    // stored.
    QSqlQuery q = f.dm->L3ADOConnection().exec(
        "SELECT \"SerialNumber\", \"Description\" FROM \"EquipmentTable\" ORDER BY "
        "\"SerialNumber\"");
    while (q.next())
        out << q.value(0).toString() + "=" + (q.isNull(1) ? "NULL" : q.value(1).toString());
    return out;
}

QString currentUnit(ViewerFixture& f)
{
    return f.dm->L3EquipmentTbl.fieldByName("SerialNumber").toString();
}

void press(TMainFrm& w, DBNavigator::Button b)
{
    w.UnitRegisterNavigator->button(b)->click();
}

// The window shown, on the unit register page.
void showRegister(TMainFrm& w)
{
    // Showing the window first means the page change below counts as entering the page, which is
    // what opens the equipment table.
    showWindow(w);
    w.PageCtrl->setCurrentWidget(w.UnitRegisterSHT);
}

} // namespace

class TstUnitRegister : public QObject
{
    Q_OBJECT

private slots:
    void enteringThePage()
    {
        ViewerFixture f;
        fillRegister(f);
        f.open();
        // The table is closed before the window exists, so the checks that follow show that
        // selecting the page, not building the window, opens it again.
        f.dm->L3EquipmentTbl.close();
        TMainFrm w;
        showWindow(w);
        QVERIFY(!f.dm->L3EquipmentTbl.active());
        w.PageCtrl->setCurrentWidget(w.UnitRegisterSHT);
        QVERIFY(f.dm->L3EquipmentTbl.active());
        QVERIFY(w.DownloadGB->isHidden());
        QVERIFY(w.LogFileGB->isHidden());
        QCOMPARE(w.UnitRegisterSG->model()->rowCount(), 2);
        QCOMPARE(w.DBAdvEdit1->text(), QStringLiteral("Tower crane north"));
    }

    void controls()
    {
        ViewerFixture f;
        fillRegister(f);
        f.open();
        TMainFrm w;
        showRegister(w);
        QStringList buttons;
        // The comparison also fixes the order in which findChildren returns the navigator's
        // buttons, and it shows that no Edit, Refresh or Cancel button exists.
        for (auto* b : w.UnitRegisterNavigator->findChildren<QToolButton*>())
            buttons << b->objectName();
        QCOMPARE(buttons,
                 (QStringList{"First", "Prior", "Next", "Last", "Insert", "Delete", "Post"}));
        auto* label = w.findChild<QLabel*>("DBAdvEdit1Label");
        QCOMPARE(label->text(), QStringLiteral("Unit Description"));
        QCOMPARE(label->buddy(), w.DBAdvEdit1);
        QCOMPARE(w.DBAdvEdit1->maxLength(), 50);

        DBGrid* grid = w.UnitRegisterSG;
        QCOMPARE(grid->model()->columnCount(), 2);
        QCOMPARE(grid->verticalHeader()->width(), 20);
        // Columns are looked up by field name because the logical order can differ from the shown
        // one; the serial must still be displayed first, right-aligned, with the description
        // left-aligned.
        const int serial = grid->gridModel()->columnOf("SerialNumber");
        const int description = grid->gridModel()->columnOf("Description");
        QCOMPARE(grid->horizontalHeader()->visualIndex(serial), 0);
        QCOMPARE(grid->horizontalHeader()->sectionSize(serial), 120);
        QCOMPARE(grid->horizontalHeader()->sectionSize(description), 450);
        QCOMPARE(
            grid->model()->index(0, serial).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
        QCOMPARE(grid->model()
                         ->index(0, description)
                         .data(Qt::TextAlignmentRole)
                         .value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
        // The description cell is not editable in the grid; descriptions are changed only through
        // DBAdvEdit1.
        QVERIFY(!(grid->model()->flags(grid->model()->index(0, description)) & Qt::ItemIsEditable));

        // Neither typing into a cell nor the Insert key adds or changes a unit.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, description));
        QTest::keyClick(grid, Qt::Key_Insert);
        QTest::keyClicks(grid, "typed");
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(registered(f), (QStringList{"1111=Tower crane north", "2222=Mobile crane 2"}));
        // Browse state proves that the Insert key did not start an insert in the dataset, which
        // only the navigator's Insert button does.
        QCOMPARE(f.dm->L3EquipmentTbl.state(), TDataSet::State::Browse);
    }

    void serialNumberForm()
    {
        TSerialNumberFRM form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Serial Number Entry"));
        QCOMPARE(form.SerialNumLBL->text(), QStringLiteral("Unit Serial Number"));
        QCOMPARE(form.SerialNumLBL->buddy(), form.SerialNumEDT);
        QCOMPARE(form.AddBTN->text(), QStringLiteral("Add"));
        QCOMPARE(form.CancelBTN->text(), QStringLiteral("Cancel"));
    }

    void addingAUnit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QString>("current");
        // The rows expected whenever no unit is added. In that case the current unit stays 1111,
        // where the page opened, except for a duplicate, which moves to the existing unit.
        const QStringList before{"1111=Tower crane north", "2222=Mobile crane 2"};
        QTest::newRow("new unit") << "5555"
                                  << "AddBTN" << QStringList()
                                  << QStringList{"1111=Tower crane north", "2222=Mobile crane 2",
                                                 "5555="}
                                  << "5555";
        QTest::newRow("duplicate moves to it")
            << "2222"
            << "AddBTN" << QStringList{"Duplicate Unit Serial Number"} << before << "2222";
        QTest::newRow("cancelled") << "5555"
                                   << "CancelBTN" << QStringList() << before << "1111";
        QTest::newRow("empty refused")
            << ""
            << "AddBTN" << QStringList{"Enter the unit's serial number. No unit was added."}
            << before << "1111";
        // The limit is 15 characters: 16 are refused with a message that quotes the typed text and
        // its length, while exactly 15 are stored.
        QTest::newRow("16 characters refused")
            << "1234567890123456"
            << "AddBTN"
            << QStringList{"A unit serial number has at most 15 characters; \"1234567890123456\" "
                           "has 16. No unit was added."}
            << before << "1111";
        // Text ordering puts "123456789012345" between "1111" and "2222": it beats "1111" at the
        // second character ('2' over '1') and loses to "2222" at the first.
        QTest::newRow("15 characters")
            << "123456789012345"
            << "AddBTN" << QStringList()
            << QStringList{"1111=Tower crane north", "123456789012345=", "2222=Mobile crane 2"}
            << "123456789012345";
        // Quote and semicolon characters are stored exactly as typed, giving one new row whose
        // serial is the whole text.
        QTest::newRow("quotes are plain text")
            << "7'7\"; DROP"
            << "AddBTN" << QStringList()
            << QStringList{"1111=Tower crane north", "2222=Mobile crane 2", "7'7\"; DROP="}
            << "7'7\"; DROP";
        QTest::newRow("another case is another unit")
            << "ab12"
            << "AddBTN" << QStringList()
            << QStringList{"1111=Tower crane north", "2222=Mobile crane 2", "ab12="} << "ab12";
    }

    void addingAUnit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, units);
        QFETCH(QString, current);
        ViewerFixture f;
        fillRegister(f);
        f.open();
        TMainFrm w;
        showRegister(w);
        // Clearing drops anything shown while the window started, so only messages caused by the
        // Insert press are compared.
        f.dialogs.clear();
        f.forms.then(enter(typed, button));
        // Exactly one clicked signal is expected per press, whichever way the form is answered.
        QSignalSpy clicks(w.UnitRegisterNavigator, &DBNavigator::clicked);
        press(w, DBNavigator::Insert);
        QCOMPARE(f.forms.names(), QStringList{"TSerialNumberFRM"});
        QCOMPARE(f.dialogs.texts(), messages);
        QCOMPARE(registered(f), units);
        QCOMPARE(currentUnit(f), current);
        QCOMPARE(clicks.size(), 1);
        // Every outcome, whether added, refused, cancelled or duplicate, leaves the dataset in
        // Browse, with nothing half inserted.
        QCOMPARE(f.dm->L3EquipmentTbl.state(), TDataSet::State::Browse);
        // The grid lists what is stored and marks the current unit.
        QCOMPARE(w.UnitRegisterSG->model()->rowCount(), units.size());
        // The grid's marked row and its view index must both sit on the dataset's current unit, so
        // the grid follows the dataset after each reload.
        const int row = w.UnitRegisterSG->currentRow();
        QCOMPARE(w.UnitRegisterSG->text(row, "SerialNumber"), current);
        QCOMPARE(w.UnitRegisterSG->currentIndex().row(), row);
        // A duplicate is reported as a warning, while an empty or too long serial is an error.
        if (!messages.isEmpty())
            QCOMPARE(f.dialogs.shown().first().kind, messages.first().startsWith("Duplicate")
                                                         ? Dialogs::Kind::Warning
                                                         : Dialogs::Kind::Error);
    }

    void theFormKeepsTheLastSerialNumber()
    {
        ViewerFixture f;
        fillRegister(f);
        f.open();
        TMainFrm w;
        showRegister(w);
        // Two steps answer the two forms in order. The first adds 5555. The second records what
        // the reopened form shows, then presses Add without typing, so the kept "5555" is refused
        // as a duplicate and the register stays at three units.
        f.forms.then(enter("5555"));
        QString shownText;
        f.forms.then([&](QDialog& form) {
            shownText = form.findChild<QLineEdit*>("SerialNumEDT")->text();
            return enter(QString())(form);
        });
        press(w, DBNavigator::Insert);
        press(w, DBNavigator::Insert);
        QCOMPARE(shownText, QStringLiteral("5555"));
        QCOMPARE(f.dialogs.texts(), QStringList{"Duplicate Unit Serial Number"});
        QCOMPARE(registered(f).size(), 3);
    }

    void describingAndPosting()
    {
        ViewerFixture f;
        fillRegister(f);
        f.open();
        TMainFrm w;
        showRegister(w);
        f.forms.then(enter("2468"));
        press(w, DBNavigator::Insert);
        // A newly added unit starts with an empty description that can be edited.
        QCOMPARE(w.DBAdvEdit1->text(), QString());
        QVERIFY(!w.DBAdvEdit1->isReadOnly());

        QTest::keyClicks(w.DBAdvEdit1, "Crawler crane 8");
        // Typing into the description edit puts the dataset into Edit, and Post stores the text
        // and returns it to Browse.
        QCOMPARE(f.dm->L3EquipmentTbl.state(), TDataSet::State::Edit);
        press(w, DBNavigator::Post);
        QCOMPARE(f.dm->L3EquipmentTbl.state(), TDataSet::State::Browse);
        QVERIFY(registered(f).contains("2468=Crawler crane 8"));
        const int row = w.UnitRegisterSG->currentRow();
        QCOMPARE(w.UnitRegisterSG->text(row, "Description"), QStringLiteral("Crawler crane 8"));

        // A download of that unit now shows the description on the viewer page.
        f.addDownload("2468");
        // The new download is the last one, so Last on the viewer page reaches it, and the label
        // shows the description looked up for its serial.
        w.PageCtrl->setCurrentWidget(w.DBViewerSHT);
        w.MainDBNav->button(DBNavigator::Last)->click();
        QCOMPARE(w.DownloadLBL->data(), QStringLiteral("Crawler crane 8"));
    }

    void movingOnStoresTheDescription()
    {
        ViewerFixture f;
        fillRegister(f);
        f.open();
        TMainFrm w;
        showRegister(w);
        QCOMPARE(currentUnit(f), QStringLiteral("1111"));
        // Selecting all first makes the typed text replace the old description. Next then stores
        // the pending edit before moving, as the stored row shows.
        w.DBAdvEdit1->selectAll();
        QTest::keyClicks(w.DBAdvEdit1, "Luffing crane 1");
        press(w, DBNavigator::Next);
        QCOMPARE(currentUnit(f), QStringLiteral("2222"));
        QCOMPARE(w.DBAdvEdit1->text(), QStringLiteral("Mobile crane 2"));
        QVERIFY(registered(f).contains("1111=Luffing crane 1"));
    }

    void navigatorClicksRefreshTheViewer()
    {
        ViewerFixture f;
        fillRegister(f);
        f.open();
        TMainFrm w;
        showRegister(w);
        // The update goes straight to the database, bypassing the dataset. The label changes only
        // because the navigator press refreshes the viewer, whose single download belongs to unit
        // 2222.
        QVERIFY(f.exec("UPDATE \"EquipmentTable\" SET \"Description\" = 'Renamed' WHERE "
                       "\"SerialNumber\" = '2222'"));
        press(w, DBNavigator::Next);
        QCOMPARE(w.DownloadLBL->data(), QStringLiteral("Renamed"));
    }

    void deletingAUnit_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("units");
        // The answer column holds the button as an int and is cast back to Dialogs::Button before
        // it is queued for the confirmation.
        QTest::newRow("OK") << int(Dialogs::Ok) << QStringList{"1111=Tower crane north"};
        QTest::newRow("Cancel") << int(Dialogs::Cancel)
                                << QStringList{"1111=Tower crane north", "2222=Mobile crane 2"};
    }

    void deletingAUnit()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, units);
        ViewerFixture f;
        fillRegister(f);
        f.open();
        TMainFrm w;
        showRegister(w);
        // Last moves to unit 2222, the one with the download, so the label check below shows what
        // deleting that unit does to the viewer.
        press(w, DBNavigator::Last);
        f.dialogs.clear();
        f.dialogs.answer(Dialogs::Button(answer));
        press(w, DBNavigator::Delete);
        QCOMPARE(f.dialogs.texts(), QStringList{"Delete record?"});
        QCOMPARE(f.dialogs.shown().first().kind, Dialogs::Kind::Confirmation);
        QCOMPARE(f.dialogs.shown().first().buttons, Dialogs::Ok | Dialogs::Cancel);
        QCOMPARE(registered(f), units);
        QCOMPARE(w.UnitRegisterSG->model()->rowCount(), units.size());
        // The unit's download stays, and shows no description once the unit is gone.
        QCOMPARE(f.scalar("SELECT count(*) FROM \"DownloadReqTable\"").toInt(), 1);
        QCOMPARE(w.DownloadLBL->data(),
                 units.size() == 1 ? QString() : QStringLiteral("Mobile crane 2"));
    }

    void emptyRegister()
    {
        ViewerFixture f;
        f.open();
        TMainFrm w;
        showRegister(w);
        // With no units the description edit is read-only, and Delete and Next do nothing and show
        // no message. Insert still adds a unit, after which the edit becomes writable.
        QVERIFY(w.DBAdvEdit1->isReadOnly());
        f.dialogs.clear();
        press(w, DBNavigator::Delete);
        press(w, DBNavigator::Next);
        QCOMPARE(f.dialogs.texts(), QStringList());
        f.forms.then(enter("1001"));
        press(w, DBNavigator::Insert);
        QCOMPARE(registered(f), QStringList{"1001="});
        QVERIFY(!w.DBAdvEdit1->isReadOnly());
    }
};

QTEST_MAIN(TstUnitRegister)
#include "tst_unitregister.moc"
