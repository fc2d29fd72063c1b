// Database viewer and unit register pages of the main window. To be filled in by the
// viewer work; the main window's start-up already calls into this file.
#include "app/TMainFrm.h"

#include <QGroupBox>

// The refresh: grid rebuilt, unit description and event count shown again.
void TMainFrm::DBGridDataSetRGClick()
{
    // To be filled in by the viewer work.
}

void TMainFrm::DownloadPlantIDQuery()
{
    // To be filled in by the viewer work.
}

void TMainFrm::MainDBNavClick()
{
    // To be filled in by the viewer work.
}

void TMainFrm::EventDBGridClickCell(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    // To be filled in by the viewer work.
}

// Writes the event count label NumEvents (the viewer page owns it).
void TMainFrm::SetNumEvents(const QString& text)
{
    Q_UNUSED(text);
    // To be filled in by the viewer work.
}

// Called from FormShow: enables the navigator MainDBNav.
void TMainFrm::EnableMainDBNav()
{
    // To be filled in by the viewer work.
}

// The viewer page's branch of PageCtrlChange.
void TMainFrm::PageCtrlChangeViewer()
{
    DBGridDataSetRGClick();
}

// The unit register page's branch of PageCtrlChange: the top area shows only the logo.
void TMainFrm::PageCtrlChangeUnitRegister()
{
    LogFileGB->hide();
    DownloadGB->hide();
    // To be filled in by the unit register work: make sure the equipment table is open.
}
