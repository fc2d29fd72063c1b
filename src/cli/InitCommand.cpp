// init: a new, empty database.
#include "CliDatabase.h"
#include "Commands.h"
#include "Errors.h"
#include "database/Schema.h"
#include "settings/DatabaseLocation.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

void initServer(const QString& address)
{
    // The address is opened with Expect::Anything, because this function checks the tables itself
    // below.
    CliDatabase db(address, CliDatabase::Expect::Anything);
    // Every table is checked before any is created, so a database holding even one of them gets
    // nothing new.
    for (int i = 0; i < TableCount; ++i)
        if (db.hasTable(tableName(i)))
            throw CliError{ExitCode::Refused,
                           QStringLiteral("%1 already holds the table %2; nothing was created")
                               .arg(address, tableName(i))};
    try {
        for (int i = 0; i < TableCount; ++i)
            createTable(db.dm().L3ADOConnection(), i);
    } catch (const GustrelError& e) {
        // A creation failure exits with the Database code, carrying the library's message.
        throw CliError{ExitCode::Database, e.message()};
    }
}

ExitCode runInit(CommandContext& ctx)
{
    const QString path = ctx.args.first();
    // --database is refused even when it names the same path, so the target database comes only
    // from the argument.
    if (ctx.options.isSet(QStringLiteral("database")))
        throw CliError{
            ExitCode::Usage,
            QStringLiteral("init takes the new database as its argument, not --database")};
    // A server address creates tables in an existing database; anything else is taken as a file
    // path.
    if (isServerAddress(path)) {
        initServer(path);
    } else {
        // An existing file at the path is refused; createDatabaseFile is reached only for a path
        // where nothing exists.
        if (QFileInfo::exists(path))
            throw CliError{
                ExitCode::Refused,
                QStringLiteral("%1 exists already; init never replaces a file").arg(path)};
        try {
            createDatabaseFile(path);
        } catch (const GustrelError& e) {
            throw CliError{ExitCode::Database, e.message()};
        }
    }
    // A server address is printed as given; a file path is printed with native separators.
    std::printf("created the empty database %s\n",
                qPrintable(isServerAddress(path) ? path : QDir::toNativeSeparators(path)));
    return ExitCode::Ok;
}

} // namespace

Command initCommand()
{
    Command c;
    c.name = QStringLiteral("init");
    c.syntax = QStringLiteral("PATH|postgresql://...");
    c.summary = QStringLiteral("Make a new, empty database.");
    c.description = QStringLiteral(
        "Makes a new database holding Gustrel's three empty tables: an SQLite file at PATH "
        "(its folder must exist; an existing file is never replaced), or the tables in an "
        "existing PostgreSQL database given by its address (refused when it holds any of "
        "them already). Use it afterwards with --database, or choose it in the desktop "
        "program with \"Load Database File\" so that it becomes the default.");
    c.minArgs = 1;
    c.maxArgs = 1;
    c.run = runInit;
    return c;
}
