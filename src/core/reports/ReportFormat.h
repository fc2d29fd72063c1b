#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

// A display format of a text field, in the notation report designers know:
// numbers as "%2.1fm/s" (one printf-like directive f, n, d, e or g with literal text
// around it), dates and times as "dd mmm yyyy hh:mm:ss:am/pm" (d, m, y, h, n, s, z, t,
// c, am/pm, a/p, ampm; "m" right after an hour means minutes; quoted text is literal).
class ReportFormat
{
public:
    enum class Kind
    {
        None,
        Number,
        DateTime
    };

    ReportFormat() = default;
    // Throws std::invalid_argument naming the fault when the pattern cannot be used.
    explicit ReportFormat(const QString& pattern);

    Kind kind() const { return m_kind; }
    const QString& pattern() const { return m_pattern; }

    // The value as the report shows it: formatted when it is of this format's kind (a
    // number or numeric text; a date/time or its ISO text), otherwise in plain form.
    QString apply(const QVariant& value, const QLocale& locale) const;

    // The plain form of a value shown without a format.
    static QString plain(const QVariant& value, const QLocale& locale);
    // The value as a number, if it is one (numbers and numeric text).
    static std::optional<double> toNumber(const QVariant& value);
    // The value as a date and time, if it is one (date/time types and ISO text).
    static std::optional<QDateTime> toDateTime(const QVariant& value);
    // The date and time written with a date/time pattern of the notation above.
    static QString formatDateTime(const QString& pattern, const QDateTime& dt,
                                  const QLocale& locale);

private:
    QString formatNumber(double v, const QLocale& locale) const;

    Kind m_kind = Kind::None;
    QString m_pattern;
    // Number formats: the text before and after the directive and its parts.
    QString m_prefix;
    QString m_suffix;
    bool m_leftAlign = false;
    int m_width = 0;
    int m_precision = -1;
    char m_conversion = 'f';
};
