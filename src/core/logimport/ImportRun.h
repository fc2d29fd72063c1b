#pragma once

#include "logimport/LogReadState.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ImportStore;

// One import run: every given log file in order becomes a download with its events, is
// committed to the database, and is then backed up, deleted or left as the settings say.
class ImportRun
{
public:
    // What became of a file after its records were committed.
    enum class Disposal
    {
        Left,
        BackedUp,
        BackupRenameFailed, // kept its name and place
        BackupMoveFailed,   // renamed to the backup name, left in its folder
        Deleted,
        DeleteDeclined, // corrupt records, and the user chose to keep it
        DeleteFailed,
    };

    struct ImportedFile
    {
        QString path;          // where the file was when the run took it
        QString serial;        // the download's CraneID
        bool LogFileReadError; // true when the file read cleanly
        Disposal disposal;
    };

    // store and state are not owned and must outlive the run.
    ImportRun(ImportStore& store, LogReadState& state);

    // Told before each file is read: its index in the list given to run(), the length of
    // that list, and its name (the window highlights it and shows it in ReadingFileLBL).
    std::function<void(int index, int count, const QString& fileName)> onFileStarted;
    // Told when a file has been read and disposed of.
    std::function<void(int index)> onFileFinished;

    // Imports the files (full paths) in the order given. Raises EFileError when a file
    // cannot be loaded, the store's EDatabaseError, or EOSError when the documents folder
    // is unknown at a backup; the run then ends at once, and what was committed stays.
    void run(const QStringList& paths);

    // The files finished so far, in order (also after an error ended the run).
    const QList<ImportedFile>& imported() const { return m_imported; }

    // The log file content, whole, as the parser reads it. Raises EFileError.
    static QByteArray loadLogFile(const QString& path);
    // The unit's serial number in a log file's name (without folder).
    static QString serialNumberOf(const QString& fileName);

private:
    bool readIntoDatabase(const QString& path, const QString& serial);
    Disposal dispose(const QString& path, bool readCleanly);
    static Disposal backUp(const QString& path);

    ImportStore& m_store;
    LogReadState& m_state;
    QList<ImportedFile> m_imported;
};
