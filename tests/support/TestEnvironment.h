#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A throw-away user profile for one test: a temporary folder holding the settings
// file and the documents folder. The settings store Info points at it (key path set)
// for the lifetime of the object and the clock is left to the system.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const { return m_dir.path(); }
    QString configDir() const { return m_dir.path() + QStringLiteral("/config"); }
    QString documentsDir() const { return m_dir.path() + QStringLiteral("/Documents"); }
    // The settings file Info writes to.
    QString settingsFile() const;
    // A value of that file as stored (text form), read or written directly.
    bool hasStoredValue(const QString& name) const;
    QString storedValue(const QString& name) const;
    void storeValue(const QString& name, const QString& value) const;
    // Puts a file where the data folder "Gustrel" of the documents folder belongs, so
    // that nothing can be created or written below it (root ignores permissions).
    void blockDataFolder() const;

private:
    QTemporaryDir m_dir;
};
