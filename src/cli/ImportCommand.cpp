// import: log files into the database, one download per file, as the desktop's import run.
#include "CliDatabase.h"
#include "Commands.h"
#include "Errors.h"
#include "ProgressLine.h"
#include "SettingsOverrides.h"
#include "logimport/FileDisposal.h"
#include "logimport/ImportRun.h"
#include "settings/CrnConstTypes.h"
#include "settings/Documents.h"
#include "settings/LogFiles.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

// The log files the arguments name: files as given, folders by their log files.
QStringList logFilesOf(const QStringList& args)
{
    // Paths are collected in argument order. Each folder's files are inserted at that folder's
    // place, in the order logFilesIn returns them.
    QStringList paths;
    for (const QString& arg : args) {
        const QFileInfo fi(arg);
        // Any missing argument throws here, before the database is opened, so nothing is imported.
        if (!fi.exists())
            throw CliError{ExitCode::MissingFile,
                           QStringLiteral("no such file or folder: %1").arg(arg)};
        // Named as given, so that the summary lines show the names the user typed.
        if (!fi.isDir()) {
            paths << arg;
            continue;
        }
        // A folder is checked for readability; a named file is not checked here and is left to the
        // import run.
        if (!fi.isReadable())
            throw CliError{ExitCode::MissingFile,
                           QStringLiteral("cannot read the folder %1").arg(arg)};
        const QStringList found = logFilesIn(arg);
        // An empty folder only gets a warning on standard error; the run goes on with the other
        // arguments, and can end with no files at all.
        if (found.isEmpty())
            std::fprintf(stderr, "gustrel-cli: no log files (names ending in %s) in %s\n",
                         qPrintable(CrnConst::logFileExtension()), qPrintable(arg));
        paths += found;
    }
    return paths;
}

// What --backup, --delete and --keep make of the two stored options, for this run only.
void applyDisposalOptions(const CommandContext& ctx)
{
    // The three switches exclude each other. For example, --backup with --keep gives int 1 + 0 + 1
    // = 2, which is a Usage error.
    const bool backup = ctx.options.isSet(QStringLiteral("backup"));
    const bool del = ctx.options.isSet(QStringLiteral("delete"));
    const bool keep = ctx.options.isSet(QStringLiteral("keep"));
    if (int(backup) + int(del) + int(keep) > 1)
        throw CliError{ExitCode::Usage,
                       QStringLiteral("--backup, --delete and --keep exclude each other")};
    // The stored options are overwritten only when a switch is given, and then both of them
    // together. --keep sets both to false, --backup sets backup on and delete off, and with no
    // switch the stored values stand.
    if (backup || del || keep) {
        ctx.settings.setBoolean(ivBACKUPONREADLOGFILE, backup);
        ctx.settings.setBoolean(ivDELETEONREADLOGFILE, del);
    }
    if (ctx.options.isSet(QStringLiteral("suppress-warnings")))
        ctx.settings.setBoolean(ivSUPPRESSWARNINGS, true);
}

// Gives the summary line's wording for what the run did with the file.
QString disposalText(const ImportRun::ImportedFile& f)
{
    // The backup path is the documents folder plus the backup folder in native separators,
    // followed by the name FileDisposal::backupFileName gives to the file's base name.
    const auto backupName = [&f] {
        return QDir::toNativeSeparators(GetMyDocuments() + CrnConst::backupFolder()) +
               FileDisposal::backupFileName(QFileInfo(f.path).fileName());
    };
    switch (f.disposal) {
    case ImportRun::Disposal::Left:
        return QStringLiteral("left in place");
    case ImportRun::Disposal::BackedUp:
        return QStringLiteral("backed up to ") + backupName();
    case ImportRun::Disposal::BackupRenameFailed:
        return QStringLiteral("left in place: it could not be renamed for the backup");
    case ImportRun::Disposal::BackupMoveFailed:
        return QStringLiteral("renamed in place: the backup folder already holds %1 or cannot "
                              "take it")
            .arg(backupName());
    case ImportRun::Disposal::Deleted:
        return QStringLiteral("deleted");
    case ImportRun::Disposal::DeleteDeclined:
        return QStringLiteral("kept: corrupt records, delete not confirmed (--yes confirms)");
    case ImportRun::Disposal::DeleteFailed:
        return QStringLiteral("left in place: it could not be deleted");
    }
    // Reached only for a value outside the listed enumerators; it yields an empty text.
    return {};
}

ExitCode runImport(CommandContext& ctx)
{
    // The options are applied before the paths are checked and the database is opened, so a
    // conflicting switch is reported first.
    applyDisposalOptions(ctx);
    const QStringList paths = logFilesOf(ctx.args);
    CliDatabase db(ctx.database);
    db.openTables();

    // The read state outlives each file; its DwnldRecrd counter is read before and after each file
    // to get per-file counts.
    LogReadState state;
    ImportRun run(db.dm(), state);
    quint64 storedBefore = 0;
    QString current;
    run.onFileStarted = [&](int index, int total, const QString& name) {
        // Snapshots the running total so that onFileFinished can subtract it. For example, 500 at
        // the start and 620 at the finish gives 120 records for this file.
        storedBefore = state.DwnldRecrd;
        // The index arrives counted from zero, so the second of three files is shown as "Importing
        // 2/3 name".
        current = QStringLiteral("Importing %1/%2 %3").arg(index + 1).arg(total).arg(name);
        ctx.progress.show(current);
    };
    state.onProgress = [&](qint64 done, qint64 total) {
        // A total of 0 counts as done, which avoids a division by zero. For example, done 37 of 80
        // gives 46; in Lines mode that is rounded down to 40, so a log file gets at most about
        // eleven lines per file, while ProgressLine drops the repeats.
        const qint64 percent = total > 0 ? done * 100 / total : 100;
        // Steps of ten on separate lines, every percent on a terminal.
        const qint64 step =
            ctx.progress.mode() == ProgressLine::Mode::Lines ? percent / 10 * 10 : percent;
        ctx.progress.show(current + QStringLiteral(" %1%").arg(step));
    };
    bool clean = true;
    run.onFileFinished = [&](int) {
        // The file just finished is the last entry of imported().
        const ImportRun::ImportedFile& f = run.imported().last();
        // A true LogFileReadError is what the summary line prints as "read cleanly". A single
        // unclean file makes the whole run NotClean.
        clean = clean && f.LogFileReadError;
        // The number printed is the DownLoad field of the download table's current record at this
        // moment.
        const QVariant download = db.dm().L3DownLoadTbl.fieldByName(QStringLiteral("DownLoad"));
        // The progress line is cleared first, so the summary does not share a terminal line with
        // the progress text on standard error.
        ctx.progress.interrupt();
        std::printf(
            "%s: download %s, unit %s, %llu records stored, %s, %s\n",
            qPrintable(QDir::toNativeSeparators(f.path)), qPrintable(download.toString()),
            qPrintable(f.serial), static_cast<unsigned long long>(state.DwnldRecrd - storedBefore),
            f.LogFileReadError ? "read cleanly" : "NOT read cleanly", qPrintable(disposalText(f)));
        // Flushed at once, so that each file's line appears in order with the messages written to
        // standard error.
        std::fflush(stdout);
    };
    try {
        // EFileError is caught before GustrelError. A file error becomes MissingFile, and any
        // other GustrelError becomes a general failure. Downloads already stored stay in both
        // cases.
        run.run(paths);
    } catch (const EFileError& e) {
        throw CliError{ExitCode::MissingFile,
                       e.message() + QStringLiteral(" (files after it were not imported)")};
    } catch (const GustrelError& e) {
        throw failure(QStringLiteral("the import stopped: %1 (what was stored before it stays)")
                          .arg(e.message()));
    }
    // Exit 1 when any file had corrupt records, even though everything was imported.
    return clean ? ExitCode::Ok : ExitCode::NotClean;
}

} // namespace

Command importCommand()
{
    Command c;
    c.name = QStringLiteral("import");
    c.syntax = QStringLiteral("[--backup|--delete|--keep] [--suppress-warnings] FILE|FOLDER...");
    c.summary = QStringLiteral("Import log files: a download per file, its events under it.");
    c.description = QStringLiteral(
        "Imports log files as the desktop program's \"Read Log File\" does: every file in the "
        "order given (a folder: its files whose names end in wss, by name) becomes one "
        "download under the unit serial number at characters 6 to 9 of its name, with one "
        "event per stored record. The records of a file are stored before anything happens "
        "to the file. Then the file is backed up (renamed to .w~s and moved to the documents "
        "folder's Gustrel/__backup), deleted, or left alone, as the settings \"Backup On "
        "Read\" and \"Delete On Read\" say unless an option below says otherwise for this "
        "run. A file with corrupt records is deleted only with --yes.\n\n"
        "Standard output gets one line per file: the file, its download number, unit, the "
        "number of records stored, whether it read cleanly, and what became of the file. "
        "The program's messages (corrupt records, \"N Records were read into Database\") go "
        "to standard error.\n\n"
        "Exit code 0 only when every file read cleanly; 1 when one had corrupt records; 3 when "
        "a file is missing or unreadable (nothing is imported when a named file is missing "
        "at the start).");
    c.options = {
        {QStringLiteral("backup"), QStringLiteral("Back every file up after reading it.")},
        {QStringLiteral("delete"),
         QStringLiteral("Delete every file after reading it (one with corrupt records only "
                        "with --yes).")},
        {QStringLiteral("keep"), QStringLiteral("Leave every file where it is.")},
        {QStringLiteral("suppress-warnings"),
         QStringLiteral("Leave out the message for each corrupt record, as the setting "
                        "\"Suppress Warnings\" does.")},
    };
    c.minArgs = 1;
    c.maxArgs = -1;
    c.run = runImport;
    return c;
}
