// Database viewer page of the main window: the list of downloads, its navigator, the
// event count and the description of the current download's unit.
#include "app/CaptionDataLabel.h"
#include "app/DBNavigator.h"
#include "app/TMainFrm.h"
#include "database/TdmDataBase.h"
#include "errorlog/ExceptionReport.h"
#include "viewer/DBGrid.h"
#include "viewer/DBViewerPage.h"

#include <QGroupBox>
#include <QLayout>
#include <QMenu>

namespace {

// The four columns of the list, column 0 being the fixed one.
const QString DownloadFields[4] = {QString(), QStringLiteral("DownLoad"), QStringLiteral("CraneID"),
                                   QStringLiteral("DateTime")};
const QString DownloadHeaders[4] = {QString(), QStringLiteral("DownLoad"),
                                    QStringLiteral("Plant ID"), QStringLiteral("DownloadDateTime")};
const int DownloadWidths[4] = {20, 70, 250, 200};

QList<GridColumn> downloadColumns()
{
    QList<GridColumn> columns;
    for (int i = 0; i < 4; ++i)
        columns.append({DownloadFields[i], DownloadHeaders[i], DownloadWidths[i]});
    // After them, the period of the events each file brought.
    columns.append({QStringLiteral("FromDate"), QStringLiteral("First Event"), 140});
    columns.append({QStringLiteral("ToDate"), QStringLiteral("Last Event"), 140});
    return columns;
}

// The data module when its connection is open, else null.
TdmDataBase* connectedDataModule()
{
    return dmDataBase && dmDataBase->isConnected() ? dmDataBase : nullptr;
}

// The Description of the first row the unit look-up found; empty when none.
QString foundDescription(TdmDataBase& dm)
{
    TQuery& q = dm.L3DownLoadEventQuery;
    if (!q.active() || q.recNo() < 0)
        return {};
    return q.fieldByName(QStringLiteral("Description")).toString();
}

} // namespace

void TMainFrm::buildViewerPages()
{
    auto* viewer = new DBViewerPage(DBViewerSHT);
    DBViewerSHT->layout()->addWidget(viewer);
    EventDBGrid = viewer->EventDBGrid;
    MainDBNav = viewer->MainDBNav;
    DBInfoPanel = viewer->DBInfoPanel;
    LoggedEntriesLabel = viewer->LoggedEntriesLabel;
    NumEvents = viewer->NumEvents;
    MainDBGridDS = new TDataSource(QStringLiteral("MainDBGridDS"), this);
    EventDBGrid->setColumns(downloadColumns());
    EventDBGrid->setDataSource(MainDBGridDS);
    MainDBNav->setDataSource(MainDBGridDS);
    // The navigator reports its own errors; a click on the grid is an event of its own.
    connect(MainDBNav, &DBNavigator::clicked, this, &TMainFrm::MainDBNavClick);
    connect(EventDBGrid, &DBGrid::cellClicked, this, [this](int row, int column) {
        runReportingErrors([&] { EventDBGridClickCell(row, column); });
    });
    // The grid's popup is the import's "Load File from Directory".
    EventDBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(EventDBGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        FileLoadPopupMenu->popup(EventDBGrid->viewport()->mapToGlobal(pos));
    });
    buildUnitRegisterPage();
}

// The refresh: grid rebuilt, unit description and event count shown again.
void TMainFrm::DBGridDataSetRGClick()
{
    if (dmDataBase)
        MainDBGridDS->setDataSet(&dmDataBase->L3DownLoadTbl);
    if (TdmDataBase* dm = connectedDataModule()) {
        showUnitDescription();
        SetNumEvents(QString::number(dm->L3EventTblOrig.recordCount()));
    } else {
        // No database, nothing to describe or count.
        DownloadLBL->setData(QString());
        SetNumEvents(QStringLiteral("0"));
    }
    MainDBNav->setVisible(true);
    EventDBGrid->setUpdatesEnabled(false);
    EventDBGrid->rebuildColumns();
    EventDBGrid->setUpdatesEnabled(true);
}

// The unit look-up: L3DownLoadEventQuery holds the units registered under the current
// download's CraneID.
void TMainFrm::DownloadPlantIDQuery()
{
    TdmDataBase* dm = connectedDataModule();
    if (!dm)
        return;
    TQuery& q = dm->L3DownLoadEventQuery;
    q.close();
    q.clearSql();
    TTable& downloads = dm->L3DownLoadTbl;
    const QString crane = downloads.recNo() >= 0
                              ? downloads.fieldByName(QStringLiteral("CraneID")).toString()
                              : QString();
    const TTable& units = dm->L3EquipmentTbl;
    const QString table = SqlDialect::quote(units.actualTableName());
    q.setSqlText(
        QStringLiteral("SELECT * FROM %1 WHERE %1.%2 = ?")
            .arg(table, SqlDialect::quote(units.actualColumn(QStringLiteral("SerialNumber")))));
    q.addBindValue(crane);
    q.open();
}

void TMainFrm::showUnitDescription()
{
    DownloadPlantIDQuery();
    TdmDataBase* dm = connectedDataModule();
    DownloadLBL->setData(dm ? foundDescription(*dm) : QString());
}

// After every button of either navigator: the viewer shows the download now current.
void TMainFrm::MainDBNavClick()
{
    if (dmDataBase && MainDBGridDS->dataSet() == &dmDataBase->L3DownLoadTbl)
        DBGridDataSetRGClick();
}

void TMainFrm::EventDBGridClickCell(int row, int column)
{
    Q_UNUSED(column);
    TDataSet* downloads = MainDBGridDS->dataSet();
    if (!downloads || !connectedDataModule())
        return;
    // By the download's number, never by position: the grid may be sorted otherwise.
    const QString number = EventDBGrid->text(row, QStringLiteral("DownLoad"));
    if (number.isEmpty())
        return;
    downloads->locate(QStringLiteral("DownLoad"), number);
    showUnitDescription();
}

// Writes the event count label NumEvents.
void TMainFrm::SetNumEvents(const QString& text)
{
    NumEvents->setText(text);
}

// Called from FormShow: enables the navigator MainDBNav.
void TMainFrm::EnableMainDBNav()
{
    MainDBNav->setEnabled(true);
}

// The viewer page's branch of PageCtrlChange.
void TMainFrm::PageCtrlChangeViewer()
{
    DBGridDataSetRGClick();
}
