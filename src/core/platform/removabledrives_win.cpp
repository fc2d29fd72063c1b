#include "Errors.h"
#include "platform/RemovableDrives.h"

#include <cwchar>
#include <windows.h>

namespace {

QString systemMessage(DWORD code)
{
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    QString message = n ? QString::fromWCharArray(text, int(n)).trimmed() : QString();
    LocalFree(text);
    return message;
}

} // namespace

QString systemDiskDrives()
{
    constexpr DWORD bufferLength = 258;
    wchar_t buffer[bufferLength + 1] = {};
    const DWORD needed = GetLogicalDriveStringsW(bufferLength, buffer);
    if (needed == 0)
        return QStringLiteral("-");
    if (needed > bufferLength)
        throw EOSError(systemMessage(ERROR_OUTOFMEMORY)); // error code 14
    for (const wchar_t* root = buffer; *root; root += wcslen(root) + 1) {
        if (GetDriveTypeW(root) == DRIVE_REMOVABLE)
            return QString(QChar(root[0])).toUpper();
    }
    return QStringLiteral("-");
}
