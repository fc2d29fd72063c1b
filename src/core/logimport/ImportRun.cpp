/*
 * Each path in turn is loaded whole and its serial from the file name is given to the store. Its
 * records are then parsed into the store, the store is committed, and the file is disposed of as
 * the backup and delete settings say, with the outcome appended to m_imported. An exception from
 * loading, the store or a backup ends run() at once.
 */
#include "logimport/ImportRun.h"

#include "Errors.h"
#include "database/ImportStore.h"
#include "logimport/FileDisposal.h"
#include "logimport/FileName.h"
#include "logimport/ReadLogData.h"
#include "platform/Dialogs.h"
#include "settings/CrnConstTypes.h"
#include "settings/Documents.h"
#include "settings/tInfo.h"

#include <QFile>
#include <QFileInfo>

ImportRun::ImportRun(ImportStore& store, LogReadState& state)
    : m_store(store)
    , m_state(state)
{}

QByteArray ImportRun::loadLogFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    QByteArray Ms1 = file.readAll();
    // readAll reports no failure itself, so the device's error state is checked afterwards; a
    // partly read file never reaches the parser.
    if (file.error() != QFileDevice::NoError)
        throw EFileError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    return Ms1;
}

QString ImportRun::serialNumberOf(const QString& fileName)
{
    return FileName_t::fromName(fileName).SerialN;
}

void ImportRun::run(const QStringList& paths)
{
    m_imported.clear();
    const int count = int(paths.size());
    for (int i = 0; i < count; ++i) {
        const QString& path = paths.at(i);
        const QString name = QFileInfo(path).fileName();
        if (onFileStarted)
            onFileStarted(i, count, name);
        const QString serial = serialNumberOf(name);
        const bool readCleanly = readIntoDatabase(path, serial);
        const Disposal disposal = dispose(path, readCleanly);
        // This is reached only when reading and disposal threw nothing, so a file whose import
        // raised an error is absent from imported().
        m_imported.append({path, serial, readCleanly, disposal});
        if (onFileFinished)
            onFileFinished(i);
    }
}

// Returns the parser's verdict; the rows are durable when it returns.
bool ImportRun::readIntoDatabase(const QString& path, const QString& serial)
{
    const QByteArray Ms1 = loadLogFile(path);
    m_store.DownloadTableUpdateFileSerialNum(serial);
    bool readCleanly = false;
    try {
        readCleanly = ReadLogData(Ms1, &m_store, m_state);
    } catch (...) {
        // Keep what was written before the error; the error itself is what the caller
        // must hear about, not a second one from the commit.
        try {
            m_store.commit();
        } catch (...) {
        }
        throw;
    }
    m_store.commit();
    return readCleanly;
}

ImportRun::Disposal ImportRun::dispose(const QString& path, bool readCleanly)
{
    // Read for every file, so a change made during a run counts from the next file on.
    if (Info.ReturnVariable(ivBACKUPONREADLOGFILE).toBool())
        return backUp(path);
    if (!Info.ReturnVariable(ivDELETEONREADLOGFILE).toBool())
        return Disposal::Left;
    // A clean file is deleted without asking. A corrupt one is deleted only when the user presses
    // Ok, and the silent dialogs' default of Cancel keeps it.
    if (!readCleanly && Dialogs::instance().confirm(QStringLiteral(
                            "Some Records Corrupt - Continue with Delete?")) != Dialogs::Ok)
        return Disposal::DeleteDeclined;
    return FileDisposal::deleteFile(path) ? Disposal::Deleted : Disposal::DeleteFailed;
}

ImportRun::Disposal ImportRun::backUp(const QString& path)
{
    const QString renamed = FileDisposal::renameToBackupName(path);
    // An empty result means the rename failed and the file is untouched, so no move is tried.
    if (renamed.isEmpty())
        return Disposal::BackupRenameFailed;
    const QString folder = GetMyDocuments() + CrnConst::backupFolder();
    return FileDisposal::moveIntoFolder(renamed, folder) ? Disposal::BackedUp
                                                         : Disposal::BackupMoveFailed;
}
