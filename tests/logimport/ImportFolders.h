#pragma once

#include "TestEnvironment.h"
#include "settings/CrnConstTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The places of an import: a temporary profile with its backup folder, and a log
// folder standing for the stick (anywhere, so that it can lie on another file system).
class ImportFolders
{
public:
    explicit ImportFolders(const QString& stickParent = QString())
        : m_stick(stickParent.isEmpty() ? QDir::tempPath() + QStringLiteral("/stick-XXXXXX")
                                        : stickParent + QStringLiteral("/stick-XXXXXX"))
    {
        QDir().mkpath(backup());
    }

    bool isValid() const { return m_stick.isValid(); }
    QString stick() const { return m_stick.path(); }
    QString backup() const
    {
        return QDir::cleanPath(m_env.documentsDir() + CrnConst::backupFolder());
    }
    const TestEnvironment& env() const { return m_env; }

    // Writes a file into the stick folder and returns its full path.
    QString put(const QString& name, const QByteArray& content) const
    {
        return write(QDir(stick()).filePath(name), content);
    }
    static QString write(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList files(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private:
    TestEnvironment m_env;
    QTemporaryDir m_stick;
};
