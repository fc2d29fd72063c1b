#pragma once

#include <QString>

class TdmDataBase;

// The unit register's rules on EquipmentTable, through the table object L3EquipmentTbl:
// one unit per serial number, a serial number of one to SerialNumber's length, a
// description no longer than its column. Every refusal is told through Dialogs and leaves
// the register unchanged. All raise EDatabaseError when the table cannot be read or written.
namespace UnitRegister {

enum class Outcome
{
    Done,
    EmptySerial,
    SerialTooLong,
    Duplicate, // "Duplicate Unit Serial Number"; the registered unit becomes the current one
    DescriptionTooLong,
    NotFound,
};

// The declared lengths of the SerialNumber and Description columns.
int serialNumberLength();
int descriptionLength();

// Registers a unit; it becomes the current unit of L3EquipmentTbl.
Outcome addUnit(TdmDataBase& dm, const QString& serial, const QString& description = {});
// Stores description for the registered unit of that serial number.
Outcome describeUnit(TdmDataBase& dm, const QString& serial, const QString& description);
// Deletes the registered unit of that serial number; its downloads and events stay.
Outcome removeUnit(TdmDataBase& dm, const QString& serial);

} // namespace UnitRegister
