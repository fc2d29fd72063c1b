#include "settings/DateTimeText.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

QString textFormat()
{
    const QLocale locale;
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // A two-digit year would read back a century off.
    if (!date.contains(QStringLiteral("yyyy")))
        date.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    QString time = locale.timeFormat(QLocale::LongFormat);
    // The zone name does not read back reliably, and the time is local anyway.
    time.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    return date + QLatin1Char(' ') + time.trimmed();
}

} // namespace

QString DateTimeToStr(const QDateTime& when)
{
    return QLocale().toString(when, textFormat());
}

QDateTime StrToDateTime(const QString& text)
{
    return QLocale().toDateTime(text.trimmed(), textFormat());
}
