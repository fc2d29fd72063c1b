#include "update/VersionCheckDate.h"

#include "platform/Clock.h"
#include "settings/tInfo.h"

#include <QLocale>
#include <QStringList>

namespace {

QString shortDateFormat()
{
    return QLocale().dateFormat(QLocale::ShortFormat);
}

// Drops the unquoted time-zone field ("t", "(t)") and the space before it.
QString withoutZone(const QString& fmt)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t')) {
            out += c;
            continue;
        }
        while (!out.isEmpty() && (out.back().isSpace() || out.back() == QLatin1Char('(')))
            out.chop(1);
        while (i + 1 < fmt.size() && fmt[i + 1] == QLatin1Char('t'))
            ++i;
        if (i + 1 < fmt.size() && fmt[i + 1] == QLatin1Char(')'))
            ++i;
    }
    return out.trimmed();
}

// Qt reads a two-digit year as 19xx; the checks this program records are all 20xx.
QDateTime fixCentury(QDateTime dt)
{
    const QString fmt = shortDateFormat();
    if (dt.isValid() && fmt.contains(QLatin1String("yy")) && !fmt.contains(QLatin1String("yyyy")))
        dt = dt.addYears(100);
    return dt;
}

} // namespace

namespace VersionCheckDate {

QString format()
{
    return shortDateFormat() + QLatin1Char(' ') +
           withoutZone(QLocale().timeFormat(QLocale::LongFormat));
}

QString toText(const QDateTime& when)
{
    return QLocale().toString(when, format());
}

QDateTime fromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QLocale locale;
    QDateTime dt = locale.toDateTime(t, format());
    if (!dt.isValid()) // written with the zone, as Qt's own long time format has it
        dt = locale
                 .toDateTime(t, shortDateFormat() + QLatin1Char(' ') +
                                    locale.timeFormat(QLocale::LongFormat))
                 .toLocalTime();
    if (!dt.isValid()) {
        // Only the calendar date counts: read it from the leading words when the time
        // part is in another format.
        const QStringList words = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype n = 1; n <= words.size() && !dt.isValid(); ++n) {
            const QDate d = locale.toDate(words.first(n).join(QLatin1Char(' ')), shortDateFormat());
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
    }
    return fixCentury(dt);
}

QDateTime stored()
{
    return fromText(Info.ReturnVariable(ivLASTVERSIONCHECK).toString());
}

void store(const QDateTime& when)
{
    Info.SetVariable(ivLASTVERSIONCHECK, toText(when));
}

void initialise()
{
    if (!stored().isValid())
        store(Clock::now());
}

} // namespace VersionCheckDate
