/*
 * Enforces the unit register's rules on L3EquipmentTbl of the data module it is given. Each public
 * function first opens the table through openUnits, which raises EDatabaseError when there is no
 * connection. It then checks its input against the column lengths declared for EquipmentTableIndex
 * and reports a refusal through Dialogs with a matching Outcome. Only after every check passes
 * does it touch the row, and each write goes through postOrCancel so a failed post leaves no
 * pending row behind.
 */
#include "database/UnitRegister.h"

#include "Errors.h"
#include "database/Schema.h"
#include "database/TdmDataBase.h"
#include "platform/Dialogs.h"

namespace {

const QString kSerial = QStringLiteral("SerialNumber");
const QString kDescription = QStringLiteral("Description");

// Returns 0 when the field is not declared, which makes every non-empty serial or description
// count as too long.
int declaredLength(const QString& field)
{
    for (const FieldDef& f : declaredFields(EquipmentTableIndex))
        if (f.name == field)
            return f.size;
    return 0;
}

// Opens the table on first use so that locate, append and edit can run at once; a closed
// connection is raised before the table is touched.
TTable& openUnits(TdmDataBase& dm)
{
    if (!dm.isConnected())
        throw EDatabaseError(QStringLiteral("The database connection is not open"));
    TTable& units = dm.L3EquipmentTbl;
    if (!units.active())
        units.open();
    return units;
}

// Shows the text as an error and hands the outcome back, so a caller can refuse and return in one
// statement.
UnitRegister::Outcome refuse(UnitRegister::Outcome outcome, const QString& text)
{
    Dialogs::instance().error(text);
    return outcome;
}

// With a declared length of 40, a 45-character description yields "A unit description has at most
// 40 characters; this one has 45. " followed by the consequence text.
UnitRegister::Outcome checkDescription(const QString& description, const QString& consequence)
{
    const int length = UnitRegister::descriptionLength();
    if (description.size() <= length)
        return UnitRegister::Outcome::Done;
    return refuse(UnitRegister::Outcome::DescriptionTooLong,
                  QStringLiteral("A unit description has at most %1 characters; this one has %2. ")
                          .arg(length)
                          .arg(description.size()) +
                      consequence);
}

// Makes the unit of that serial number current; false after telling that there is none.
bool findUnit(TTable& units, const QString& serial)
{
    if (units.locate(kSerial, serial))
        return true;
    // The returned outcome is dropped here; only the dialog matters, and the caller returns
    // NotFound itself.
    refuse(UnitRegister::Outcome::NotFound,
           QStringLiteral("No unit with the serial number \"%1\" is registered.").arg(serial));
    return false;
}

// Stores the pending row, or drops it when it cannot be stored, so that a later move of
// the cursor does not try again.
void postOrCancel(TTable& units)
{
    try {
        units.post();
    } catch (const GustrelError&) {
        // Cancelling takes the table out of its append or edit state before the rethrow, so the
        // error still reaches the caller.
        units.cancel();
        throw;
    }
}

} // namespace

int UnitRegister::serialNumberLength()
{
    return declaredLength(kSerial);
}

int UnitRegister::descriptionLength()
{
    return declaredLength(kDescription);
}

// Runs its checks in order: connection, empty serial, serial length, description, duplicate. A
// refusal therefore never leaves an appended row.
UnitRegister::Outcome UnitRegister::addUnit(TdmDataBase& dm, const QString& serial,
                                            const QString& description)
{
    TTable& units = openUnits(dm);
    const QString notAdded = QStringLiteral("No unit was added.");
    if (serial.isEmpty())
        return refuse(Outcome::EmptySerial,
                      QStringLiteral("Enter the unit's serial number. ") + notAdded);
    const int length = serialNumberLength();
    // With a declared length of 6, the serial "ABC1234" has 7 characters and is refused as
    // SerialTooLong.
    if (serial.size() > length)
        return refuse(Outcome::SerialTooLong,
                      QStringLiteral("A unit serial number has at most %1 characters; \"%2\" has "
                                     "%3. ")
                              .arg(length)
                              .arg(serial)
                              .arg(serial.size()) +
                          notAdded);
    if (const Outcome o = checkDescription(description, notAdded); o != Outcome::Done)
        return o;
    // A match also moves the cursor onto the registered unit, which is why it becomes current on
    // Duplicate.
    if (units.locate(kSerial, serial)) {
        Dialogs::instance().warning(QStringLiteral("Duplicate Unit Serial Number"));
        return Outcome::Duplicate;
    }
    units.append();
    units.setFieldValue(kSerial, serial);
    // Stored as an empty text, not as nothing, as a unit added in the window.
    units.setFieldValue(kDescription, description.isNull() ? QStringLiteral("") : description);
    postOrCancel(units);
    // The table has no key to find the new row by; its serial number is one now.
    units.locate(kSerial, serial);
    return Outcome::Done;
}

UnitRegister::Outcome UnitRegister::describeUnit(TdmDataBase& dm, const QString& serial,
                                                 const QString& description)
{
    TTable& units = openUnits(dm);
    // The description is checked before the serial is looked up, so an overlong description is
    // reported even for an unknown serial.
    if (const Outcome o =
            checkDescription(description, QStringLiteral("The description was not changed."));
        o != Outcome::Done)
        return o;
    if (!findUnit(units, serial))
        return Outcome::NotFound;
    units.edit();
    units.setFieldValue(kDescription, description.isNull() ? QStringLiteral("") : description);
    postOrCancel(units);
    return Outcome::Done;
}

UnitRegister::Outcome UnitRegister::removeUnit(TdmDataBase& dm, const QString& serial)
{
    TTable& units = openUnits(dm);
    if (!findUnit(units, serial))
        return Outcome::NotFound;
    // Deletes only the EquipmentTable row that findUnit made current; no other table is touched
    // here.
    units.deleteRecord();
    return Outcome::Done;
}
