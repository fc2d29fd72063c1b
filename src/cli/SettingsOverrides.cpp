/*
 * Layers in-memory overrides over an owned settings backend. Values placed by setBoolean shadow
 * the stored ones for existence checks and reads. A write to an overridden name changes only the
 * in-memory copy. Every other call, key opening and closing included, goes to the stored backend.
 */
#include "SettingsOverrides.h"

SettingsOverrides::SettingsOverrides(std::unique_ptr<SettingsBackend> stored)
    : m_stored(std::move(stored))
{}

void SettingsOverrides::setBoolean(tINFOVARIABLE setting, bool value)
{
    // Stored as the text "1" or "0" under the setting's row name, so readInteger gives 1 or 0.
    // Setting the same value again replaces the earlier override.
    m_values.insert(QString::fromLatin1(settingRow(setting).name),
                    value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsOverrides::openKey(const QString& keyPath)
{
    return m_stored->openKey(keyPath);
}

void SettingsOverrides::closeKey()
{
    m_stored->closeKey();
}

bool SettingsOverrides::valueExists(const QString& name)
{
    // Overrides are keyed by value name alone, so an overridden name counts as existing under
    // whichever key is open.
    return m_values.contains(name) || m_stored->valueExists(name);
}

QString SettingsOverrides::readString(const QString& name)
{
    const auto it = m_values.constFind(name);
    return it != m_values.cend() ? *it : m_stored->readString(name);
}

qint32 SettingsOverrides::readInteger(const QString& name)
{
    const auto it = m_values.constFind(name);
    // An override that is not numeric text reads as 0, because QString::toInt returns 0 on
    // failure. The stored value is not consulted in that case.
    return it != m_values.cend() ? it->toInt() : m_stored->readInteger(name);
}

double SettingsOverrides::readFloat(const QString& name)
{
    const auto it = m_values.constFind(name);
    return it != m_values.cend() ? it->toDouble() : m_stored->readFloat(name);
}

void SettingsOverrides::writeString(const QString& name, const QString& value)
{
    // Only names that are already overridden are caught here. A write to any other name reaches
    // the stored backend, so writes never create new overrides.
    if (const auto it = m_values.find(name); it != m_values.end())
        *it = value;
    else
        m_stored->writeString(name, value);
}

void SettingsOverrides::writeInteger(const QString& name, qint32 value)
{
    if (const auto it = m_values.find(name); it != m_values.end())
        *it = QString::number(value);
    else
        m_stored->writeInteger(name, value);
}

void SettingsOverrides::writeFloat(const QString& name, double value)
{
    if (const auto it = m_values.find(name); it != m_values.end())
        *it = QString::number(value);
    else
        m_stored->writeFloat(name, value);
}
