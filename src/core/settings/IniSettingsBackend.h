#pragma once

#include "settings/SettingsBackend.h"

#include <QList>
#include <QPair>
#include <QString>

// Settings as one INI file per key: "\software\Orvanta\Gustrel" becomes
// <root>/Orvanta/Gustrel.conf. One "Name=Value" line per value under the value's own
// name (blanks and all); numbers as decimal text, booleans as 1/0. Written as UTF-8,
// replaced as a whole so a crash never leaves half a file.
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
    int indexOf(const QString& name) const;

    QString m_root;
    QString m_file;                      // empty while no key is open
    QStringList m_lines;                 // the file as read, in order
    QList<QPair<QString, int>> m_values; // value name -> line index
    bool m_dirty = false;
};
