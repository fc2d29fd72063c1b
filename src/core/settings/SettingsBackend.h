#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// Where the settings live: the registry on Windows, an INI file per user elsewhere.
// A key is opened for each single read or write and closed right after.
class SettingsBackend
{
public:
    virtual ~SettingsBackend() = default;

    // Opens the key below the user's root, creating it when missing; false when it cannot.
    virtual bool openKey(const QString& keyPath) = 0;
    virtual void closeKey() = 0;

    virtual bool valueExists(const QString& name) = 0;
    // Readers raise ERegistryException when the stored value does not fit the kind.
    virtual QString readString(const QString& name) = 0;
    virtual qint32 readInteger(const QString& name) = 0;
    virtual double readFloat(const QString& name) = 0;
    virtual void writeString(const QString& name, const QString& value) = 0;
    virtual void writeInteger(const QString& name, qint32 value) = 0;
    virtual void writeFloat(const QString& name, double value) = 0;
};

// The backend of this platform (registry or INI file under the user's config folder).
std::unique_ptr<SettingsBackend> createPlatformSettingsBackend();
