/*
 * Stores settings in the Windows registry under HKEY_CURRENT_USER. openKey must succeed before the
 * read and write calls, which act on the one key it opened; closeKey or another openKey releases
 * that key. Reads check the stored type and throw ERegistryException when it differs.
 */
#include "Errors.h"
#include "settings/SettingsBackend.h"

#include <windows.h>

namespace {

// Values under HKEY_CURRENT_USER: text as REG_SZ, integers and booleans as
// REG_DWORD, floats as the 8 bytes of a double in REG_BINARY.
class RegistrySettingsBackend final : public SettingsBackend
{
public:
    ~RegistrySettingsBackend() override { closeKey(); }

    bool openKey(const QString& keyPath) override
    {
        closeKey();
        QString path = keyPath;
        // The registry rejects subkey paths that start with a backslash, so any leading ones are
        // removed.
        while (path.startsWith(QLatin1Char('\\')))
            path.remove(0, 1);
        // The key is created when it is missing, so opening succeeds on a first run.
        return RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<LPCWSTR>(path.utf16()), 0,
                               nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                               nullptr) == ERROR_SUCCESS;
    }

    void closeKey() override
    {
        if (m_key)
            RegCloseKey(m_key);
        m_key = nullptr;
    }

    bool valueExists(const QString& name) override
    {
        // With no key open, every value counts as absent.
        return m_key && RegQueryValueExW(m_key, wide(name), nullptr, nullptr, nullptr, nullptr) ==
                            ERROR_SUCCESS;
    }

    QString readString(const QString& name) override
    {
        DWORD type = 0, size = 0;
        // The first query only learns the size in bytes; a missing value gives an empty string
        // instead of an exception.
        if (RegQueryValueExW(m_key, wide(name), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return {};
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            invalidType(name);
        // One extra zeroed character keeps the buffer terminated even if the stored string has no
        // terminator.
        std::wstring buf(size / sizeof(wchar_t) + 1, L'\0');
        RegQueryValueExW(m_key, wide(name), nullptr, &type, reinterpret_cast<BYTE*>(buf.data()),
                         &size);
        return QString::fromWCharArray(buf.c_str());
    }

    qint32 readInteger(const QString& name) override
    {
        // Unlike readString, a missing value throws here as well.
        DWORD type = 0, value = 0, size = sizeof value;
        if (RegQueryValueExW(m_key, wide(name), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                             &size) != ERROR_SUCCESS ||
            type != REG_DWORD)
            invalidType(name);
        // The cast keeps negatives: -1 is stored as 0xFFFFFFFF and read back as -1.
        return static_cast<qint32>(value);
    }

    double readFloat(const QString& name) override
    {
        DWORD type = 0;
        double value = 0;
        DWORD size = sizeof value;
        // Only REG_BINARY of exactly 8 bytes is accepted as a double.
        if (RegQueryValueExW(m_key, wide(name), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                             &size) != ERROR_SUCCESS ||
            type != REG_BINARY || size != sizeof value)
            invalidType(name);
        return value;
    }

    void writeString(const QString& name, const QString& value) override
    {
        // The size in bytes includes the terminator: "abc" is written as (3+1)*2 = 8 bytes.
        RegSetValueExW(m_key, wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.utf16()),
                       DWORD((value.size() + 1) * sizeof(wchar_t)));
    }

    void writeInteger(const QString& name, qint32 value) override
    {
        const DWORD v = static_cast<DWORD>(value);
        RegSetValueExW(m_key, wide(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v),
                       sizeof v);
    }

    void writeFloat(const QString& name, double value) override
    {
        RegSetValueExW(m_key, wide(name), 0, REG_BINARY, reinterpret_cast<const BYTE*>(&value),
                       sizeof value);
    }

private:
    // The QString's UTF-16 data serves as a wide string because wchar_t is 16 bits on Windows; the
    // pointer lives only as long as s.
    static LPCWSTR wide(const QString& s) { return reinterpret_cast<LPCWSTR>(s.utf16()); }
    [[noreturn]] static void invalidType(const QString& name)
    {
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    }

    HKEY m_key = nullptr;
};

} // namespace

std::unique_ptr<SettingsBackend> createPlatformSettingsBackend()
{
    return std::make_unique<RegistrySettingsBackend>();
}
