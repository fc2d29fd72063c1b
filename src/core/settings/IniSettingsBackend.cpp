/*
 * Keeps one key's INI file in memory as its raw lines, with an index from value names to line
 * numbers, so comments, section headers and unknown lines survive a rewrite. openKey flushes any
 * key already open and then loads the new file. Reads and writes work on those lines while the key
 * is open, and closeKey writes them back only when something changed.
 */
#include "settings/IniSettingsBackend.h"

#include "Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A value never spans lines: CR, LF and the escape character itself are written as %0D,
// %0A and %25; nothing else is changed.
QString escapeValue(const QString& v)
{
    QString s = v;
    // The escape character is doubled first so that the %0D and %0A written next are not
    // themselves escaped again.
    s.replace(QLatin1Char('%'), QLatin1String("%25"));
    s.replace(QLatin1Char('\r'), QLatin1String("%0D"));
    s.replace(QLatin1Char('\n'), QLatin1String("%0A"));
    return s;
}

QString unescapeValue(const QString& v)
{
    QString s = v;
    // %25 must be undone last: a literal "%0A" is stored as "%250A", and undoing %25 first would
    // give "%0A" and then a line break.
    s.replace(QLatin1String("%0D"), QLatin1String("\r"), Qt::CaseInsensitive);
    s.replace(QLatin1String("%0A"), QLatin1String("\n"), Qt::CaseInsensitive);
    s.replace(QLatin1String("%25"), QLatin1String("%"));
    return s;
}

bool isValueLine(const QString& line, qsizetype& eq)
{
    // Blank lines, comments and section headers stay in m_lines but get no index entry, so they
    // are written back untouched.
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')) ||
        t.startsWith(QLatin1Char('[')))
        return false;
    // The '=' is looked for in the untrimmed line, so a line starting with '=' has no name and is
    // not a value.
    eq = line.indexOf(QLatin1Char('='));
    return eq > 0;
}

} // namespace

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
    QFile in(file);
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly))
            return false;
        const QString text = QString::fromUtf8(in.readAll());
        m_lines = text.split(QLatin1Char('\n'));
        // A file ending in a newline splits into a trailing empty piece; dropping it keeps each
        // save from adding one more blank line.
        if (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast();
        for (int i = 0; i < m_lines.size(); ++i) {
            // Lines from a CRLF file lose their CR here, and closeKey writes them back with LF
            // only.
            if (m_lines[i].endsWith(QLatin1Char('\r')))
                m_lines[i].chop(1);
            qsizetype eq = 0;
            if (isValueLine(m_lines[i], eq))
                m_values.append({m_lines[i].left(eq).trimmed(), i});
        }
    } else {
        m_dirty = true; // an opened key exists, as a registry key would
    }
    m_file = file;
    return true;
}

void IniSettingsBackend::closeKey()
{
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    if (!m_file.isEmpty() && m_dirty) {
        QSaveFile out(m_file);
        if (out.open(QIODevice::WriteOnly)) {
            for (const QString& line : std::as_const(m_lines))
                out.write((line + QLatin1Char('\n')).toUtf8());
            out.commit();
        }
    }
    m_file.clear();
    m_lines.clear();
    m_values.clear();
    m_dirty = false;
}

int IniSettingsBackend::indexOf(const QString& name) const
{
    // The first match wins and case is ignored, so "Port" and "port" name the same value.
    for (const auto& [valueName, line] : m_values) {
        if (valueName.compare(name, Qt::CaseInsensitive) == 0)
            return line;
    }
    return -1;
}

bool IniSettingsBackend::valueExists(const QString& name)
{
    return indexOf(name) >= 0;
}

QString IniSettingsBackend::readString(const QString& name)
{
    const int i = indexOf(name);
    if (i < 0)
        return {};
    // The value is everything after the first '=', untrimmed; a missing name reads as an empty
    // string.
    return unescapeValue(m_lines[i].mid(m_lines[i].indexOf(QLatin1Char('=')) + 1));
}

qint32 IniSettingsBackend::readInteger(const QString& name)
{
    bool ok = false;
    // A missing value reads as "" and so throws as well; " 42 " reads as 42.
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
    // Without an open key there is no file to hold the value.
    if (m_file.isEmpty())
        return;
    const QString line = name + QLatin1Char('=') + escapeValue(value);
    const int i = indexOf(name);
    if (i >= 0) {
        // The whole line is replaced, so the name takes the spelling of this call.
        m_lines[i] = line;
    } else {
        m_values.append({name, int(m_lines.size())});
        m_lines.append(line);
    }
    m_dirty = true;
}

void IniSettingsBackend::writeInteger(const QString& name, qint32 value)
{
    writeString(name, QString::number(value));
}

void IniSettingsBackend::writeFloat(const QString& name, double value)
{
    // Seventeen significant digits make readFloat return the same double, e.g. 0.1 is written as
    // 0.10000000000000001.
    writeString(name, QString::number(value, 'g', 17));
}
