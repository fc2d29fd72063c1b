/*
 * Builds the Select Report dialog and turns its choices into reports. The grouping radio buttons
 * choose between one unit, named by the plant ID edit, and all units. The download navigator can
 * fill the plant ID from the current download row, and each plant ID change looks up its unit
 * description. Print builds an engine through the event reports object, prepares it and hands it
 * to the previewer, which by default runs a modal preview. Each showing recentres the dialog and
 * refills the plant ID from the current equipment row.
 */
#include "reports/TReportSelectWS.h"

#include "Errors.h"
#include "app/DBNavigator.h"
#include "database/TdmDataBase.h"
#include "platform/Dialogs.h"
#include "reports/ReportEngine.h"
#include "reports/ReportPreview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* labelFor(QWidget* buddy, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    // The buddy's accessible name is the label text without its shortcut mark and colon: "To
    // Date:" gives "To Date".
    buddy->setAccessibleName(QString(text).remove(u'&').remove(u':'));
    return label;
}

} // namespace

TReportSelectWS::TReportSelectWS(TdmDataBase& dataModule, const QString& appPath, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_dm(dataModule)
    , m_reports(dataModule, appPath)
{
    setObjectName(QStringLiteral("ReportSelectWS"));
    setWindowTitle(QStringLiteral("Select Report"));
    setWindowModality(Qt::ApplicationModal);
    buildControls();
    // The preview runs modally on the stack, so it ends before runReport lets the engine go.
    m_previewer = [this](ReportEngine& engine) {
        ReportPreview preview(engine, this);
        preview.exec();
    };
}

TReportSelectWS::~TReportSelectWS() = default;

void TReportSelectWS::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("<b>Select Report</b>"), this));

    AdvGroupBox1 =
        named(new QGroupBox(QStringLiteral("Report Date Range From.."), this), "AdvGroupBox1");
    auto* dates = new QHBoxLayout(AdvGroupBox1);
    FromDateTimePicker = named(new QDateEdit(AdvGroupBox1), "FromDateTimePicker");
    ToDateTimePicker = named(new QDateEdit(AdvGroupBox1), "ToDateTimePicker");
    for (QDateEdit* picker : {FromDateTimePicker, ToDateTimePicker}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    // The From picker has no label of its own, so it is named directly.
    FromDateTimePicker->setAccessibleName(QStringLiteral("Report Date Range From"));
    Label1 = named(labelFor(ToDateTimePicker, QStringLiteral("To Date:"), AdvGroupBox1), "Label1");
    NoDateRangeCB =
        named(new QCheckBox(QStringLiteral("No Date (All)"), AdvGroupBox1), "NoDateRangeCB");
    dates->addWidget(FromDateTimePicker);
    dates->addWidget(Label1);
    dates->addWidget(ToDateTimePicker);
    dates->addWidget(NoDateRangeCB);
    outer->addWidget(AdvGroupBox1);

    ReportGroupingRG =
        named(new QGroupBox(QStringLiteral("Select Report Grouping by"), this), "ReportGroupingRG");
    auto* grouping = new QHBoxLayout(ReportGroupingRG);
    // The button ids 0 and 1 are what ReportGroupingIndex returns.
    m_grouping = new QButtonGroup(this);
    const QString items[2] = {QStringLiteral("..Equipment ID"), QStringLiteral("..all Equipment")};
    for (int i = 0; i < 2; ++i) {
        ReportGroupingItems[i] = new QRadioButton(items[i], ReportGroupingRG);
        ReportGroupingItems[i]->setObjectName(QStringLiteral("ReportGroupingRGItem%1").arg(i));
        m_grouping->addButton(ReportGroupingItems[i], i);
        grouping->addWidget(ReportGroupingItems[i]);
    }
    // All equipment is the starting grouping.
    ReportGroupingItems[1]->setChecked(true);
    outer->addWidget(ReportGroupingRG);

    AdvGroupBox2 = named(new QGroupBox(QStringLiteral("Select Download"), this), "AdvGroupBox2");
    auto* unit = new QGridLayout(AdvGroupBox2);
    PlantID_EDT = named(new QLineEdit(AdvGroupBox2), "PlantID_EDT");
    DBAdvEdit4 = named(new QLineEdit(AdvGroupBox2), "DBAdvEdit4");
    DBAdvEdit4->setEnabled(false);
    // The description edit is disabled, so its disabled colours are set to keep the looked-up text
    // easy to read.
    QPalette sky = DBAdvEdit4->palette();
    sky.setColor(QPalette::Disabled, QPalette::Base, QColor(0xA6, 0xCA, 0xF0));
    sky.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    DBAdvEdit4->setPalette(sky);
    DBAdvEdit1 = named(new QLineEdit(AdvGroupBox2), "DBAdvEdit1");
    DBAdvEdit1->setEnabled(false);
    // This hidden edit only keeps the crane ID last taken from the navigator.
    DBAdvEdit1->setVisible(false);
    DBAdvGlowNavigator1 = named(new DBNavigator(AdvGroupBox2), "DBAdvGlowNavigator1");
    DBAdvGlowNavigator1->setDataSet(&m_dm.L3DownLoadTbl);
    unit->addWidget(labelFor(PlantID_EDT, QStringLiteral("Plant ID"), AdvGroupBox2), 0, 0);
    unit->addWidget(PlantID_EDT, 0, 1);
    unit->addWidget(DBAdvGlowNavigator1, 0, 2);
    unit->addWidget(labelFor(DBAdvEdit4, QStringLiteral("Unit Description"), AdvGroupBox2), 1, 0);
    unit->addWidget(DBAdvEdit4, 1, 1, 1, 2);
    outer->addWidget(AdvGroupBox2);

    auto* buttons = new QHBoxLayout;
    PrintGB = named(new QPushButton(QStringLiteral("Print"), this), "PrintGB");
    ClosePrintGB = named(new QPushButton(QStringLiteral("Close"), this), "ClosePrintGB");
    // Enter in the dialog presses Print.
    PrintGB->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(PrintGB);
    buttons->addWidget(ClosePrintGB);
    outer->addLayout(buttons);

    connect(m_grouping, &QButtonGroup::idClicked, this, &TReportSelectWS::ReportGroupingRGClick);
    connect(NoDateRangeCB, &QCheckBox::clicked, this, &TReportSelectWS::NoDateRangeCBClick);
    connect(PlantID_EDT, &QLineEdit::editingFinished, this, &TReportSelectWS::PlantID_EDTExit);
    connect(DBAdvGlowNavigator1, &DBNavigator::clicked, this,
            &TReportSelectWS::DBAdvGlowNavigator1Click);
    connect(PrintGB, &QPushButton::clicked, this, &TReportSelectWS::PrintGBClick);
    connect(ClosePrintGB, &QPushButton::clicked, this, &TReportSelectWS::ClosePrintGBClick);
}

void TReportSelectWS::setPreviewer(std::function<void(ReportEngine&)> previewer)
{
    m_previewer = std::move(previewer);
}

int TReportSelectWS::ReportGroupingIndex() const
{
    // checkedId gives -1 when no button is checked; the exclusive group keeps one button checked
    // from the start.
    return m_grouping->checkedId();
}

void TReportSelectWS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog is centred on the available area of its screen after the base show, then
    // refreshed from the data on every showing.
    if (const QScreen* s = screen()) {
        QRect box = frameGeometry();
        box.moveCenter(s->availableGeometry().center());
        move(box.topLeft());
    }
    FormShow();
}

void TReportSelectWS::showOneUnitControls()
{
    // The download box, and the navigator inside it, are shown only for the one-unit grouping.
    const bool oneUnit = ReportGroupingIndex() == 0;
    AdvGroupBox2->setVisible(oneUnit);
    DBAdvGlowNavigator1->setVisible(oneUnit);
}

void TReportSelectWS::lookUpUnit()
{
    DBAdvEdit4->setText(m_reports.unitLookUp(PlantID_EDT->text()));
}

void TReportSelectWS::FormShow()
{
    showOneUnitControls();
    TTable& units = m_dm.L3EquipmentTbl;
    // The plant ID comes from the current equipment row only when the table is open and on a row.
    // Otherwise it is emptied, and the lookup then runs with the empty ID.
    PlantID_EDT->setText(units.active() && !units.eof() && !units.bof()
                             ? units.fieldByName(QStringLiteral("SerialNumber")).toString()
                             : QString());
    lookUpUnit();
}

void TReportSelectWS::ReportGroupingRGClick()
{
    showOneUnitControls();
}

void TReportSelectWS::NoDateRangeCBClick()
{
    const bool allDates = NoDateRangeCB->isChecked();
    // Disabling the pickers does not change their dates; range still passes them along with the
    // all-dates flag.
    FromDateTimePicker->setEnabled(!allDates);
    ToDateTimePicker->setEnabled(!allDates);
}

void TReportSelectWS::PlantID_EDTExit()
{
    lookUpUnit();
}

void TReportSelectWS::DBAdvGlowNavigator1Click()
{
    // Stepping through the downloads picks the plant ID of the current one.
    const QString crane = m_dm.L3DownLoadTbl.fieldByName(QStringLiteral("CraneID")).toString();
    DBAdvEdit1->setText(crane);
    PlantID_EDT->setText(crane);
    lookUpUnit();
}

void TReportSelectWS::PrintGBClick()
{
    // All units need no plant ID, so the empty-ID check applies only to a one-unit report.
    if (ReportGroupingIndex() == 1) {
        ReportAllData();
        return;
    }
    if (PlantID_EDT->text().isEmpty()) {
        Dialogs::instance().information(
            QStringLiteral("Please Enter a Plant ID\n\r\n\rEnter an Number or Use Arrow Buttons"));
        return;
    }
    ReportByPlantID();
    // The plant ID is emptied after each one-unit report, so the next print asks for one again
    // unless the navigator or a new showing fills it.
    PlantID_EDT->clear();
}

void TReportSelectWS::ClosePrintGBClick()
{
    close();
}

EventReports::Range TReportSelectWS::range() const
{
    return {NoDateRangeCB->isChecked(), FromDateTimePicker->date(), ToDateTimePicker->date()};
}

void TReportSelectWS::ReportByPlantID()
{
    runReport([this] { return m_reports.ReportByPlantID(PlantID_EDT->text(), range()); });
    // After the report, the description shown is the one the report looked up.
    DBAdvEdit4->setText(m_reports.lookedUpDescription());
}

void TReportSelectWS::ReportAllData()
{
    runReport([this] { return m_reports.ReportAllData(range()); });
}

void TReportSelectWS::runReport(const std::function<std::unique_ptr<ReportEngine>()>& make)
{
    try {
        const std::unique_ptr<ReportEngine> engine = make();
        // No engine means there is no report to show, and nothing is said.
        if (!engine)
            return;
        // An EReportError from making, preparing or previewing the report is shown to the user.
        // The engine is freed when the block ends.
        engine->prepare();
        m_previewer(*engine);
    } catch (const EReportError& e) {
        Dialogs::instance().error(e.message());
    }
}
