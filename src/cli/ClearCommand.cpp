// clear: the clearing of old records, by the rules of the desktop's "Clear Old Records".
#include "CliDatabase.h"
#include "Commands.h"
#include "Errors.h"
#include "database/RecordClearing.h"

#include <cstdio>

namespace {

// Needs an explicit range: range() sets allDates when neither --from nor --to is given, and
// clearing every date that way is refused as a usage error.
ExitCode runClear(CommandContext& ctx)
{
    const EventReports::Range range = ctx.range();
    if (range.allDates)
        throw CliError{ExitCode::Usage,
                       QStringLiteral("give the days to clear with --from and --to")};
    CliDatabase db(ctx.database);
    db.openTables();
    TdmDataBase& dm = db.dm();
    qint64 events = 0;
    try {
        // When this throws, no event was deleted; failure() logs the error and the command exits
        // with ExitCode::Failed.
        events = deleteEventRange(dm, range.from, range.to);
    } catch (const GustrelError& e) {
        throw failure(QStringLiteral("no event was deleted: %1").arg(e.message()));
    }
    // As in the window: downloads are cleared only after events were.
    qint64 downloads = 0;
    // When no event was deleted, the downloads are left alone, so a range without events, such as
    // a first day after the last, deletes nothing.
    if (events > 0) {
        try {
            downloads = deleteOrphanedDownloads(dm);
        } catch (const GustrelError& e) {
            // The message gives the number of events already deleted, because those deletions
            // stay.
            throw failure(QStringLiteral("%1 events were deleted, but the downloads left "
                                         "without events were not: %2")
                              .arg(events)
                              .arg(e.message()));
        }
    }
    // Refreshed so that the number of events left is read after the deletions.
    dm.L3EventTblOrig.refresh();
    std::printf("%lld events deleted, %lld downloads deleted, %lld events left\n",
                static_cast<long long>(events), static_cast<long long>(downloads),
                static_cast<long long>(dm.L3EventTblOrig.recordCount()));
    return ExitCode::Ok;
}

} // namespace

Command clearCommand()
{
    Command c;
    c.name = QStringLiteral("clear");
    c.syntax = QStringLiteral("--from DATE --to DATE");
    c.summary = QStringLiteral("Delete the events of a range of days, and emptied downloads.");
    c.description = QStringLiteral(
        "Deletes the events of the days from --from to --to, both included, whatever their "
        "time of day, as the desktop program's \"Clear Old Records\" does; when any were "
        "deleted, every download left without events is deleted too (also one outside the "
        "range). There is no question and no undo. Standard output gets the numbers of "
        "events and downloads deleted and of events left. A first day after the last deletes "
        "nothing.");
    // Both options are given "range", so their help reads "First day of the range" and "Last day
    // of the range".
    c.options = {fromOption(QStringLiteral("range")), toOption(QStringLiteral("range"))};
    c.run = runClear;
    return c;
}
