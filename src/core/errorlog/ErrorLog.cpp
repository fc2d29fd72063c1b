/*
 * Builds the error log's path and its entries, and appends entries to the file. timeStamp formats
 * the time, errorLogEntry joins the four CR LF lines in UTF-8, and LogError creates the folder. It
 * then appends to the file without reading back or rewriting what is already there.
 */
#include "errorlog/ErrorLog.h"

#include "Errors.h"
#include "platform/Clock.h"
#include "settings/CrnConstTypes.h"
#include "settings/Documents.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace {

// Hours 0 and 12 both show as 12: 00:05 gives "12:05 am" and 13:07 gives "01:07 pm". The day is
// padded to two digits and the year to four.
QString timeStamp(const QDateTime& when)
{
    const QTime t = when.time();
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    const QString dayPart = t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
    const QDate d = when.date();
    return QStringLiteral("%1:%2 %3 on %4/%5/%6")
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(dayPart)
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLocale().monthName(d.month(), QLocale::ShortFormat))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

} // namespace

QString errorLogFilePath()
{
    return GetMyDocuments() + CrnConst::dataFolder() + CrnConst::errorLogFileName();
}

QByteArray errorLogEntry(const QDateTime& when, const QString& className, const QString& message)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString entry = QStringLiteral("Error Time Stamp: ") + timeStamp(when) + crlf +
                          QStringLiteral("Error Class: ") + className + crlf +
                          QStringLiteral("Error Message: ") + message + crlf +
                          QStringLiteral("-->>") + crlf;
    return entry.toUtf8();
}

void LogError(const QString& className, const QString& message)
{
    const QString folder = GetMyDocuments() + CrnConst::dataFolder();
    // The result is not checked; an existing folder is fine, and a folder that could not be made
    // surfaces as the open failure below.
    QDir().mkpath(folder);
    const QString path = folder + CrnConst::errorLogFileName();

    QByteArray bytes = errorLogEntry(Clock::now(), className, message);
    // The old file is never decoded and written back, so whatever it holds survives.
    // Only a last line left without its line break gets one, so that the new entry
    // starts on a line of its own.
    QFile file(path);
    // ReadWrite creates a missing file and does not truncate an existing one.
    if (!file.open(QIODevice::ReadWrite))
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    // An empty file needs no separator; otherwise only its final byte is read.
    if (file.size() > 0) {
        file.seek(file.size() - 1);
        char last = 0;
        if (file.getChar(&last) && last != '\n')
            bytes.prepend("\r\n");
    }
    // Moves to the end whether or not the last byte could be read, so the entry is always
    // appended.
    file.seek(file.size());
    // A short write and a failed flush both raise EFileError naming the path with native
    // separators.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw EFileError(QStringLiteral("Cannot write file \"%1\". %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
}
