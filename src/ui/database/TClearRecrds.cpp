/*
 * A frameless modal dialog for clearing records. It has two date pickers, both set to today when
 * it is built, and Delete and Close buttons. Delete passes the picked range to the free functions
 * of RecordClearing inside runReportingErrors, and when the count of events left is not negative
 * it emits that count. Close only accepts the dialog.
 */
#include "database/TClearRecrds.h"

#include "database/RecordClearing.h"
#include "database/TdmDataBase.h"
#include "errorlog/ExceptionReport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The accessible name labels the picker for assistive tools; the From picker has no visible label
// of its own.
QDateEdit* datePicker(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setAccessibleName(accessibleName);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    return picker;
}

} // namespace

TClearRecrds::TClearRecrds(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TClearRecrds"));
    setWindowTitle(QStringLiteral("Clear Records"));
    setModal(true);
    // The size is fixed at 272×261, and the form has no frame or title bar to resize or move it.
    setFixedSize(272, 261);

    AdvGroupBox1 = new QGroupBox(QStringLiteral("Delete Data Date Range..."), this);
    AdvGroupBox1->setObjectName(QStringLiteral("AdvGroupBox1"));
    FromDateTimePicker =
        datePicker(AdvGroupBox1, "FromDateTimePicker", QStringLiteral("From Date"));
    Label1 = new QLabel(QStringLiteral("To Date:"), AdvGroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    ToDateTimePicker = datePicker(AdvGroupBox1, "ToDateTimePicker", QStringLiteral("To Date"));
    Label1->setBuddy(ToDateTimePicker);
    auto* range = new QVBoxLayout(AdvGroupBox1);
    range->addWidget(FromDateTimePicker);
    range->addWidget(Label1);
    range->addWidget(ToDateTimePicker);

    DeleteRecordsGB = new QPushButton(QStringLiteral("Delete"), this);
    DeleteRecordsGB->setObjectName(QStringLiteral("DeleteRecordsGB"));
    CloseDeleteRecsGB = new QPushButton(QStringLiteral("Close"), this);
    CloseDeleteRecsGB->setObjectName(QStringLiteral("CloseDeleteRecsGB"));
    // Tab goes from the From picker to the To picker, then to Delete, then to Close.
    setTabOrder(FromDateTimePicker, ToDateTimePicker);
    setTabOrder(ToDateTimePicker, DeleteRecordsGB);
    setTabOrder(DeleteRecordsGB, CloseDeleteRecsGB);
    connect(DeleteRecordsGB, &QPushButton::clicked, this,
            [this] { runReportingErrors([this] { DeleteRecordsGBClick(); }); });
    connect(CloseDeleteRecsGB, &QPushButton::clicked, this, &TClearRecrds::CloseDeleteRecsGBClick);

    // Without a title bar the form draws its own edge.
    auto* panel = new QFrame(this);
    // A raised 2 px panel fills the whole form and draws the edge that the frameless window lacks.
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(AdvGroupBox1);
    layout->addStretch(1);
    layout->addWidget(DeleteRecordsGB);
    layout->addWidget(CloseDeleteRecsGB);
    setBothDays(Clock::today());
}

void TClearRecrds::setBothDays(QDate day)
{
    FromDateTimePicker->setDate(day);
    ToDateTimePicker->setDate(day);
}

void TClearRecrds::DeleteRecordsGBClick()
{
    if (!dmDataBase) {
        // Without a data module, the member DeleteEventRecordRange shows the error message and
        // returns 0; no signal is sent.
        DeleteEventRecordRange();
        return;
    }
    const qint64 left =
        DeleteRecordRange(*dmDataBase, FromDateTimePicker->date(), ToDateTimePicker->date());
    // A negative result sends no signal.
    if (left >= 0)
        emit eventCountChanged(left);
}

qint64 TClearRecrds::DeleteEventRecordRange()
{
    if (!dmDataBase) {
        Dialogs::instance().information(QStringLiteral("Error Deleting Event Records!"));
        return 0;
    }
    // The leading :: calls the free function of the same name; without it the call would recurse
    // into this member.
    return ::DeleteEventRecordRange(*dmDataBase, FromDateTimePicker->date(),
                                    ToDateTimePicker->date());
}

void TClearRecrds::DeleteDownloadRecordRange()
{
    if (dmDataBase)
        ::DeleteDownloadRecordRange(*dmDataBase);
}

void TClearRecrds::CloseDeleteRecsGBClick()
{
    // Accept closes the dialog with the Accepted result; the Delete path never closes it.
    accept();
}
