#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs the real gustrel-cli in a profile of its own: a temporary work folder holding the
// settings (config/), the documents folder (Documents/), copies of the log fixtures
// (logs/) and room for databases and reports. Arguments may name these places:
//   {work} {logs} {db} (work/db.sqlite) {clean} {damaged} (the two fixture copies)
//   {backup} (the documents folder's Gustrel/__backup) {templates} (beside the program)
class CliRunner
{
public:
    struct Result
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    CliRunner();

    // Runs gustrel-cli with the arguments, placeholders replaced.
    Result run(const QStringList& args) const;
    // Runs preparing steps in order: command lines of gustrel-cli (which must end with exit
    // code 0 or 1), or
    //   {"#file", PATH, TEXT}       a file with that text
    //   {"#copy", FROM, TO}         a copy of a file
    //   {"#sqlite", PATH, SQL}      an SQLite file on which the statements (split at ;) ran
    //   {"#setting", NAME, VALUE}   a stored setting
    // Returns what went wrong, or an empty text.
    QString prepare(const QList<QStringList>& steps) const;
    QString expand(QString arg) const;

    QString work() const { return m_dir.path(); }
    QString logs() const { return work() + QStringLiteral("/logs"); }
    QString db() const { return work() + QStringLiteral("/db.sqlite"); }
    QString clean() const { return logs() + QStringLiteral("/WSLOG1234_150316.wss"); }
    QString damaged() const { return logs() + QStringLiteral("/WSLOG0042_160227.wss"); }
    QString config() const { return work() + QStringLiteral("/config"); }
    QString documents() const { return work() + QStringLiteral("/Documents"); }
    QString backup() const { return documents() + QStringLiteral("/Gustrel/__backup"); }

    // The stored settings of the profile, as the desktop program keeps them.
    void setSetting(const QString& name, const QString& value) const;
    QString setting(const QString& name) const;

    // A fixture of tests/data/logimport.
    static QString fixture(const QString& name);
    static QString program();

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};
