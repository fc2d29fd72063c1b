#pragma once

#include "settings/SettingsBackend.h"

#include <QSettings>

// Settings as one INI file per key: "\software\Orvanta\Gustrel" becomes
// <root>/Orvanta/Gustrel.conf. Numbers are stored as decimal text, booleans as 1/0.
class IniSettingsBackend final : public SettingsBackend
{
public:
    // root: the user's configuration folder (tests pass a temporary one).
    explicit IniSettingsBackend(QString root);

    // The file that holds the values of keyPath.
    QString fileForKey(const QString& keyPath) const;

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
    QString m_root;
    std::unique_ptr<QSettings> m_file;
};
