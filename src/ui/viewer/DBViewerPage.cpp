/*
 * Builds the widgets of the database viewer page and lays them out, without connecting them to
 * data. The downloads grid takes all spare height. Below it sits a bar with a navigator that only
 * moves between records on the left and, on the right, a framed panel pairing a label with a bold
 * count.
 */
#include "viewer/DBViewerPage.h"

#include "app/DBNavigator.h"
#include "viewer/DBGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

DBViewerPage::DBViewerPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DBViewerPage"));
    EventDBGrid = new DBGrid(this);
    EventDBGrid->setObjectName(QStringLiteral("EventDBGrid"));
    EventDBGrid->setAccessibleName(QStringLiteral("Downloads"));

    // Only moving buttons: this navigator offers no insert, delete or post.
    MainDBNav = new DBNavigator(
        {DBNavigator::First, DBNavigator::Prior, DBNavigator::Next, DBNavigator::Last}, this);
    MainDBNav->setObjectName(QStringLiteral("MainDBNav"));

    DBInfoPanel = new QFrame(this);
    DBInfoPanel->setObjectName(QStringLiteral("DBInfoPanel"));
    DBInfoPanel->setFrameShape(QFrame::StyledPanel);
    LoggedEntriesLabel = new QLabel(QStringLiteral("Number of logged data entries :"), DBInfoPanel);
    LoggedEntriesLabel->setObjectName(QStringLiteral("LoggedEntriesLabel"));
    // Starts at 0 until the main window writes the count.
    NumEvents = new QLabel(QStringLiteral("0"), DBInfoPanel);
    NumEvents->setObjectName(QStringLiteral("NumEvents"));
    QFont bold = NumEvents->font();
    bold.setBold(true);
    NumEvents->setFont(bold);
    // The count can be selected and copied but not edited.
    NumEvents->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LoggedEntriesLabel->setBuddy(NumEvents);
    auto* info = new QHBoxLayout(DBInfoPanel);
    info->setContentsMargins(8, 2, 8, 2);
    info->addWidget(LoggedEntriesLabel);
    info->addWidget(NumEvents);

    auto* bar = new QHBoxLayout;
    bar->addWidget(MainDBNav);
    // The stretch pushes the info panel to the right edge, away from the navigator.
    bar->addStretch(1);
    bar->addWidget(DBInfoPanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch factor 1 gives the grid every extra pixel of height.
    layout->addWidget(EventDBGrid, 1);
    layout->addLayout(bar);
}
