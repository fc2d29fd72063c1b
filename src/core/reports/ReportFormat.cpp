/*
 * Turns report values into display text. The constructor sorts a pattern into one of three kinds.
 * An empty pattern gives no format, text without '%' is a date/time pattern, and text with '%'
 * must hold exactly one printf-like directive; its flag, width, precision, conversion and
 * surrounding text are stored for formatNumber. apply converts the value with toNumber or
 * toDateTime to match the kind, and falls back to plain when that fails or there is no format.
 * formatDateTime reads a pattern token by token, and plain also calls it with fixed patterns.
 */
#include "reports/ReportFormat.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace {

// Literal text of a number format keeps "%%" as a single percent sign.
QString unescapePercent(const QString& s)
{
    // replace works in place, so the const input is copied first.
    QString out = s;
    return out.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// Returns the first character of a locale format that is not a letter, a space or an apostrophe,
// and takes it as the separator: a short date format of dd.MM.yyyy gives '.'. A format made only
// of letters and spaces yields fallback.
QChar separatorOf(const QString& localeFormat, QChar fallback)
{
    for (const QChar c : localeFormat) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return c;
    }
    return fallback;
}

QString longTimeFormat(const QLocale& locale)
{
    // Qt's long time format names the time zone, which the report never shows.
    QString f = locale.timeFormat(QLocale::LongFormat);
    // Removes each run of t together with the spaces before it, so "HH:mm:ss t" becomes
    // "HH:mm:ss"; trimmed then drops any spaces left at either end.
    f.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return f.trimmed();
}

// Tells formatDateTime whether hours use a 12-hour clock. The answer is true when am/pm, a/p or
// ampm appears in any case outside quoted text, so one written inside quotes does not count.
bool hasAmPm(const QString& pattern)
{
    bool quoted = false;
    QChar quote;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (quoted) {
            // Inside quotes every character is skipped until the same quote character comes again.
            quoted = c != quote;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quoted = true;
            quote = c;
            continue;
        }
        const QStringView rest = QStringView(pattern).mid(i);
        if (rest.startsWith(u"am/pm", Qt::CaseInsensitive) ||
            rest.startsWith(u"a/p", Qt::CaseInsensitive) ||
            rest.startsWith(u"ampm", Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Writes n in decimal, padded on the left with zeros to at least digits characters: padded(7, 2)
// gives "07", while padded(2024, 2) stays "2024".
QString padded(qint64 n, int digits)
{
    return QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
}

} // namespace

ReportFormat::ReportFormat(const QString& pattern)
    : m_pattern(pattern)
{
    // An empty pattern leaves the kind None, so apply shows every value in plain form.
    if (pattern.isEmpty())
        return;
    // Without '%' the pattern is taken as a date/time pattern and is not checked here; letters
    // formatDateTime does not know are later copied as they stand.
    if (!pattern.contains(u'%')) {
        m_kind = Kind::DateTime;
        return;
    }
    // Group 1 is the '-' flag for left alignment, 2 the width, 3 the precision after '.', and 4
    // the conversion letter. The letter is optional so that a missing one can be reported below.
    static const QRegularExpression directive(
        QStringLiteral("%(?!%)(-?)(\\d*)(?:\\.(\\d+))?([a-zA-Z]?)"));
    // Blank out "%%" so that it is not taken for a directive.
    QString scan = pattern;
    // Each '%%' becomes two other characters of the same length, so positions in scan are also
    // positions in pattern, and pattern.left and mid below cut the original text.
    scan.replace(QStringLiteral("%%"), QStringLiteral("\x01\x01"));
    auto it = directive.globalMatch(scan);
    // A pattern whose only percent signs come as '%%' has no directive and is rejected.
    if (!it.hasNext())
        throw std::invalid_argument("a number format needs a directive such as %2.1f");
    const QRegularExpressionMatch m = it.next();
    if (it.hasNext())
        throw std::invalid_argument("a number format takes one directive only");
    // Upper case is accepted, so "%F" works like "%f". The isEmpty test is needed because the
    // empty string is contained in every string.
    const QString conv = m.captured(4).toLower();
    if (conv.isEmpty() || !QStringLiteral("fndeg").contains(conv))
        throw std::invalid_argument("unsupported number directive; use f, n, d, e or g");
    m_kind = Kind::Number;
    // For "%-8.3dkm" this gives left alignment, width 8, precision 3, conversion d, an empty
    // prefix and the suffix "km". A missing width is 0 and a missing precision -1, which
    // formatNumber replaces with a default for each conversion.
    m_leftAlign = !m.captured(1).isEmpty();
    m_width = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    m_precision = m.captured(3).isEmpty() ? -1 : m.captured(3).toInt();
    m_conversion = conv.at(0).toLatin1();
    m_prefix = unescapePercent(pattern.left(m.capturedStart()));
    m_suffix = unescapePercent(pattern.mid(m.capturedEnd()));
}

// A value that does not convert to this format's kind is shown in plain form, and so is every
// value when the kind is None; text "abc" under "%.1f" shows as abc.
QString ReportFormat::apply(const QVariant& value, const QLocale& locale) const
{
    if (m_kind == Kind::Number) {
        if (const auto n = toNumber(value))
            return formatNumber(*n, locale);
    } else if (m_kind == Kind::DateTime) {
        if (const auto dt = toDateTime(value))
            return formatDateTime(m_pattern, *dt, locale);
    }
    return plain(value, locale);
}

QString ReportFormat::formatNumber(double v, const QLocale& locale) const
{
    // Only n keeps the locale's group separators. In a locale grouping with ',', 1234.5 under
    // "%.1n" reads "1,234.5", where "%.1f" gives "1234.5".
    QLocale loc = locale;
    loc.setNumberOptions(m_conversion == 'n' ? QLocale::DefaultNumberOptions
                                             : QLocale::OmitGroupSeparator);
    QString digits;
    switch (m_conversion) {
    case 'd': {
        // d rounds to the nearest whole number, with halves away from zero, and treats precision
        // as a minimum digit count. The sign is taken off so the zeros go between sign and digits:
        // -7 under "%.3d" gives "-007".
        digits = loc.toString(static_cast<qlonglong>(std::llround(v)));
        const bool negative = digits.startsWith(loc.negativeSign());
        if (negative)
            digits.remove(0, loc.negativeSign().size());
        if (m_precision > digits.size())
            digits.prepend(QString(m_precision - digits.size(), loc.zeroDigit().at(0)));
        if (negative)
            digits.prepend(loc.negativeSign());
        break;
    }
    case 'e':
        // Without a precision, e shows 6 digits after the point, g 15 significant digits, and f
        // and n 2 decimals.
        digits = loc.toString(v, 'e', m_precision < 0 ? 6 : m_precision);
        break;
    case 'g':
        digits = loc.toString(v, 'g', m_precision < 0 ? 15 : m_precision);
        break;
    default: // f and n
        digits = loc.toString(v, 'f', m_precision < 0 ? 2 : m_precision);
        break;
    }
    // Width is a minimum count of characters for the number alone, not its prefix or suffix.
    // Spaces go before the number, or after it with '-': 3.5 under "%6.1f" gives "   3.5".
    if (digits.size() < m_width) {
        const QString fill(m_width - digits.size(), u' ');
        digits = m_leftAlign ? digits + fill : fill + digits;
    }
    return m_prefix + digits + m_suffix;
}

QString ReportFormat::plain(const QVariant& value, const QLocale& locale)
{
    // A null value shows as empty text.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date and time at exactly midnight shows as the locale's short date alone; any other
        // time adds the long time without its zone (ddddd and tt in formatDateTime).
        return formatDateTime(dt.time() == QTime(0, 0) ? QStringLiteral("ddddd")
                                                       : QStringLiteral("ddddd tt"),
                              dt, locale);
    }
    case QMetaType::QDate:
        return formatDateTime(QStringLiteral("ddddd"), value.toDate().startOfDay(), locale);
    case QMetaType::QTime:
        // The date only serves to build a QDateTime; the tt pattern reads the time alone.
        return formatDateTime(QStringLiteral("tt"), QDateTime(QDate(1899, 12, 30), value.toTime()),
                              locale);
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale loc = locale;
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
        // Gives the shortest text that reads back as the same double, without group separators, so
        // a stored 2.50 shows as "2.5".
        return loc.toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::Bool:
        // Booleans read True or False whatever the locale.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

std::optional<double> ReportFormat::toNumber(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        // Every numeric type listed becomes a double; any other type, Bool included, is not a
        // number.
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

std::optional<QDateTime> ReportFormat::toDateTime(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QTime:
        // A time alone gets the fixed date given here so that it can stand in a QDateTime.
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    case QMetaType::QString: {
        // SQLite hands dates back as the text they were stored as.
        const QString s = value.toString().trimmed();
        // The formats are tried in turn and the first that parses wins. Text of the form
        // yyyy-MM-dd HH:mm:ss.zzz fails the first and matches the second, and a bare date becomes
        // midnight.
        for (const auto& f :
             {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
              QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"),
              QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")}) {
            const QDateTime dt = QDateTime::fromString(s, f);
            if (dt.isValid())
                return dt;
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Reads the pattern once from left to right. Quoted text is copied, and other non-letters are
// copied except '/' and ':', which become the locale's date and time separators. Each run of one
// ASCII letter, in any case, is a token whose length picks the form: "dd/mm/yy hh:nn" gives day,
// month, two-digit year, hour and minute.
QString ReportFormat::formatDateTime(const QString& pattern, const QDateTime& dt,
                                     const QLocale& locale)
{
    const QDate date = dt.date();
    const QTime time = dt.time();
    // This is decided once for the whole pattern, so every h token uses a 12-hour clock when
    // am/pm, a/p or ampm appears anywhere outside quotes.
    const bool twelveHour = hasAmPm(pattern);
    QString out;
    QChar lastToken;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'"' || c == u'\'') {
            // An unclosed quote takes the rest of the pattern as literal text.
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        QChar token = c.toUpper();
        // Letters outside A to Z count as literal text, like digits and punctuation.
        if (!token.isLetter() || token.unicode() > 'Z') {
            if (c == u'/')
                out += separatorOf(locale.dateFormat(QLocale::ShortFormat), u'/');
            else if (c == u':')
                out += separatorOf(locale.timeFormat(QLocale::ShortFormat), u':');
            else
                out += c;
            ++i;
            continue;
        }
        // An M right after an H token means minutes. In "hh:mm" the ':' leaves lastToken
        // unchanged, so mm becomes N; in "mm/dd" it stays the month.
        if (token == u'M' && lastToken == u'H')
            token = u'N';
        lastToken = token;
        qsizetype count = 1;
        // count is the length of the run of this letter in either case, so "MMM" and "mmm" both
        // give the short month name.
        while (i + count < pattern.size() && pattern[i + count].toUpper() == c.toUpper())
            ++count;
        switch (token.unicode()) {
        case 'Y':
            // One or two y give the year modulo 100, padded to 2 digits; three or more give the
            // year padded to 4.
            out += count <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
            break;
        case 'M':
            out += count == 1   ? QString::number(date.month())
                   : count == 2 ? padded(date.month(), 2)
                   : count == 3 ? locale.monthName(date.month(), QLocale::ShortFormat)
                                : locale.monthName(date.month(), QLocale::LongFormat);
            break;
        case 'D':
            // Runs of d: 1 or 2 give the day, 3 or 4 the weekday name, 5 the locale's short date,
            // and 6 or more the long date.
            out += count == 1   ? QString::number(date.day())
                   : count == 2 ? padded(date.day(), 2)
                   : count == 3 ? locale.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                   : count == 4 ? locale.dayName(date.dayOfWeek(), QLocale::LongFormat)
                   : count == 5 ? locale.toString(date, QLocale::ShortFormat)
                                : locale.toString(date, QLocale::LongFormat);
            break;
        case 'H': {
            int h = time.hour();
            // On a 12-hour clock, hours 0 and 12 both read 12, and 13 reads 1.
            if (twelveHour) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += count == 1 ? QString::number(h) : padded(h, 2);
            // A token with a fixed longest form uses up at most that many letters, and the rest
            // start a new token: "hhh" at nine o'clock gives "099".
            count = qMin<qsizetype>(count, 2);
            break;
        }
        case 'N':
            out += count == 1 ? QString::number(time.minute()) : padded(time.minute(), 2);
            count = qMin<qsizetype>(count, 2);
            break;
        case 'S':
            out += count == 1 ? QString::number(time.second()) : padded(time.second(), 2);
            count = qMin<qsizetype>(count, 2);
            break;
        case 'Z':
            // One or two z give the milliseconds unpadded; three or more give them padded to 3
            // digits.
            out += count < 3 ? QString::number(time.msec()) : padded(time.msec(), 3);
            count = qMin<qsizetype>(count, 3);
            break;
        case 'T':
            // One t gives the locale's short time; tt or more gives the long time with its zone
            // removed.
            out += count == 1 ? locale.toString(time, QLocale::ShortFormat)
                              : time.toString(longTimeFormat(locale));
            count = qMin<qsizetype>(count, 2);
            break;
        // c is the short date and the long time together and uses up a single letter, so "cc"
        // writes them twice.
        case 'C':
            out += locale.toString(date, QLocale::ShortFormat) + u' ' +
                   time.toString(longTimeFormat(locale));
            count = 1;
            break;
        case 'A': {
            const QStringView rest = QStringView(pattern).mid(i);
            const bool pm = time.hour() >= 12;
            // am/pm takes the two letters before or after the slash as written, so "AM/PM" gives
            // PM and "am/pm" gives pm. a/p takes one letter, ampm uses the locale's texts, and any
            // other a is copied.
            if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
                out += rest.mid(pm ? 3 : 0, 2); // keeps the case the pattern is written in
                count = 5;
            } else if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
                out += rest.mid(pm ? 2 : 0, 1);
                count = 3;
            } else if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
                out += pm ? locale.pmText() : locale.amText();
                count = 4;
            } else {
                out += c;
                count = 1;
            }
            break;
        }
        default:
            // Other ASCII letters are copied with their whole run.
            out += pattern.mid(i, count);
            break;
        }
        i += count;
    }
    return out;
}
