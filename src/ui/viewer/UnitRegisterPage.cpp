/*
 * Builds the widgets of the unit register page: a navigator that can move, insert, delete and
 * post, a labelled editor for the unit description, and a grid of units with its columns set. No
 * data source is attached here.
 */
#include "viewer/UnitRegisterPage.h"

#include "app/DBNavigator.h"
#include "viewer/DBEdit.h"
#include "viewer/DBGrid.h"

#include <QLabel>
#include <QVBoxLayout>

UnitRegisterPage::UnitRegisterPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UnitRegisterPage"));
    UnitRegisterNavigator = new DBNavigator(
        {DBNavigator::First, DBNavigator::Prior, DBNavigator::Next, DBNavigator::Last,
         DBNavigator::Insert, DBNavigator::Delete, DBNavigator::Post},
        this);
    UnitRegisterNavigator->setObjectName(QStringLiteral("UnitRegisterNavigator"));

    DescriptionLabel = new QLabel(QStringLiteral("Unit Description"), this);
    // The label's object name follows the editor's name, not its own member name.
    DescriptionLabel->setObjectName(QStringLiteral("DBAdvEdit1Label"));
    DBAdvEdit1 = new DBEdit(this);
    DBAdvEdit1->setObjectName(QStringLiteral("DBAdvEdit1"));
    DescriptionLabel->setBuddy(DBAdvEdit1);

    UnitRegisterSG = new DBGrid(this);
    UnitRegisterSG->setObjectName(QStringLiteral("UnitRegisterSG"));
    UnitRegisterSG->setAccessibleName(QStringLiteral("Registered units"));
    // The empty-field entry sets the 20-pixel width of the marker column. With no data source yet,
    // rebuildColumns can place no field columns here; bind lays them out once a dataset arrives.
    UnitRegisterSG->setColumns({
        {QString(), QString(), 20},
        {QStringLiteral("SerialNumber"), QStringLiteral("SerialNumber"), 120,
         Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Description"), QStringLiteral("Description"), 450,
         Qt::AlignLeft | Qt::AlignVCenter},
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(UnitRegisterNavigator, 0, Qt::AlignLeft);
    layout->addWidget(DescriptionLabel);
    layout->addWidget(DBAdvEdit1);
    // The grid takes all remaining height; the navigator stays at its own width on the left.
    layout->addWidget(UnitRegisterSG, 1);
}
