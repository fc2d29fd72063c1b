/*
 * Finds removable drives on Windows by walking the null-separated list of roots from
 * GetLogicalDriveStringsW and asking each root's drive type. A list too long for the fixed buffer
 * raises EOSError, with the system's text for the error code.
 */
#include "Errors.h"
#include "platform/RemovableDrives.h"

#include <cwchar>
#include <windows.h>

namespace {

QString systemMessage(DWORD code)
{
    wchar_t* text = nullptr;
    // The system allocates the text buffer itself; n counts characters, and trimmed() drops the
    // trailing line break.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    QString message = n ? QString::fromWCharArray(text, int(n)).trimmed() : QString();
    LocalFree(text);
    return message;
}

// The upper-case letters of the removable drives, in the system's order; stops at the
// first one when firstOnly is set.
QStringList removableLetters(bool firstOnly)
{
    constexpr DWORD bufferLength = 258;
    // The extra element keeps the list double-null-terminated even when it fills bufferLength.
    wchar_t buffer[bufferLength + 1] = {};
    const DWORD needed = GetLogicalDriveStringsW(bufferLength, buffer);
    if (needed == 0)
        return {};
    // When the buffer is too small, the call returns the length it needs rather than the length it
    // copied.
    if (needed > bufferLength)
        throw EOSError(systemMessage(ERROR_OUTOFMEMORY)); // error code 14
    QStringList letters;
    for (const wchar_t* root = buffer; *root; root += wcslen(root) + 1) {
        if (GetDriveTypeW(root) == DRIVE_REMOVABLE) {
            letters.append(QString(QChar(root[0])).toUpper());
            if (firstOnly)
                break;
        }
    }
    return letters;
}

} // namespace

QString systemDiskDrives()
{
    const QStringList letters = removableLetters(true);
    return letters.isEmpty() ? QStringLiteral("-") : letters.first();
}

QStringList systemRemovableDrives()
{
    return removableLetters(false);
}
