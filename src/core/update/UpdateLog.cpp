/*
 * Appends time-stamped lines to the update log in the documents data folder. A line is silently
 * dropped when logging is off, the folder is unknown or the file cannot be opened.
 */
#include "update/UpdateLog.h"

#include "Errors.h"
#include "platform/Clock.h"
#include "settings/CrnConstTypes.h"
#include "settings/Documents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString UpdateLog::filePath() const
{
    // The folder lookups may raise GustrelError; the empty result is what write() takes as "do not
    // log".
    try {
        return GetMyDocuments() + CrnConst::dataFolder() + LogFileName;
    } catch (const GustrelError&) {
        return {};
    }
}

void UpdateLog::write(const QString& line) const
{
    if (!Logging)
        return;
    const QString path = filePath();
    if (path.isEmpty())
        return;
    // Creates the data folder on first use so the append can succeed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    const QString stamp = Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    f.write((stamp + QLatin1Char(' ') + line + QLatin1Char('\n')).toUtf8());
}
