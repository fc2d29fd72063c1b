// units: the unit register, by the register's own rules.
#include "CliDatabase.h"
#include "Commands.h"
#include "database/UnitRegister.h"

#include <cstdio>

namespace {

// Adds one row per unit, walking L3EquipmentTbl from first to eof in the table's order. An empty
// register adds no rows before finish.
ExitCode listUnits(CommandContext& ctx, TdmDataBase& dm)
{
    RowWriter rows(ctx.format(),
                   {{QStringLiteral("SerialNumber")}, {QStringLiteral("Description")}});
    TTable& units = dm.L3EquipmentTbl;
    for (units.first(); !units.eof(); units.next())
        rows.add({units.fieldByName(QStringLiteral("SerialNumber")),
                  units.fieldByName(QStringLiteral("Description"))});
    rows.finish();
    return ExitCode::Ok;
}

// The register has told the user why when it refused.
ExitCode done(UnitRegister::Outcome outcome, const char* what, const QString& serial)
{
    // Any outcome other than Done becomes ExitCode::Refused, with nothing printed here. On success
    // a single line such as "added unit ABC123" goes to standard output.
    if (outcome != UnitRegister::Outcome::Done)
        return ExitCode::Refused;
    std::printf("%s unit %s\n", what, qPrintable(serial));
    return ExitCode::Ok;
}

void expectArguments(const CommandContext& ctx, qsizetype min, qsizetype max, const char* syntax)
{
    // ctx.args starts with the action word, so n counts only what follows it. For "add X Y", args
    // has 3 entries, so n is 2, which lies inside add's range of 1 to 2.
    const qsizetype n = ctx.args.size() - 1;
    if (n < min || n > max)
        throw CliError{
            ExitCode::Usage,
            QStringLiteral("units %1 takes %2").arg(ctx.args.first(), QLatin1String(syntax))};
}

ExitCode runUnits(CommandContext& ctx)
{
    const QString action = ctx.args.first();
    const QStringList known{QStringLiteral("list"), QStringLiteral("add"),
                            QStringLiteral("describe"), QStringLiteral("remove")};
    // The action is checked against the four names before any argument count. A misspelt action is
    // therefore reported as unknown, not as a syntax error of some other action.
    if (!known.contains(action))
        throw CliError{ExitCode::Usage,
                       QStringLiteral("unknown units command \"%1\" (list, add, describe, remove)")
                           .arg(action)};
    if (action == QLatin1String("list"))
        expectArguments(ctx, 0, 0, "no arguments");
    else if (action == QLatin1String("add"))
        expectArguments(ctx, 1, 2, "SERIAL [DESCRIPTION]");
    else if (action == QLatin1String("describe"))
        expectArguments(ctx, 2, 2, "SERIAL TEXT");
    else
        expectArguments(ctx, 1, 1, "SERIAL");
    // ctx.format() is called only for its check of --format, and its result is dropped. listUnits
    // asks for it again.
    if (action == QLatin1String("list"))
        ctx.format(); // a bad --format is told before the database is touched

    // The database is opened only after every usage check has passed, so a usage error never
    // touches it.
    CliDatabase db(ctx.database);
    db.openTables();
    TdmDataBase& dm = db.dm();
    // value(1) gives an empty string when there is no second argument, as with list, which does
    // not use it.
    const QString serial = ctx.args.value(1);
    if (action == QLatin1String("list"))
        return listUnits(ctx, dm);
    if (action == QLatin1String("add"))
        return done(UnitRegister::addUnit(dm, serial, ctx.args.value(2)), "added", serial);
    if (action == QLatin1String("describe"))
        return done(UnitRegister::describeUnit(dm, serial, ctx.args.value(2)), "described", serial);
    return done(UnitRegister::removeUnit(dm, serial), "removed", serial);
}

} // namespace

Command unitsCommand()
{
    Command c;
    c.name = QStringLiteral("units");
    c.syntax = QStringLiteral("list [--format table|csv|json] | add SERIAL [DESCRIPTION] | "
                              "describe SERIAL TEXT | remove SERIAL");
    c.summary = QStringLiteral("List, add, describe or remove registered units.");
    c.description = QStringLiteral(
        "The unit register: the display units known by serial number, each with a "
        "description that the downloads list and the reports print.\n\n"
        "  units list: every unit (SerialNumber, Description), in register order.\n\n"
        "  units add SERIAL [DESCRIPTION]: registers a unit. Refused (exit code 5, with the "
        "reason on standard error) when the serial number is registered already "
        "(\"Duplicate Unit Serial Number\"), is empty or longer than 15 characters, or the "
        "description is longer than 50.\n\n"
        "  units describe SERIAL TEXT: replaces the unit's description (an empty TEXT clears "
        "it).\n\n"
        "  units remove SERIAL: takes the unit out of the register; its downloads and events "
        "stay, and the all-units report then leaves them out.");
    c.options = {formatOption()};
    // These bounds cover the widest case across all actions: 1 for "list" and 3 for "describe
    // SERIAL TEXT". runUnits then narrows them for each action.
    c.minArgs = 1;
    c.maxArgs = 3;
    c.run = runUnits;
    return c;
}
