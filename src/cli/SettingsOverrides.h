#pragma once

#include "settings/SettingsBackend.h"
#include "settings/tInfo.h"

#include <QMap>
#include <memory>

// The stored settings with some values replaced for this run only, by command-line
// options: the program reads the replaced values as if stored, and writes to them stay in
// memory, so that an option never changes what the desktop program finds next time.
class SettingsOverrides final : public SettingsBackend
{
public:
    // stored: where the settings live (owned).
    explicit SettingsOverrides(std::unique_ptr<SettingsBackend> stored);

    // Replaces a Boolean setting for this run.
    void setBoolean(tINFOVARIABLE setting, bool value);

    bool openKey(const QString& keyPath) override;
    void closeKey() override;
    bool valueExists(const QString& name) override;
    QString readString(const QString& name) override;
    qint32 readInteger(const QString& name) override;
    double readFloat(const QString& name) override;
    void writeString(const QString& name, const QString& value) override;
    void writeInteger(const QString& name, qint32 value) override;
    void writeFloat(const QString& name, double value) override;

private:
    std::unique_ptr<SettingsBackend> m_stored;
    QMap<QString, QString> m_values; // by value name, in text form
};
