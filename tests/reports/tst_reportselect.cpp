/*
 * Drives the TReportSelectWS form over a ReportFixture SQLite database, with the Clock pinned
 * before each test and restored after it. The Form helper replaces the form's previewer with a
 * counter. A print therefore runs the query and layout, then records how many previews ran and how
 * many pages the last engine had. The tests cover captions and defaults, and how the grouping
 * items and the no-date check box show or enable the unit and date controls. They also cover
 * looking up a unit by plant ID or by stepping through downloads, and printing one unit or all
 * units. The last ones cover missing or unusable template files and reopening the form from the
 * main frame.
 */
#include "ReportFixture.h"
#include "ScriptedDialogs.h"

#include "app/DBNavigator.h"
#include "app/TMainFrm.h"
#include "database/TdmDataBase.h"
#include "platform/Clock.h"
#include "reports/ReportEngine.h"
#include "reports/TReportSelectWS.h"
#include "settings/CrnConstTypes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The pinned current time. printButtonOpensTheFormWithTodayAndKeepsChoices expects both date
// pickers to open on its date.
const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 0));

// Must equal, character for character, the text of the dialog shown when Print is pressed with an
// empty plant ID.
const QString kEmptyPlantId =
    QStringLiteral("Please Enter a Plant ID\n\r\n\rEnter an Number or Use Arrow Buttons");

// A form over the fixture whose previews are counted instead of shown.
struct Form
{
    explicit Form(ReportFixture& fx, const QString& appPath = ReportFixture::appPath())
        : form(fx.dm(), appPath)
    {
        // The lambda captures this, so a Form must stay where it was built; a copy would keep
        // counting into the original.
        form.setPreviewer([this](ReportEngine& engine) {
            ++previews;
            // Keeps only the page count of the most recent preview.
            pages = engine.pageCount();
        });
    }
    TReportSelectWS form;
    int previews = 0;
    int pages = 0;
};

} // namespace

class TstReportSelect : public QObject
{
    Q_OBJECT

private slots:
    // init and cleanup run around each test, so every test sees the same pinned time.
    void init()
    {
        Clock::setSource([] { return kNow; });
    }
    void cleanup() { Clock::setSource({}); }

    void controlsAndDefaults()
    {
        ReportFixture fx(QStringLiteral("sqlite"));
        Form f(fx);
        TReportSelectWS& w = f.form;
        QCOMPARE(w.windowTitle(), QStringLiteral("Select Report"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        const QList<QPair<const char*, QString>> captions{
            {"AdvGroupBox1", "Report Date Range From.."},
            {"ReportGroupingRG", "Select Report Grouping by"},
            {"AdvGroupBox2", "Select Download"}};
        for (const auto& [name, caption] : captions)
            QCOMPARE(w.findChild<QGroupBox*>(name)->title(), caption);
        QCOMPARE(w.findChild<QLabel*>("Label1")->text(), QStringLiteral("To Date:"));
        QCOMPARE(w.findChild<QCheckBox*>("NoDateRangeCB")->text(), QStringLiteral("No Date (All)"));
        QVERIFY(!w.NoDateRangeCB->isChecked());
        // Item 0 groups by one unit and item 1 by all equipment; index 1 is the default.
        QCOMPARE(w.ReportGroupingItems[0]->text(), QStringLiteral("..Equipment ID"));
        QCOMPARE(w.ReportGroupingItems[1]->text(), QStringLiteral("..all Equipment"));
        QCOMPARE(w.ReportGroupingIndex(), 1);
        QVERIFY(w.PlantID_EDT->text().isEmpty());
        QVERIFY(!w.DBAdvEdit4->isEnabled());
        QVERIFY(!w.DBAdvEdit1->isEnabled());
        QCOMPARE(w.findChild<QPushButton*>("PrintGB")->text(), QStringLiteral("Print"));
        QCOMPARE(w.findChild<QPushButton*>("ClosePrintGB")->text(), QStringLiteral("Close"));
        QVERIFY(w.findChild<DBNavigator*>("DBAdvGlowNavigator1"));
        QCOMPARE(w.PlantID_EDT->accessibleName(), QStringLiteral("Plant ID"));
        QCOMPARE(w.DBAdvEdit4->accessibleName(), QStringLiteral("Unit Description"));
    }

    void openingProposesTheRegistersCurrentUnit()
    {
        ReportFixture fx(QStringLiteral("sqlite"));
        Form f(fx);
        // Moving the equipment table's cursor before show() decides which unit the form proposes.
        QVERIFY(fx.dm().L3EquipmentTbl.locate("SerialNumber", "1002"));
        f.form.show();
        QCOMPARE(f.form.PlantID_EDT->text(), QStringLiteral("1002"));
        QCOMPARE(f.form.DBAdvEdit4->text(), QStringLiteral("Mobile crane 7"));
        QVERIFY(!f.form.DBAdvEdit1->isVisible());
        // The all-units item is selected: nothing to pick a unit with.
        QVERIFY(!f.form.AdvGroupBox2->isVisible());
        QVERIFY(!f.form.DBAdvGlowNavigator1->isVisible());
        // Choosing one unit shows the download box and the navigator; going back to all units
        // hides them again.
        f.form.ReportGroupingItems[0]->click();
        QVERIFY(f.form.AdvGroupBox2->isVisible());
        QVERIFY(f.form.DBAdvGlowNavigator1->isVisible());
        f.form.ReportGroupingItems[1]->click();
        QVERIFY(!f.form.AdvGroupBox2->isVisible());
    }

    void noDateRangeDisablesThePickers()
    {
        ReportFixture fx(QStringLiteral("sqlite"));
        Form f(fx);
        f.form.NoDateRangeCB->click();
        QVERIFY(!f.form.FromDateTimePicker->isEnabled());
        QVERIFY(!f.form.ToDateTimePicker->isEnabled());
        f.form.NoDateRangeCB->click();
        QVERIFY(f.form.FromDateTimePicker->isEnabled());
        QVERIFY(f.form.ToDateTimePicker->isEnabled());
    }

    void leavingThePlantIdLooksTheUnitUp()
    {
        ReportFixture fx(QStringLiteral("sqlite"));
        Form f(fx);
        f.form.show();
        f.form.PlantID_EDT->setText("1001");
        // setText does not emit editingFinished, so the signal is sent by hand to run the lookup.
        // An unknown ID clears the description.
        emit f.form.PlantID_EDT->editingFinished();
        QCOMPARE(f.form.DBAdvEdit4->text(), QStringLiteral("Tower crane north"));
        f.form.PlantID_EDT->setText("4242");
        emit f.form.PlantID_EDT->editingFinished();
        QVERIFY(f.form.DBAdvEdit4->text().isEmpty());
    }

    void navigatorBringsTheDownloadsUnit()
    {
        ReportFixture fx(QStringLiteral("sqlite"));
        Form f(fx);
        f.form.ReportGroupingItems[0]->click();
        f.form.show();
        // The navigator moves this same download cursor. Starting on the first download, Next
        // reaches the one for unit 1002.
        fx.dm().L3DownLoadTbl.first();
        f.form.DBAdvGlowNavigator1->button(DBNavigator::Next)->click();
        QCOMPARE(f.form.PlantID_EDT->text(), QStringLiteral("1002"));
        QCOMPARE(f.form.DBAdvEdit4->text(), QStringLiteral("Mobile crane 7"));
        f.form.DBAdvGlowNavigator1->button(DBNavigator::Last)->click();
        // The last download belongs to 9999, which has no equipment record, so the description
        // stays empty.
        QCOMPARE(f.form.PlantID_EDT->text(), QStringLiteral("9999"));
        QVERIFY(f.form.DBAdvEdit4->text().isEmpty());
        QVERIFY(!f.form.DBAdvGlowNavigator1->button(DBNavigator::Next)->isEnabled());
        f.form.DBAdvGlowNavigator1->button(DBNavigator::First)->click();
        QCOMPARE(f.form.PlantID_EDT->text(), QStringLiteral("1001"));
        QVERIFY(!f.form.DBAdvGlowNavigator1->button(DBNavigator::Prior)->isEnabled());
        // The viewer shares the cursor.
        QCOMPARE(fx.dm().L3DownLoadTbl.recNo(), 0);
    }

    void printOneUnit()
    {
        ReportFixture fx(QStringLiteral("sqlite"));
        ScriptedDialogs dialogs;
        Form f(fx);
        f.form.ReportGroupingItems[0]->click();
        f.form.PlantID_EDT->setText("1001");
        // From and To on the same day limit the query to that day's events, three of them for
        // 1001.
        f.form.FromDateTimePicker->setDate(QDate(2024, 3, 5));
        f.form.ToDateTimePicker->setDate(QDate(2024, 3, 5));
        f.form.PrintGB->click();
        QCOMPARE(f.previews, 1);
        QCOMPARE(f.pages, 1);
        QCOMPARE(fx.dm().L3EventQuery.recordCount(), 3);
        // A successful print clears the plant ID, so the next press has nothing to look up.
        QVERIFY(f.form.PlantID_EDT->text().isEmpty());
        QVERIFY(dialogs.shown().isEmpty());
        // Pressing Print again asks for a plant ID and queries nothing.
        fx.dm().L3EventQuery.close();
        f.form.PrintGB->click();
        QCOMPARE(dialogs.texts(), QStringList{kEmptyPlantId});
        QCOMPARE(dialogs.shown()[0].kind, Dialogs::Kind::Information);
        QCOMPARE(dialogs.shown()[0].buttons, Dialogs::Buttons(Dialogs::Ok));
        QVERIFY(!fx.dm().L3EventQuery.active());
        QCOMPARE(f.previews, 1);
    }

    void printAllUnits()
    {
        ReportFixture fx(QStringLiteral("sqlite"));
        ScriptedDialogs dialogs;
        Form f(fx);
        f.form.NoDateRangeCB->click();
        f.form.PrintGB->click();
        QCOMPARE(f.previews, 1);
        // With no date range, every download's events are read, and the preview has two pages.
        QCOMPARE(f.pages, 2);
        QCOMPARE(dialogs.texts().size(), 2); // the unregistered unit's two downloads
    }

    void missingTemplateStillEmptiesThePlantId()
    {
        ReportFixture fx(QStringLiteral("sqlite"));
        ScriptedDialogs dialogs;
        QTemporaryDir empty;
        // The app path points at an empty folder, so no template file is found there.
        Form f(fx, empty.path() + QDir::separator());
        f.form.ReportGroupingItems[0]->click();
        f.form.PlantID_EDT->setText("1001");
        f.form.PrintGB->click();
        QCOMPARE(f.previews, 0);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown()[0].kind, Dialogs::Kind::Warning);
        // The plant ID is cleared even though no preview ran.
        QVERIFY(f.form.PlantID_EDT->text().isEmpty());
    }

    void unusableTemplateIsToldNotCrashed()
    {
        ReportFixture fx(QStringLiteral("sqlite"));
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        QFile bad(dir.filePath(CrnConst::allUnitsReportFileName()));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // A minimal template whose data band reads a "Speed" field that the event query does not
        // have.
        bad.write("<report><band kind=\"data\" height=\"5\" dataset=\"EventQueryDataSet\">"
                  "<text width=\"9\" height=\"5\">[EventQueryDataSet.\"Speed\"]</text>"
                  "</band></report>");
        bad.close();
        Form f(fx, dir.path() + QDir::separator());
        f.form.NoDateRangeCB->click();
        f.form.PrintGB->click();
        // The unknown field ends in an error dialog naming the file and the field, not in a
        // preview.
        QCOMPARE(f.previews, 0);
        const ScriptedDialogs::Shown& box = dialogs.shown().last();
        QCOMPARE(box.kind, Dialogs::Kind::Error);
        QVERIFY2(box.text.contains(CrnConst::allUnitsReportFileName()), qPrintable(box.text));
        QVERIFY2(box.text.contains("unknown field \"Speed\""), qPrintable(box.text));
    }

    void printButtonOpensTheFormWithTodayAndKeepsChoices()
    {
        ReportFixture fx(QStringLiteral("sqlite"));
        ScriptedDialogs dialogs;
        TMainFrm main;
        // The form is created as a modal child of the main frame, with both pickers set to the
        // pinned day.
        main.PrintSelectClick();
        auto* form = main.findChild<TReportSelectWS*>();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(form->isModal());
        QCOMPARE(form->FromDateTimePicker->date(), kNow.date());
        QCOMPARE(form->ToDateTimePicker->date(), kNow.date());
        form->NoDateRangeCB->click();
        form->ReportGroupingItems[0]->click();
        form->FromDateTimePicker->setDate(QDate(2020, 1, 1));
        form->ClosePrintGB->click();
        QVERIFY(!form->isVisible());

        // The second click reuses the same form. The From date is reset to today, while the
        // no-date box and the grouping choice stay as they were left.
        main.PrintSelectClick();
        QCOMPARE(main.findChildren<TReportSelectWS*>().size(), 1);
        QVERIFY(form->isVisible());
        QCOMPARE(form->FromDateTimePicker->date(), kNow.date());
        QVERIFY(form->NoDateRangeCB->isChecked());
        QCOMPARE(form->ReportGroupingIndex(), 0);
        QVERIFY(form->AdvGroupBox2->isVisible());
        form->ClosePrintGB->click();
    }
};

QTEST_MAIN(TstReportSelect)
#include "tst_reportselect.moc"
