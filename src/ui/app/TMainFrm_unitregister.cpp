// Unit register page of the main window: the register of display units by serial
// number, with a description each.
#include "Errors.h"
#include "app/DBNavigator.h"
#include "app/ModalForms.h"
#include "app/TMainFrm.h"
#include "database/TdmDataBase.h"
#include "database/UnitRegister.h"
#include "viewer/DBEdit.h"
#include "viewer/DBGrid.h"
#include "viewer/TSerialNumberFRM.h"
#include "viewer/UnitRegisterPage.h"

#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>

namespace {

// The equipment table, opened; raises EDatabaseError without a connection.
TTable& openUnits()
{
    if (!dmDataBase || !dmDataBase->isConnected())
        throw EDatabaseError(QStringLiteral("The database connection is not open"));
    TTable& units = dmDataBase->L3EquipmentTbl;
    if (!units.active())
        units.open();
    return units;
}

} // namespace

void TMainFrm::buildUnitRegisterPage()
{
    auto* page = new UnitRegisterPage(UnitRegisterSHT);
    UnitRegisterSHT->layout()->addWidget(page);
    UnitRegisterNavigator = page->UnitRegisterNavigator;
    DBAdvEdit1 = page->DBAdvEdit1;
    UnitRegisterSG = page->UnitRegisterSG;
    UnitRegisterDS = new TDataSource(QStringLiteral("UnitRegisterDS"), this);
    UnitRegisterNavigator->setDataSource(UnitRegisterDS);
    DBAdvEdit1->setDataField(UnitRegisterDS, QStringLiteral("Description"));
    UnitRegisterSG->setDataSource(UnitRegisterDS);
    UnitRegisterNavigator->setAction(DBNavigator::Insert,
                                     [this] { UnitRegisterNavigatorBtnInsert(); });
    UnitRegisterNavigator->setAction(DBNavigator::Post, [this] { UnitRegisterNavigatorBtnPost(); });
    connect(UnitRegisterNavigator, &DBNavigator::clicked, this, &TMainFrm::MainDBNavClick);
}

TSerialNumberFRM* TMainFrm::SerialNumberFRM()
{
    if (!m_serialNumberFrm)
        m_serialNumberFrm = new TSerialNumberFRM(this);
    return m_serialNumberFrm;
}

void TMainFrm::setSerialNumberForm(TSerialNumberFRM* form)
{
    m_serialNumberFrm = form;
}

// The unit register page's branch of PageCtrlChange: the top area shows only the logo.
void TMainFrm::PageCtrlChangeUnitRegister()
{
    LogFileGB->hide();
    DownloadGB->hide();
    if (!dmDataBase)
        return;
    UnitRegisterDS->setDataSet(&dmDataBase->L3EquipmentTbl);
    if (dmDataBase->isConnected())
        openUnits();
    UnitRegisterSG->rebuildColumns();
}

// Adds a unit by the serial number the user enters, unless it is registered already.
void TMainFrm::UnitRegisterNavigatorBtnInsert()
{
    TSerialNumberFRM* form = SerialNumberFRM();
    if (ModalForms::exec(*form) != QDialog::Accepted)
        return;
    TTable& units = openUnits();
    UnitRegisterDS->setDataSet(&units);
    // The register's rules and their messages are the ones gustrel-cli uses.
    if (UnitRegister::addUnit(*dmDataBase, form->SerialNumEDT->text()) !=
        UnitRegister::Outcome::Done)
        return;
    UnitRegisterSG->rebuildColumns();
}

// Stores the description being typed, and shows the table as stored.
void TMainFrm::UnitRegisterNavigatorBtnPost()
{
    TTable& units = openUnits();
    units.post();
    units.refresh();
    DBAdvEdit1->reload();
}
