#include "app/TMainFrm.h"

#include "BuildInfo.h"
#include "app/AnemometerPicture.h"
#include "app/CaptionDataLabel.h"
#include "app/TfShutDown.h"
#include "errorlog/ExceptionReport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/RemovableDrives.h"
#include "settings/CrnConstTypes.h"
#include "settings/DatabaseSearch.h"
#include "settings/DateTimeText.h"
#include "settings/Documents.h"
#include "settings/tInfo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>

namespace {
constexpr int kClientWidth = 681;
} // namespace

TMainFrm::TMainFrm(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TMainFrm"));
    buildMenu();
    buildTopPanel();
    buildPages();
    buildViewerPages();
    buildStatusBar();
    SetupUpdateMenu();
    // Until the first show gives it the screen's height.
    setFixedSize(kClientWidth, 600);
    // Errors of the creation steps take the same path as errors of any handler.
    runReportingErrors([this] { FormCreate(); });
}

TMainFrm::~TMainFrm() = default;

void TMainFrm::FormCreate()
{
    PrintBtn->move(111, 52);
    AppPath = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
    setWindowTitle(QStringLiteral("Zizidedud Eder Ezezir"));
    setWindowIcon(QIcon(anemometerPicture(QSize(32, 32))));
    LogoImage->setPixmap(anemometerPicture(LogoImage->size()));

    QDir().mkpath(GetMyDocuments() + CrnConst::backupFolder());

    if (GetDiskDrives() == QLatin1String("-")) {
        SetPageTabVisible(LogFileListSHT, false);
        USBAttached = false;
        USBDrv = QStringLiteral("-");
    }
    LogFileGB->hide();
    DownloadGB->show();

    if (!SearchDatabaseFile(AppPath))
        return;
    FinishCreation();
}

void TMainFrm::FinishCreation()
{
    SetActivePage(DBViewerSHT);
    Ms1 = QByteArray();
    DebugLog = false;
    UpdateComponentSettings();
    if (Info.ReturnVariable(ivLASTVERSIONCHECK).toString().isEmpty())
        Info.SetVariable(ivLASTVERSIONCHECK, DateTimeToStr(Clock::now()));
    CreationCompleted = true;
}

void TMainFrm::FormShow()
{
    AppPath = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
    SetNumEvents(QStringLiteral("0"));
    StatusBarPanel[2]->setText(QStringLiteral("V") + QString::fromUtf8(buildinfo::Version));
    StatusBarPanel[4]->setText(QStringLiteral("Ver: ") + QString::fromUtf8(buildinfo::ReleaseDate));
    Title2->setText(QStringLiteral("Zuvuzedud Edurav"));
    ActivateDataSourceTables();
    EnableMainDBNav();
    SetActivePage(DBViewerSHT);
    setWindowHeight();
    if (DataBaseConnected()) {
        const auto& tables = CrnConst::databaseTableNames();
        const QString& equipmentTable = tables[1];
        const QString& eventTable = tables[2];
        AllTablesFound();
        AddAllFields(eventTable);
        AddAllFields(equipmentTable);
        AllFieldsFound();
        AddAllFields(eventTable);
        AddAllFields(equipmentTable);
    } else {
        Dialogs::instance().warning(QStringLiteral("Connection to DataBase Failed"));
    }
    MoveDownLoadTableToLast();
    DBGridDataSetRGClick();
    CreateDriveWatcher();
}

void TMainFrm::FormClose()
{
    if (!fShutDown)
        return;
    fShutDown->showNow();
    fShutDown->close();
}

bool TMainFrm::EnsureCreationCompleted()
{
    if (CreationCompleted)
        return true;
    Dialogs::instance().error(
        QStringLiteral("No database file was found when Gustrel started, so this command "
                       "cannot run.\nChoose a database file with DataBase > Load Database "
                       "File first."));
    return false;
}

void TMainFrm::SetActivePage(QWidget* page)
{
    // A page made active by the program is not a page change by the user.
    const QSignalBlocker block(PageCtrl);
    PageCtrl->setCurrentWidget(page);
}

void TMainFrm::SetPageTabVisible(QWidget* page, bool visible)
{
    // Hiding the current tab moves the selection, which is not a page change either.
    const QSignalBlocker block(PageCtrl);
    PageCtrl->setTabVisible(PageCtrl->indexOf(page), visible);
}

void TMainFrm::PageCtrlChange(int index)
{
    LogFileGB->hide();
    DownloadGB->show();
    QWidget* page = PageCtrl->widget(index);
    if (page == DBViewerSHT)
        PageCtrlChangeViewer();
    else if (page == LogFileListSHT)
        PageCtrlChangeLogFile();
    else if (page == UnitRegisterSHT)
        PageCtrlChangeUnitRegister();
}

void TMainFrm::setWindowHeight()
{
    QScreen* s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // The frame is the window manager's; the whole window, frame included, gets the
    // height of the work area less 5 pixels.
    const int frameExtra = frameGeometry().height() - geometry().height();
    const int frameWidth = frameGeometry().width() - geometry().width();
    const int fullHeight = area.height() - 5;
    setFixedSize(kClientWidth, fullHeight - frameExtra);
    move(area.x() + (area.width() - kClientWidth - frameWidth) / 2,
         area.y() + (area.height() - fullHeight) / 2);
}

void TMainFrm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Showing again after being minimised is not the form being shown.
    if (!event->spontaneous())
        runReportingErrors([this] { FormShow(); });
}

bool TMainFrm::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    // A window manager adds its frame only after the first show; the height is fitted
    // to the work area once more as soon as the frame is known.
    if (!m_frameKnown && isVisible() && frameGeometry().height() != geometry().height()) {
        m_frameKnown = true;
        setWindowHeight();
    }
    return handled;
}

void TMainFrm::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}
