// Update check of the main window: the status bar's menu and the update component's
// settings. To be filled in by the update work.
#include "app/TMainFrm.h"

#include <QMenu>
#include <QStatusBar>

void TMainFrm::SetupUpdateMenu()
{
    CheckVersionPopupMenu = new QMenu(this);
    CheckVersionPopupMenu->setObjectName(QStringLiteral("CheckVersionPopupMenu"));
    CheckVersion = CheckVersionPopupMenu->addAction(QStringLiteral("Check for Updates"));
    CheckVersion->setObjectName(QStringLiteral("CheckVersion"));
    DebugUpdate1 = CheckVersionPopupMenu->addAction(QStringLiteral("Debug Update"));
    DebugUpdate1->setObjectName(QStringLiteral("DebugUpdate1"));
    DebugUpdate1->setCheckable(true);
    connect(CheckVersion, &QAction::triggered, this, &TMainFrm::CheckVersionClick);
    connect(DebugUpdate1, &QAction::triggered, this, &TMainFrm::DebugUpdate1Click);
    StatusBar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StatusBar, &QWidget::customContextMenuRequested, this, &TMainFrm::StatusBarContextMenu);
}

void TMainFrm::StatusBarContextMenu(const QPoint& pos)
{
    CheckVersionPopupMenu->popup(StatusBar->mapToGlobal(pos));
}

// Step 10 of FormCreate: the update component's fixed settings (server, account,
// address of the update description file).
void TMainFrm::UpdateComponentSettings()
{
    // To be filled in by the update work.
}

// "Check for Updates".
void TMainFrm::CheckVersionClick()
{
    // The check needs the update settings that a start without a database file skipped.
    if (!EnsureCreationCompleted())
        return;
    // To be filled in by the update work.
}

// "Debug Update": the update log on or off.
void TMainFrm::DebugUpdate1Click()
{
    // To be filled in by the update work.
}

// The update component's completion event.
void TMainFrm::WebUpdate1ThreadUpdateDone()
{
    // To be filled in by the update work.
}
