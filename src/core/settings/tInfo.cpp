/*
 * Keeps the program's persistent settings in one table of name, kind and text default, indexed by
 * tINFOVARIABLE, and reads or writes them through the SettingsBackend owned by the global Info.
 * ReturnVariable and SetVariable first require RegPath, then open the key through OpenKey for that
 * single access, which closes it when the call returns or throws. A missing value is stored with
 * its default on first read, and writes convert the variant to the row's kind or raise
 * EVariantError.
 */
#include "settings/tInfo.h"

#include "Errors.h"
#include "platform/Dialogs.h"

namespace {

// The default "Supervisor Password" is empty: nothing reads it, and no password is
// built into the program.
constexpr SettingRow kSettings[tINFOVARIABLECount] = {
    {"DataBase Path", SettingKind::Text, ""},
    {"DataBase Name", SettingKind::Text, "GustrelDB.sqlite"},
    {"Version Check", SettingKind::Text, ""},
    {"Supervisor Password", SettingKind::Text, ""},
    {"Log Errors", SettingKind::Boolean, "0"},
    {"Suppress Warnings", SettingKind::Boolean, "0"},
    {"Delete On Read", SettingKind::Boolean, "0"},
    {"Backup On Read", SettingKind::Boolean, "1"},
};

// An invalid QVariant has no valid meta type, so conversion messages name it "Empty".
const char* typeName(const QVariant& v)
{
    return v.metaType().isValid() ? v.metaType().name() : "Empty";
}

[[noreturn]] void conversionError(const QVariant& v, const char* target)
{
    throw EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(QString::fromLatin1(typeName(v)), QString::fromLatin1(target)));
}

// Accepts a bool, any non-zero number, true or false in any case, or text that parses as a number;
// for example " 2.5 " gives true, "0" gives false, and "yes" or an empty variant raise
// EVariantError.
bool toBoolean(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return v.toDouble() != 0.0;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok)
            return d != 0.0;
        break;
    }
    default:
        break;
    }
    conversionError(v, "Boolean");
}

qint32 toInteger(const QVariant& v)
{
    bool ok = false;
    const qint32 i = v.toInt(&ok);
    if (!ok)
        conversionError(v, "Integer");
    return i;
}

double toFloat(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        conversionError(v, "Double");
    return d;
}

// Keeps the key open for exactly one read or write.
class OpenKey
{
public:
    // The key is opened in the initializer, so isOpen() holds the backend's answer; the destructor
    // calls closeKey whether or not the open succeeded, also while a reader's exception unwinds.
    OpenKey(SettingsBackend& b, const QString& path)
        : m_b(b)
        , m_open(b.openKey(path))
    {}
    ~OpenKey() { m_b.closeKey(); }
    bool isOpen() const { return m_open; }

private:
    SettingsBackend& m_b;
    bool m_open;
};

} // namespace

tInfo Info;

// No range check: indx must be a valid tINFOVARIABLE, and the table rows must stay in the enum's
// order.
const SettingRow& settingRow(tINFOVARIABLE indx)
{
    return kSettings[indx];
}

tInfo::tInfo()
    : m_reg(createPlatformSettingsBackend())
{}

tInfo::~tInfo() = default;

// The previous backend is destroyed here, so a reference taken from backend() before this call no
// longer refers to a live object.
void tInfo::setBackend(std::unique_ptr<SettingsBackend> backend)
{
    m_reg = std::move(backend);
}

bool tInfo::checkRegPath() const
{
    if (!RegPath.isEmpty())
        return true;
    Dialogs::instance().plain(QStringLiteral("Set Info.RegPath"));
    return false;
}

// Parses the row's text default by kind; for example "1" for Backup On Read gives true.
QVariant tInfo::ReturnVariableConst(tINFOVARIABLE Indx) const
{
    const SettingRow& row = kSettings[Indx];
    const QString text = QString::fromLatin1(row.defaultText);
    switch (row.kind) {
    case SettingKind::Text:
        return text;
    case SettingKind::Boolean:
        return text.toInt() != 0;
    case SettingKind::Integer:
        return text.toInt();
    case SettingKind::Float:
        return text.toDouble();
    }
    return {};
}

QVariant tInfo::ReturnVariable(tINFOVARIABLE Indx)
{
    if (!checkRegPath())
        return {};
    OpenKey key(*m_reg, RegPath);
    if (!key.isOpen())
        return {};
    const SettingRow& row = kSettings[Indx];
    const QString name = QString::fromLatin1(row.name);
    // A missing value is written in its kind's stored form, booleans as integer 0 or 1, and the
    // default is returned without being read back.
    if (!m_reg->valueExists(name)) {
        const QVariant def = ReturnVariableConst(Indx);
        switch (row.kind) {
        case SettingKind::Text:
            m_reg->writeString(name, def.toString());
            break;
        case SettingKind::Boolean:
            m_reg->writeInteger(name, def.toBool() ? 1 : 0);
            break;
        case SettingKind::Integer:
            m_reg->writeInteger(name, def.toInt());
            break;
        case SettingKind::Float:
            m_reg->writeFloat(name, def.toDouble());
            break;
        }
        return def;
    }
    switch (row.kind) {
    case SettingKind::Text:
        return m_reg->readString(name);
    case SettingKind::Boolean:
        // Booleans are stored as integers, so any non-zero stored number reads as true.
        return m_reg->readInteger(name) != 0;
    case SettingKind::Integer:
        return m_reg->readInteger(name);
    case SettingKind::Float:
        return m_reg->readFloat(name);
    }
    return {};
}

void tInfo::SetVariable(tINFOVARIABLE Indx, const QVariant& V)
{
    if (!checkRegPath())
        return;
    OpenKey key(*m_reg, RegPath);
    if (!key.isOpen())
        return;
    const SettingRow& row = kSettings[Indx];
    const QString name = QString::fromLatin1(row.name);
    // Each conversion runs before its write, so when EVariantError is thrown nothing is stored;
    // Text takes V.toString() unchecked, so an empty variant stores an empty string.
    switch (row.kind) {
    case SettingKind::Text:
        m_reg->writeString(name, V.toString());
        break;
    case SettingKind::Boolean:
        m_reg->writeInteger(name, toBoolean(V) ? 1 : 0);
        break;
    case SettingKind::Integer:
        m_reg->writeInteger(name, toInteger(V));
        break;
    case SettingKind::Float:
        m_reg->writeFloat(name, toFloat(V));
        break;
    }
}
