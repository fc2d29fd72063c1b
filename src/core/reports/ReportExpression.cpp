/*
 * Splits a text into literal parts and bracketed parts. A bracket holds [Dataset."Field"], one of
 * Date, Time, Page or TotalPages in any case, or a variable name. Malformed text throws
 * std::invalid_argument. Each part starts with slot and column set to -1, which ReportEngine fills
 * in when binding.
 */
#include "reports/ReportExpression.h"

#include <stdexcept>

namespace {

ReportExpression::Part parseBracket(const QString& inner)
{
    using Kind = ReportExpression::Kind;
    const QString body = inner.trimmed();
    if (body.isEmpty())
        throw std::invalid_argument("empty expression []");
    // The text is split at the first ." sequence. For [Events."PeakSpeed"], the dataset is Events
    // and the field is PeakSpeed.
    const qsizetype dot = body.indexOf(QStringLiteral(".\""));
    if (dot >= 0) {
        const QString dataset = body.left(dot).trimmed();
        QString field = body.mid(dot + 1).trimmed();
        // A field must be at least three characters, quote, name, quote, so an empty "" field is
        // rejected.
        if (dataset.isEmpty() || field.size() < 3 || !field.endsWith(u'"'))
            throw std::invalid_argument(
                QStringLiteral("expression [%1] is not of the form [Dataset.\"Field\"]")
                    .arg(body)
                    .toStdString());
        field = field.mid(1, field.size() - 2);
        return {Kind::Field, dataset, field, -1, -1};
    }
    // Any other bracket must be a single bare word.
    if (body.contains(u'"') || body.contains(u' ') || body.contains(u'.') || body.contains(u'['))
        throw std::invalid_argument(
            QStringLiteral("expression [%1] is neither [Dataset.\"Field\"] nor a variable name")
                .arg(body)
                .toStdString());
    if (body.compare(u"Date", Qt::CaseInsensitive) == 0)
        return {Kind::Date, {}, {}, -1, -1};
    if (body.compare(u"Time", Qt::CaseInsensitive) == 0)
        return {Kind::Time, {}, {}, -1, -1};
    if (body.compare(u"Page", Qt::CaseInsensitive) == 0)
        return {Kind::Page, {}, {}, -1, -1};
    if (body.compare(u"TotalPages", Qt::CaseInsensitive) == 0)
        return {Kind::TotalPages, {}, {}, -1, -1};
    // A variable name keeps its case and is matched case-insensitively when bound.
    return {Kind::Variable, body, {}, -1, -1};
}

} // namespace

ReportExpression::ReportExpression(const QString& text)
{
    qsizetype pos = 0;
    // A text with no brackets gives one literal part, and an empty text gives no parts at all.
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'[', pos);
        if (open < 0) {
            m_parts.append({Kind::Literal, text.mid(pos), {}, -1, -1});
            break;
        }
        if (open > pos)
            m_parts.append({Kind::Literal, text.mid(pos, open - pos), {}, -1, -1});
        // A field name may itself hold a bracket inside its quotes.
        qsizetype close = -1;
        bool quoted = false;
        for (qsizetype i = open + 1; i < text.size(); ++i) {
            // Quotes toggle, so a ] inside them does not close the bracket. [D."a]b"] reads the
            // field a]b.
            if (text[i] == u'"')
                quoted = !quoted;
            else if (text[i] == u']' && !quoted) {
                close = i;
                break;
            }
        }
        // An unbalanced quote leaves no closing bracket, so it is reported as unclosed.
        if (close < 0)
            throw std::invalid_argument(
                QStringLiteral("unclosed [ in \"%1\"").arg(text).toStdString());
        m_parts.append(parseBracket(text.mid(open + 1, close - open - 1)));
        pos = close + 1;
    }
}

const ReportExpression::Part* ReportExpression::firstValue() const
{
    // Returns the first part that is not a literal, or null when the expression holds only
    // literals.
    for (const Part& p : m_parts) {
        if (p.kind != Kind::Literal)
            return &p;
    }
    return nullptr;
}
