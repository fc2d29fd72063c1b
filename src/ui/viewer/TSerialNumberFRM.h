#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Serial Number Entry": asks for the serial number of a unit to add. "Add" closes it
// accepted, "Cancel" rejected; the text stays from one use to the next.
class TSerialNumberFRM : public QDialog
{
    Q_OBJECT

public:
    explicit TSerialNumberFRM(QWidget* parent = nullptr);

    QLabel* SerialNumLBL = nullptr;
    QLineEdit* SerialNumEDT = nullptr;
    QPushButton* AddBTN = nullptr;
    QPushButton* CancelBTN = nullptr;
};
