#pragma once

#include "logimport/LogReadState.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class CaptionDataLabel;
class DBEdit;
class DBGrid;
class DBNavigator;
class QFrame;
class TClearRecrds;
class TDataSource;
class TSerialNumberFRM;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPoint;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QWidget;
class TCheckFileListBox;
class TDirectoryListBox;
class TDriveComboBox;
class TLogFilePage;
class TUsbClass;
class TWebUpdate;
class TfShutDown;
class TfSplashScreen;
struct UpdateResult;

// The main window: the top panel (data logger or log file controls, logo), the three
// pages, the status bar and the "DataBase" menu. It lives for the whole run and holds
// the state several subsystems share. The handlers of each subsystem live in their own
// file (TMainFrm_<subsystem>.cpp) so that each can be filled in without touching the
// others.
class TMainFrm : public QMainWindow
{
    Q_OBJECT

public:
    // Builds the controls and runs FormCreate.
    explicit TMainFrm(QWidget* parent = nullptr);
    ~TMainFrm() override;

    // The shutting-down notice shown by FormClose (created by the program entry; not
    // owned here). Without one, closing shows nothing.
    void setShutDownNotice(TfShutDown* notice) { fShutDown = notice; }
    // The start-up splash (not owned), closed when an update it started has ended.
    void setSplashScreen(TfSplashScreen* splash) { fSplashScreen = splash; }
    // The record clearing and serial number forms (created by the program entry; not
    // owned here). Without them, the window makes its own on first use.
    void setClearRecordsForm(TClearRecrds* form);
    void setSerialNumberForm(TSerialNumberFRM* form);
    TClearRecrds* ClearRecrds();
    TSerialNumberFRM* SerialNumberFRM();

    // --- State shared with other parts of the program ---
    QString AppPath;          // folder of the executable, with a trailing separator
    bool USBAttached = false; // a USB device arrived since the last removal
    QString USBDrv;           // "-", or the logger drive; empty: none looked up yet
    bool DebugLog = false;    // the update check's log is on
    qint64 DwnldRecrd = 0;    // running count of stored records
    bool LogFileReadError = false;
    QByteArray Ms1; // the log file being imported
    // What the log parser carries from record to record and file to file (record
    // buffer, running count) for the whole run of the program.
    LogReadState LogRead;
    TUsbClass* FUsb = nullptr; // the drive watcher, owned by the window
    // True once FormCreate ran to its end; false when no database file was found, and
    // the steps after the search (log buffer, update settings, version check date)
    // were skipped.
    bool CreationCompleted = false;

    // --- Controls, by their component names ---
    QMenuBar* MainMenu = nullptr;
    QMenu* DataBase1 = nullptr;
    QAction* ClearOldRecords = nullptr;
    QAction* LoadDatabaseFile1 = nullptr;
    QWidget* TopPanel = nullptr;
    QGroupBox* DownloadGB = nullptr;
    CaptionDataLabel* DownloadLBL = nullptr;
    QPushButton* PrintBtn = nullptr;
    QGroupBox* LogFileGB = nullptr;
    CaptionDataLabel* ReadingFileLBL = nullptr;
    QPushButton* ReadLogFileBTN = nullptr;
    QCheckBox* DeleteOnReadCB = nullptr;
    QCheckBox* BackupOnReadCB = nullptr;
    QWidget* LogoPanel = nullptr;
    QLabel* LogoImage = nullptr;
    QLabel* Title2 = nullptr;
    QLabel* Title3 = nullptr;
    QLabel* YearsLBL = nullptr;
    QTabWidget* PageCtrl = nullptr;
    QWidget* DBViewerSHT = nullptr;
    QWidget* LogFileListSHT = nullptr;
    QWidget* UnitRegisterSHT = nullptr;
    TLogFilePage* LogFilePage = nullptr;
    TDriveComboBox* DriveComboBox = nullptr;
    TDirectoryListBox* DirectoryListBox = nullptr;
    TCheckFileListBox* CheckFileListBox = nullptr;
    QMenu* CheckFilePopupMenu = nullptr;
    QAction* CheckAllFiles = nullptr;
    QAction* UnCheckAllFiles = nullptr;
    QAction* DeleteSelectedFile1 = nullptr;
    QMenu* FileLoadPopupMenu = nullptr;
    QAction* LoadFilefromDirectory1 = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusBarPanel[5] = {};
    QMenu* CheckVersionPopupMenu = nullptr;
    QAction* CheckVersion = nullptr;
    QAction* DebugUpdate1 = nullptr;
    TWebUpdate* WebUpdate1 = nullptr; // the update component
    // Database viewer page
    DBGrid* EventDBGrid = nullptr;
    DBNavigator* MainDBNav = nullptr;
    QFrame* DBInfoPanel = nullptr;
    QLabel* LoggedEntriesLabel = nullptr;
    QLabel* NumEvents = nullptr;
    TDataSource* MainDBGridDS = nullptr; // the grid's source: the download table
    // Unit register page
    DBNavigator* UnitRegisterNavigator = nullptr;
    DBEdit* DBAdvEdit1 = nullptr;
    DBGrid* UnitRegisterSG = nullptr;
    TDataSource* UnitRegisterDS = nullptr; // the equipment table

    // --- Life cycle (TMainFrm.cpp) ---
    void FormCreate();
    void FormShow();
    void FormClose();
    // Steps 8 to 11 of FormCreate, which follow a successful database search.
    void FinishCreation();
    // Makes page the active one without running the page-change handler.
    void SetActivePage(QWidget* page);
    // Shows "tab" of page or hides it.
    void SetPageTabVisible(QWidget* page, bool visible);
    // False, after telling the user, when creation stopped at a failed database search
    // and the operation needs what it skipped.
    bool EnsureCreationCompleted();
    void PageCtrlChange(int index);

    // --- Drive watcher and log file page (TMainFrm_drive.cpp) ---
    void UsbInsertion();
    void UsbRemoval();
    void CreateDriveWatcher();
    void PageCtrlChangeLogFile();

    // --- Log file import (TMainFrm_import.cpp) ---
    void ReadLogFileBTNClick();
    void BackupOnReadCBClick();
    void DeleteOnReadCBClick();
    void CheckFilePopupMenuPopup();
    void CheckAllFilesClick();
    void UnCheckAllFilesClick();
    void DeleteSelectedFile1Click();
    void LoadFilefromDirectory1Click();

    // --- Database viewer and unit register (TMainFrm_viewer.cpp) ---
    void DBGridDataSetRGClick();
    void DownloadPlantIDQuery();
    void MainDBNavClick();
    void EventDBGridClickCell(int row, int column);
    void SetNumEvents(const QString& text);
    void EnableMainDBNav();
    void PageCtrlChangeViewer();
    void PageCtrlChangeUnitRegister();
    void UnitRegisterNavigatorBtnInsert();
    void UnitRegisterNavigatorBtnPost();

    // --- Database upkeep (TMainFrm_database.cpp) ---
    bool AllTablesFound();
    void AddAllFields(const QString& tableName);
    bool AllFieldsFound();
    void LoadDatabaseFile1Click();
    void ClearOldRecordsClick();
    bool DataBaseConnected();
    void ActivateDataSourceTables();
    void MoveDownLoadTableToLast();

    // --- Reports (TMainFrm_reports.cpp) ---
    void PrintSelectClick();

    // --- Update check (TMainFrm_update.cpp) ---
    void SetupUpdateMenu();
    void UpdateComponentSettings();
    void StatusBarContextMenu(const QPoint& pos);
    void CheckVersionClick();
    void DebugUpdate1Click();
    void WebUpdate1ThreadUpdateDone(const UpdateResult& result);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenu();
    void buildTopPanel();
    void buildPages();
    void buildStatusBar();
    void buildViewerPages();
    void buildUnitRegisterPage();
    void showUnitDescription();
    void buildLogFilePage();
    void buildImportMenus();
    void beginImportRun();
    void endImportRun();
    void setWindowHeight();

    TfShutDown* fShutDown = nullptr;
    TfSplashScreen* fSplashScreen = nullptr;
    QPointer<TClearRecrds> m_clearRecrds;
    QPointer<TSerialNumberFRM> m_serialNumberFrm;
    bool m_frameKnown = false;
};
