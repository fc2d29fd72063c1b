/*
 * Builds a modal dialog with a labelled line edit for a serial number and Add and Cancel buttons
 * that close it accepted or rejected. It does not check the text itself.
 */
#include "viewer/TSerialNumberFRM.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSerialNumberFRM::TSerialNumberFRM(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TSerialNumberFRM"));
    setWindowTitle(QStringLiteral("Serial Number Entry"));
    // Modal, so the window behind cannot be used until the dialog closes.
    setModal(true);

    SerialNumLBL = new QLabel(QStringLiteral("Unit Serial Number"), this);
    SerialNumLBL->setObjectName(QStringLiteral("SerialNumLBL"));
    SerialNumEDT = new QLineEdit(this);
    SerialNumEDT->setObjectName(QStringLiteral("SerialNumEDT"));
    SerialNumLBL->setBuddy(SerialNumEDT);
    AddBTN = new QPushButton(QStringLiteral("Add"), this);
    AddBTN->setObjectName(QStringLiteral("AddBTN"));
    // As the default button, Add also answers Enter pressed in the line edit.
    AddBTN->setDefault(true);
    CancelBTN = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBTN->setObjectName(QStringLiteral("CancelBTN"));
    connect(AddBTN, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBTN, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AddBTN);
    buttons->addWidget(CancelBTN);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SerialNumLBL);
    layout->addWidget(SerialNumEDT);
    layout->addLayout(buttons);
    // The size is fixed, at least 260 pixels wide, with the height the layout asks for, so the
    // dialog cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}
