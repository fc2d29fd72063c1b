// Update check of the main window: the status bar's menu, the update component and
// what happens when an update run ends.
#include "app/TMainFrm.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "settings/CrnConstTypes.h"
#include "update/TWebUpdate.h"
#include "update/TfSplashScreen.h"
#include "update/UpdateAddress.h"
#include "update/VersionCheckDate.h"

#include <QLabel>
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

    WebUpdate1 = new TWebUpdate(this);
    WebUpdate1->setObjectName(QStringLiteral("WebUpdate1"));
    connect(WebUpdate1, &TWebUpdate::OnThreadUpdateDone, this,
            &TMainFrm::WebUpdate1ThreadUpdateDone);
    connect(WebUpdate1, &TWebUpdate::downloadProgress, this, [this](qint64 got, qint64 total) {
        if (total > 0)
            StatusBarPanel[1]->setText(
                QStringLiteral("Downloading Update %1%").arg(got * 100 / total));
    });
}

void TMainFrm::StatusBarContextMenu(const QPoint& pos)
{
    CheckVersionPopupMenu->popup(StatusBar->mapToGlobal(pos));
}

// Step 10 of FormCreate. Over HTTPS the server needs no account: the address of the
// description file is all the component is given.
void TMainFrm::UpdateComponentSettings()
{
    WebUpdate1->setURL(UpdateAddress::descriptionUrl());
}

// "Check for Updates".
void TMainFrm::CheckVersionClick()
{
    // The check needs the update settings that a start without a database file skipped.
    if (!EnsureCreationCompleted())
        return;
    StatusBarPanel[1]->setText(QStringLiteral("Checking for Updates"));
    WebUpdate1->DoThreadUpdate();
}

// "Debug Update": the update log on or off.
void TMainFrm::DebugUpdate1Click()
{
    DebugLog = !DebugLog;
    DebugUpdate1->setChecked(DebugLog);
    if (DebugLog) {
        WebUpdate1->setLogFileName(CrnConst::updateLogFileName());
        WebUpdate1->setLogging(true);
    } else {
        WebUpdate1->setLogging(false);
    }
}

// The update component's completion event.
void TMainFrm::WebUpdate1ThreadUpdateDone(const UpdateResult& result)
{
    if (fSplashScreen && fSplashScreen->isVisible())
        fSplashScreen->ThreadUpdateDone(result);
    // A run that failed checked nothing: the next start tries again.
    if (!result.failed())
        VersionCheckDate::store(Clock::now());
    StatusBarPanel[1]->setText(result.failed() ? result.message : QString());
    const QString notice = result.userNotice();
    if (!notice.isEmpty())
        Dialogs::instance().information(notice);
}
