#include "settings/IniSettingsBackend.h"

#include "Errors.h"

#include <QDir>
#include <QFileInfo>

IniSettingsBackend::IniSettingsBackend(QString root)
    : m_root(std::move(root))
{}

QString IniSettingsBackend::fileForKey(const QString& keyPath) const
{
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // The registry's "software" level has no counterpart in a config folder.
    if (!parts.isEmpty() &&
        parts.first().compare(QLatin1String("software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    if (parts.isEmpty())
        return {};
    return m_root + QLatin1Char('/') + parts.join(QLatin1Char('/')) + QStringLiteral(".conf");
}

bool IniSettingsBackend::openKey(const QString& keyPath)
{
    closeKey();
    const QString file = fileForKey(keyPath);
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    m_file = std::make_unique<QSettings>(file, QSettings::IniFormat);
    return m_file->status() == QSettings::NoError;
}

void IniSettingsBackend::closeKey()
{
    if (m_file)
        m_file->sync();
    m_file.reset();
}

bool IniSettingsBackend::valueExists(const QString& name)
{
    return m_file && m_file->contains(name);
}

QString IniSettingsBackend::readString(const QString& name)
{
    return m_file ? m_file->value(name).toString() : QString();
}

qint32 IniSettingsBackend::readInteger(const QString& name)
{
    bool ok = false;
    const qint32 v = readString(name).trimmed().toInt(&ok);
    if (!ok)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return v;
}

double IniSettingsBackend::readFloat(const QString& name)
{
    bool ok = false;
    const double v = readString(name).trimmed().toDouble(&ok);
    if (!ok)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return v;
}

void IniSettingsBackend::writeString(const QString& name, const QString& value)
{
    if (m_file)
        m_file->setValue(name, value);
}

void IniSettingsBackend::writeInteger(const QString& name, qint32 value)
{
    writeString(name, QString::number(value));
}

void IniSettingsBackend::writeFloat(const QString& name, double value)
{
    writeString(name, QString::number(value, 'g', 17));
}
