// downloads: the list of downloads, as the viewer lists them, with their unit's description.
#include "CliDatabase.h"
#include "Commands.h"

#include <QHash>

namespace {

// Each registered serial number's description; of several units with one serial number
// the first counts, as in the viewer's look-up.
QHash<QString, QString> descriptions(TTable& units)
{
    // Maps each serial number to its description.
    QHash<QString, QString> byUnit;
    // Walks the register's cursor from its first record; the cursor is left at the end afterwards.
    for (units.first(); !units.eof(); units.next()) {
        const QString serial = units.fieldByName(QStringLiteral("SerialNumber")).toString();
        // Only the first description for a serial is kept. With units "A1/Crane" and then
        // "A1/Spare", A1 maps to "Crane".
        if (!byUnit.contains(serial))
            byUnit.insert(serial, units.fieldByName(QStringLiteral("Description")).toString());
    }
    return byUnit;
}

// Opens the database and its tables, then lists every record of the download table in the order
// that table's cursor gives, so nothing is filtered; a download whose unit is absent from the
// register still gets a row, with an empty description.
ExitCode runDownloads(CommandContext& ctx)
{
    const RowWriter::Format format = ctx.format();
    CliDatabase db(ctx.database);
    db.openTables();
    TdmDataBase& dm = db.dm();
    // The register is read into a map once, before the download loop, so each download costs a
    // hash look-up rather than a second walk over the register.
    const QHash<QString, QString> units = descriptions(dm.L3EquipmentTbl);
    // Only DownLoad is marked numeric, so it alone is right-aligned in the table and unquoted in
    // JSON; CraneID is text even when it holds digits.
    RowWriter rows(format, {{QStringLiteral("DownLoad"), true},
                            {QStringLiteral("CraneID")},
                            {QStringLiteral("Description")},
                            {QStringLiteral("DateTime")},
                            {QStringLiteral("FromDate")},
                            {QStringLiteral("ToDate")}});
    TTable& downloads = dm.L3DownLoadTbl;
    const auto field = [&downloads](const char* name) {
        return downloads.fieldByName(QString::fromLatin1(name));
    };
    for (downloads.first(); !downloads.eof(); downloads.next()) {
        const QString crane = field("CraneID").toString();
        // QHash::value gives an empty string for a serial that is not in the map, which is the
        // empty Description the help text promises.
        rows.add({field("DownLoad"), field("CraneID"), units.value(crane), field("DateTime"),
                  field("FromDate"), field("ToDate")});
    }
    rows.finish();
    return ExitCode::Ok;
}

} // namespace

Command downloadsCommand()
{
    Command c;
    c.name = QStringLiteral("downloads");
    c.syntax = QStringLiteral("[--format table|csv|json]");
    c.summary = QStringLiteral("List the downloads: unit, description, import time, period.");
    c.description = QStringLiteral(
        "Lists every download (one imported log file each) in the order of their numbers: "
        "DownLoad (its number), CraneID (the unit's serial number), Description (the unit's "
        "description in the unit register, empty when the unit is not registered), DateTime "
        "(when it was imported), FromDate and ToDate (the first and last event it holds; "
        "empty when it holds none).");
    c.options = {formatOption()};
    c.run = runDownloads;
    return c;
}
