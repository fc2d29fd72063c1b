/*
 * Turns the bytes of an update description into an UpdateDescription. sectionValues collects the
 * key=value pairs of the one named section. Then parse checks each field in turn, stops at the
 * first bad one and writes its reason to error. Keys are matched without regard to case, and a
 * later duplicate key replaces an earlier one. The Url is resolved against the description's own
 * address, and the checksum is kept as lower-case hex bytes.
 */
#include "update/UpdateDescription.h"

#include "update/UpdateVersion.h"

#include <QHash>
#include <QStringList>

namespace {

// Compared with the header text after trimming and lower-casing, so "[GUSTREL]" and "[ Gustrel ]"
// both match.
const QString kSection = QStringLiteral("gustrel");

// The key=value pairs of the [Gustrel] section, keys in lower case; nothing when the
// section is missing or a line of it is neither a comment nor a pair.
std::optional<QHash<QString, QString>> sectionValues(const QByteArray& text, QString* error)
{
    QString body = QString::fromUtf8(text);
    // A leading byte order mark would otherwise stay in front of the first line, and a file that
    // starts with its section header would then never match it.
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    QHash<QString, QString> values;
    bool found = false;
    bool inSection = false;
    // Splitting on LF alone leaves a CR at the end of each CR LF line; the trimmed() below removes
    // it.
    const QStringList lines = body.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Every header resets the state, so pairs under any other section are skipped until
            // [Gustrel] appears again.
            inSection = line.mid(1, line.size() - 2).trimmed().toLower() == kSection;
            found = found || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            *error = QStringLiteral("line %1 is not a key=value pair").arg(i + 1);
            return std::nullopt;
        }
        // Only the first '=' splits, so "Url=a?b=c" keeps "a?b=c" as the value.
        values.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    if (!found) {
        *error = QStringLiteral("no [Gustrel] section");
        return std::nullopt;
    }
    return values;
}

bool isSha256Hex(const QString& s)
{
    // A digest written with spaces or a "0x" prefix already fails on length.
    if (s.size() != 64)
        return false;
    for (QChar c : s) {
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hex)
            return false;
    }
    return true;
}

} // namespace

std::optional<UpdateDescription> UpdateDescription::parse(const QByteArray& text,
                                                          const QUrl& address, QString* error)
{
    QString ignored;
    // Lets callers pass null while every step below still writes its reason without checking.
    if (!error)
        error = &ignored;
    const auto values = sectionValues(text, error);
    if (!values)
        return std::nullopt;

    UpdateDescription d;
    d.version = values->value(QStringLiteral("version"));
    if (!UpdateVersion::isValid(d.version)) {
        *error = QStringLiteral("Version \"%1\" is not a dotted number").arg(d.version);
        return std::nullopt;
    }
    const QString date = values->value(QStringLiteral("date"));
    // Date is optional: when the key is missing, d.date stays a null QDate and parsing goes on.
    if (!date.isEmpty()) {
        // A string that fits the pattern but names no real day, such as day 31 of a 30-day month,
        // also gives an invalid date here.
        d.date = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
        if (!d.date.isValid()) {
            *error = QStringLiteral("Date \"%1\" is not dd/MM/yyyy").arg(date);
            return std::nullopt;
        }
    }
    // StrictMode makes characters that tolerant parsing would quietly repair fail isValid()
    // instead.
    const QUrl url(values->value(QStringLiteral("url")), QUrl::StrictMode);
    if (values->value(QStringLiteral("url")).isEmpty() || !url.isValid()) {
        *error = QStringLiteral("Url is missing or not an address");
        return std::nullopt;
    }
    // A relative Url such as "files/setup.exe" is taken relative to the description's address; an
    // absolute Url is kept as written.
    d.url = address.resolved(url);
    const QString sha = values->value(QStringLiteral("sha256"));
    if (!isSha256Hex(sha)) {
        *error = QStringLiteral("SHA256 is not 64 hexadecimal digits");
        return std::nullopt;
    }
    // Stored in one case so that a digest has a single spelling, however the file wrote its
    // letters.
    d.sha256 = sha.toLower().toLatin1();
    d.notes = values->value(QStringLiteral("notes"));
    return d;
}
