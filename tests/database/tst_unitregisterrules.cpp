/*
 * Tests the unit register rules on each engine: adding, describing and removing units. For each
 * call it checks the outcome returned, what ends up in EquipmentTable, and which dialog text, if
 * any, is shown. The Register fixture starts every case from one unit, 1234 "Tower crane", and one
 * download of it. rules_data lists each action with its expected outcome, register contents and
 * message, and rules dispatches on the action name. A further test checks which unit the register
 * table's cursor rests on after an add.
 */
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "database/TdmDataBase.h"
#include "database/UnitRegister.h"

#include <QtTest>

// Registers the enum with the meta-type system so it can serve as a data column read by QFETCH.
Q_DECLARE_METATYPE(UnitRegister::Outcome)

using Outcome = UnitRegister::Outcome;

namespace {

// A data module on a fresh database whose register holds 1234 "Tower crane" and which has
// one download of 1234.
struct Register
{
    TestDatabase db;
    TdmDataBase dm;
    explicit Register(const QString& engine)
        : db(engine)
    {
        db.createSchema();
        dm.OpenDBConnection(db.path());
        dm.DownloadTableUpdateFileSerialNum(QStringLiteral("1234"));
        // Any dialog from the set-up add goes to this recorder, which ends with the constructor,
        // so the test's own recorder starts empty.
        ScriptedDialogs quiet;
        UnitRegister::addUnit(dm, QStringLiteral("1234"), QStringLiteral("Tower crane"));
    }
    // SerialNumber|Description of every unit, null as NULL.
    QStringList units() const
    {
        return db.rows(QStringLiteral("SELECT \"SerialNumber\", \"Description\" FROM "
                                      "\"EquipmentTable\" ORDER BY \"SerialNumber\""));
    }
};

} // namespace

// The unit register's rules on both engines: what is stored, what is refused and told.
class TstUnitRegisterRules : public QObject
{
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("description");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<QString>("message");

        // The fixture's unit as units() renders it.
        const QString old = QStringLiteral("1234|Tower crane");
        // The longest accepted serial: 15 characters.
        const QString fifteen = QStringLiteral("123456789012345");
        for (const QString& e : TestDatabase::engines()) {
            // Starts a row named "engine: case" with the engine column already filled.
            const auto row = [&e](const char* name) -> QTestData& {
                return QTest::newRow(
                           qPrintable(QStringLiteral("%1: %2").arg(e, QLatin1String(name))))
                       << e;
            };
            row("add") << "add"
                       << "42"
                       << "Harbour crane" << Outcome::Done << QStringList{old, "42|Harbour crane"}
                       << "";
            // A missing description is stored as an empty value, so the row shows 42| rather than
            // 42|NULL.
            row("add without description")
                << "add"
                << "42" << QString() << Outcome::Done << QStringList{old, "42|"} << "";
            row("add a duplicate") << "add"
                                   << "1234"
                                   << "Again" << Outcome::Duplicate << QStringList{old}
                                   << "Duplicate Unit Serial Number";
            // 1234a is a serial distinct from 1234, so it is added.
            row("serial number differing in case")
                << "add"
                << "1234a"
                << "" << Outcome::Done << QStringList{old, "1234a|"} << "";
            row("empty serial number") << "add"
                                       << ""
                                       << "" << Outcome::EmptySerial << QStringList{old}
                                       << "Enter the unit's serial number. No unit was added.";
            row("longest serial number")
                << "add" << fifteen << "" << Outcome::Done << QStringList{old, fifteen + "|"} << "";
            // Sixteen characters are refused, and the message gives the length.
            row("serial number too long")
                << "add" << fifteen + "6"
                << "" << Outcome::SerialTooLong << QStringList{old}
                << "A unit serial number has at most 15 characters; \"1234567890123456\" has 16. "
                   "No unit was added.";
            // Fifty-one characters against the limit of 50. The add and describe messages end
            // differently.
            row("description too long")
                << "add"
                << "42" << QString(51, QLatin1Char('d')) << Outcome::DescriptionTooLong
                << QStringList{old}
                << "A unit description has at most 50 characters; this one has 51. No unit was "
                   "added.";
            row("describe") << "describe"
                            << "1234"
                            << "Tower crane 7" << Outcome::Done << QStringList{"1234|Tower crane 7"}
                            << "";
            row("describe with nothing")
                << "describe"
                << "1234" << QString() << Outcome::Done << QStringList{"1234|"} << "";
            // Describing or removing an unknown serial reports NotFound and changes nothing.
            row("describe an unknown unit")
                << "describe"
                << "42"
                << "x" << Outcome::NotFound << QStringList{old}
                << "No unit with the serial number \"42\" is registered.";
            row("describe too long")
                << "describe"
                << "1234" << QString(51, QLatin1Char('d')) << Outcome::DescriptionTooLong
                << QStringList{old}
                << "A unit description has at most 50 characters; this one has 51. The "
                   "description was not changed.";
            // Removing the only unit empties the register.
            row("remove") << "remove"
                          << "1234"
                          << "" << Outcome::Done << QStringList{} << "";
            row("remove an unknown unit") << "remove"
                                          << "42"
                                          << "" << Outcome::NotFound << QStringList{old}
                                          << "No unit with the serial number \"42\" is registered.";
        }
    }
    void rules()
    {
        QFETCH(QString, engine);
        QFETCH(QString, action);
        QFETCH(QString, serial);
        QFETCH(QString, description);
        QFETCH(Outcome, outcome);
        QFETCH(QStringList, units);
        QFETCH(QString, message);
        REQUIRE_ENGINE(engine);
        Register r(engine);
        ScriptedDialogs dialogs;
        // The action column picks the call. Anything other than add or describe is a removal.
        Outcome result = Outcome::Done;
        if (action == QLatin1String("add"))
            result = UnitRegister::addUnit(r.dm, serial, description);
        else if (action == QLatin1String("describe"))
            result = UnitRegister::describeUnit(r.dm, serial, description);
        else
            result = UnitRegister::removeUnit(r.dm, serial);
        QCOMPARE(result, outcome);
        QCOMPARE(r.units(), units);
        // Each refusal shows exactly one dialog, and a successful call shows none.
        QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The unit's downloads stay whatever happens to the unit.
        QCOMPARE(r.db.scalar(QStringLiteral("SELECT count(*) FROM \"DownloadReqTable\"")).toInt(),
                 1);
    }

    // The unit added, or the one found registered, is the register's current unit.
    void currentUnit_data() { addEngineRows(); }
    void currentUnit()
    {
        QFETCH(QString, engine);
        REQUIRE_ENGINE(engine);
        Register r(engine);
        ScriptedDialogs dialogs;
        TTable& units = r.dm.L3EquipmentTbl;
        const auto current = [&units] {
            return units.fieldByName(QStringLiteral("SerialNumber")).toString();
        };
        QCOMPARE(UnitRegister::addUnit(r.dm, QStringLiteral("2210")), Outcome::Done);
        QCOMPARE(current(), QStringLiteral("2210"));
        // The duplicate add stores nothing but still leaves 1234 as the current unit.
        QCOMPARE(UnitRegister::addUnit(r.dm, QStringLiteral("1234")), Outcome::Duplicate);
        QCOMPARE(current(), QStringLiteral("1234"));
    }
};

QTEST_GUILESS_MAIN(TstUnitRegisterRules)
#include "tst_unitregisterrules.moc"
