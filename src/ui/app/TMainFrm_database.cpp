// Database upkeep of the main window: the table check and field completion at start-up,
// switching the database file, and clearing old records.
#include "Errors.h"
#include "app/ModalForms.h"
#include "app/TMainFrm.h"
#include "database/SchemaCheck.h"
#include "database/TClearRecrds.h"
#include "database/TdmDataBase.h"
#include "errorlog/ExceptionReport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "settings/DatabaseLocation.h"
#include "settings/tInfo.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QStatusBar>

namespace {

// SQLite files are what the program keeps its data in; the Access filter of old does
// not fit them.
const QString DatabaseFilter = QStringLiteral("Gustrel Database (*.sqlite *.db)");

} // namespace

// The table check: creates missing tables; true when all three are there.
bool TMainFrm::AllTablesFound()
{
    const TableCheckResult result =
        dmDataBase ? ::AllTablesFound(*dmDataBase)
                   : TableCheckResult{false, QStringLiteral("Not all Tables Found!")};
    if (!result.found) {
        StatusBarPanel[0]->setText(result.statusText);
        QPalette red = StatusBar->palette();
        red.setColor(QPalette::Window, Qt::red);
        StatusBar->setPalette(red);
        StatusBar->setAutoFillBackground(true);
    }
    return result.found;
}

// Field completion for the table object of the table named tableName.
void TMainFrm::AddAllFields(const QString& tableName)
{
    if (!dmDataBase)
        return;
    for (TTable* t :
         {&dmDataBase->L3EventTblOrig, &dmDataBase->L3DownLoadTbl, &dmDataBase->L3EquipmentTbl})
        if (t->tableName() == tableName)
            ::AddAllFields(*t);
}

bool TMainFrm::AllFieldsFound()
{
    return ::AllFieldsFound();
}

// Menu "DataBase" > "&Load Database File": another database file for this run and the
// next starts.
void TMainFrm::LoadDatabaseFile1Click()
{
    if (!dmDataBase)
        return;
    QFileDialog dialog(this, QStringLiteral("Load Database File"),
                       Info.ReturnVariable(ivDATABASEPATH).toString(), DatabaseFilter);
    dialog.setObjectName(QStringLiteral("LoadDatabaseDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("sqlite"));
    dialog.setSizeGripEnabled(true);
    dialog.selectFile(Info.ReturnVariable(ivDATABASENAME).toString());
    if (ModalForms::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = QDir::toNativeSeparators(dialog.selectedFiles().first());
    qint64 events = 0;
    try {
        events = SwitchDatabaseFile(*dmDataBase, chosen);
    } catch (const GustrelError& e) {
        // The user chose the file and can choose another: say why this one did not open.
        ApplicationEventsException(describeCurrentException());
        Dialogs::instance().error(
            QStringLiteral("The database %1 could not be opened.\n%2").arg(chosen, e.message()));
        DBGridDataSetRGClick();
        return;
    }
    SetNumEvents(QString::number(events));
    if (!CreationCompleted)
        FinishCreation();
    // The unit shown is that of the new file's current download.
    DBGridDataSetRGClick();
}

TClearRecrds* TMainFrm::ClearRecrds()
{
    if (!m_clearRecrds)
        m_clearRecrds = new TClearRecrds(this);
    return m_clearRecrds;
}

void TMainFrm::setClearRecordsForm(TClearRecrds* form)
{
    m_clearRecrds = form;
}

// Menu "DataBase" > "Clear Old Records".
void TMainFrm::ClearOldRecordsClick()
{
    TClearRecrds* form = ClearRecrds();
    form->setBothDays(Clock::today());
    const QMetaObject::Connection counting =
        connect(form, &TClearRecrds::eventCountChanged, this,
                [this](qint64 count) { SetNumEvents(QString::number(count)); });
    ModalForms::exec(*form);
    disconnect(counting);
    if (!DataBaseConnected())
        return;
    dmDataBase->ActivateDataSourceEventTable();
    dmDataBase->ActivateDataSourceDownLoadTable();
    // The count, and the unit of the download now current: the one shown may be gone.
    DBGridDataSetRGClick();
}

// True when the data module exists and its connection is open.
bool TMainFrm::DataBaseConnected()
{
    return dmDataBase && dmDataBase->isConnected();
}

// Called from FormShow: activates the event and download tables' data sources and
// shows the event table's row count with SetNumEvents.
void TMainFrm::ActivateDataSourceTables()
{
    if (!DataBaseConnected())
        return;
    dmDataBase->ActivateDataSourceEventTable();
    dmDataBase->ActivateDataSourceDownLoadTable();
    SetNumEvents(QString::number(dmDataBase->L3EventTblOrig.recordCount()));
}

// Called from FormShow: makes the newest download (last row) current.
void TMainFrm::MoveDownLoadTableToLast()
{
    if (DataBaseConnected() && dmDataBase->L3DownLoadTbl.active())
        dmDataBase->L3DownLoadTbl.last();
}
