/*
 * Holds the list of commands and the helpers that commands share for reading options. commands()
 * builds the list once, in help order, on its first call. CommandContext's date, range and format
 * read the parsed options and raise CliError with ExitCode::Usage for a malformed value, while
 * failure logs the error being handled and yields a CliError with ExitCode::Failed.
 */
#include "Commands.h"

#include "errorlog/ExceptionReport.h"

const QList<Command>& commands()
{
    // A static local, so each command builder runs only once and the pointers findCommand returns
    // into this list stay valid.
    static const QList<Command> all{importCommand(), downloadsCommand(), eventsCommand(),
                                    unitsCommand(),  clearCommand(),     reportCommand(),
                                    checkCommand(),  initCommand()};
    return all;
}

std::optional<QDate> CommandContext::date(const QString& option) const
{
    if (!options.isSet(option))
        return std::nullopt;
    const QString text = options.value(option);
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // An impossible day, such as the 30th of February, also gives an invalid date and is refused.
    if (!d.isValid())
        throw CliError{
            ExitCode::Usage,
            QStringLiteral("--%1 %2 is not a date written yyyy-mm-dd").arg(option, text)};
    return d;
}

EventReports::Range CommandContext::range() const
{
    const std::optional<QDate> from = date(QStringLiteral("from"));
    const std::optional<QDate> to = date(QStringLiteral("to"));
    // Giving only one of the two is a usage error.
    if (from.has_value() != to.has_value())
        throw CliError{ExitCode::Usage, QStringLiteral("give both --from and --to, or neither")};
    // With neither given, the default Range is returned, which stands for every date.
    if (!from)
        return {};
    // A --from later than --to is not refused here; it gives a range without any day.
    return {false, *from, *to};
}

RowWriter::Format CommandContext::format() const
{
    if (!options.isSet(QStringLiteral("format")))
        return RowWriter::Format::Table;
    const QString name = options.value(QStringLiteral("format"));
    if (const auto f = RowWriter::parseFormat(name))
        return *f;
    throw CliError{
        ExitCode::Usage,
        QStringLiteral("--format %1: the formats are %2").arg(name, RowWriter::formatNames())};
}

QCommandLineOption formatOption()
{
    return {QStringLiteral("format"),
            QStringLiteral("table (aligned columns, the default), csv or json."),
            QStringLiteral("FORMAT")};
}

QCommandLineOption fromOption(const QString& what)
{
    return {QStringLiteral("from"), QStringLiteral("First day of the %1 (yyyy-mm-dd).").arg(what),
            QStringLiteral("DATE")};
}

QCommandLineOption toOption(const QString& what)
{
    return {QStringLiteral("to"),
            QStringLiteral("Last day of the %1 (yyyy-mm-dd), included.").arg(what),
            QStringLiteral("DATE")};
}

// Must be called inside a catch block, since describeCurrentException reports the exception being
// handled. The error is returned, not thrown, so callers write "throw failure(...)".
CliError failure(const QString& message)
{
    ApplicationEventsException(describeCurrentException());
    return {ExitCode::Failed, message};
}
