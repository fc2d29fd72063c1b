// events: the events of one download or of one unit's downloads.
#include "CliDatabase.h"
#include "Commands.h"
#include "database/SqlExec.h"
#include "settings/CrnConstTypes.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Turns a table index into its name from CrnConst::databaseTableNames(), quoted by
// SqlDialect::quote so it can go straight into SQL.
QString table(int index)
{
    return SqlDialect::quote(CrnConst::databaseTableNames()[size_t(index)]);
}

// Builds a qualified column reference from the quoted table name, a dot and the quoted column
// name. The qualification is needed because both joined tables have a DownLoad column.
QString column(int index, const char* name)
{
    return table(index) + u'.' + SqlDialect::quote(QString::fromLatin1(name));
}

// The order here is both the SELECT order and the output column order; runEvents reads values by
// position, and position 1 must stay DateTime.
const QStringList kColumns{QStringLiteral("DownLoad"),  QStringLiteral("DateTime"),
                           QStringLiteral("ErrorCode"), QStringLiteral("ErrorStr"),
                           QStringLiteral("EngUnits"),  QStringLiteral("SetLimit"),
                           QStringLiteral("PeakSpeed")};

// The download --download names; raises CliError (Refused) when there is none.
qint64 existingDownload(TdmDataBase& dm, const QString& text)
{
    // The text must parse whole as a 64-bit integer. "12" passes; "12a" or an empty value exits
    // with Usage.
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok)
        throw CliError{ExitCode::Usage,
                       QStringLiteral("--download %1 is not a download number").arg(text)};
    // A well-formed number that is not in the download table is Refused rather than giving an
    // empty list, so a mistyped number is not taken for a download without events.
    if (!dm.L3DownLoadTbl.locate(QStringLiteral("DownLoad"), n))
        throw CliError{ExitCode::Refused, QStringLiteral("there is no download %1").arg(n)};
    return n;
}

ExitCode runEvents(CommandContext& ctx)
{
    const bool byDownload = ctx.options.isSet(QStringLiteral("download"));
    // One equality test rejects both cases: both options given, or neither. These checks come
    // before the database is opened.
    if (byDownload == ctx.options.isSet(QStringLiteral("unit")))
        throw CliError{ExitCode::Usage, QStringLiteral("give either --download or --unit")};
    const RowWriter::Format format = ctx.format();
    const EventReports::Range range = ctx.range();
    CliDatabase db(ctx.database);
    db.openTables();
    TdmDataBase& dm = db.dm();
    const SqlDialect dialect = dm.dialect();

    constexpr int Downloads = DownloadReqTableIndex;
    constexpr int Events = EventTableIndex;
    QStringList selected;
    for (const QString& c : kColumns)
        selected << column(Events, c.toLatin1().constData());
    QString where;
    QVariantList values;
    // By download, the filter is on the events' own DownLoad column. By unit, it is on the CraneID
    // of the joined download rows, so a serial that is not in the unit register still matches.
    if (byDownload) {
        where = column(Events, "DownLoad") + QStringLiteral(" = ?");
        values << existingDownload(dm, ctx.options.value(QStringLiteral("download")));
    } else {
        where = column(Downloads, "CraneID") + QStringLiteral(" = ?");
        values << ctx.options.value(QStringLiteral("unit"));
    }
    // Each placeholder's value is appended in the same order as its condition in the WHERE text,
    // so the positional ? markers line up: first the download or unit, then the range values.
    if (!range.allDates) {
        where += QStringLiteral(" AND ") + dialect.dayRangeCondition(column(Events, "DateTime"));
        values += dialect.dayRangeValues(range.from, range.to);
    }
    // In download order, then time, as the reports list them.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 INNER JOIN %3 ON %4 = %5 WHERE %6 "
                                       "ORDER BY %4, %7")
                            .arg(selected.join(QStringLiteral(", ")), table(Events),
                                 table(Downloads), column(Events, "DownLoad"),
                                 column(Downloads, "DownLoad"), where, column(Events, "DateTime"));
    // Read as it comes: a unit's events may be millions of rows.
    const QString what = QStringLiteral("Could not read the events");
    QSqlQuery q = execSql(dm.L3ADOConnection(), sql, values, what, true);

    // DateTime and ErrorStr are the text columns; all the others are numeric, so they are
    // right-aligned in the table and written unquoted in JSON.
    RowWriter rows(format, {{kColumns[0], true},
                            {kColumns[1]},
                            {kColumns[2], true},
                            {kColumns[3]},
                            {kColumns[4], true},
                            {kColumns[5], true},
                            {kColumns[6], true}});
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < kColumns.size(); ++i)
            row << (i == 1 ? QVariant(SqlDialect::dateTimeFromDb(q.value(i))) : q.value(i));
        rows.add(row);
    }
    // QSqlQuery::next() returns false on a failure just as it does at the end of the rows, so only
    // lastError() tells a complete read from a broken one.
    if (q.lastError().isValid())
        raiseDatabaseError(what, q.lastError());
    rows.finish();
    return ExitCode::Ok;
}

} // namespace

Command eventsCommand()
{
    Command c;
    c.name = QStringLiteral("events");
    c.syntax = QStringLiteral("(--download N | --unit SERIAL) [--from DATE --to DATE] "
                              "[--format table|csv|json]");
    c.summary = QStringLiteral("List the events of a download or of a unit.");
    c.description = QStringLiteral(
        "Lists the events of one download, or of every download of one unit (by the serial "
        "number its downloads carry, registered or not), in download order and then by time; "
        "with --from and --to only those of these days. Columns: DownLoad, DateTime, "
        "ErrorCode (the event code), ErrorStr (its text; empty for codes above 18), EngUnits "
        "(the units byte), SetLimit and PeakSpeed, as the display unit sent them (unscaled); "
        "SetLimit -1 means the event carries no limit, an empty PeakSpeed no peak.");
    c.options = {
        {QStringLiteral("download"), QStringLiteral("The download's number."), QStringLiteral("N")},
        {QStringLiteral("unit"), QStringLiteral("The unit's serial number."),
         QStringLiteral("SERIAL")},
        fromOption(QStringLiteral("events")),
        toOption(QStringLiteral("events")),
        formatOption(),
    };
    c.run = runEvents;
    return c;
}
