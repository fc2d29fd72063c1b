/*
 * Writes a listing to a FILE in one of three formats through a fixed call order: construct with
 * the columns, call add once per row, then call finish once. The constructor starts the output: a
 * CSV header line, a JSON opening bracket, or, for the table, the header held as the first held
 * row. CSV and JSON rows are written as they arrive, but table rows are all held, because column
 * widths depend on every cell; finish measures the widths, writes the table, closes the JSON array
 * and flushes. Cell text comes from text(); JSON reuses it and adds quoting and null handling.
 */
#include "RowWriter.h"

#include "database/DateTimeText.h"

#include <QDateTime>

namespace {

QString csvCell(const QString& s)
{
    // A cell is quoted only when it holds a comma, a quote or a line break; inner quotes are
    // doubled. For example, a"b,c becomes "a""b,c".
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) &&
        !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r')))
        return s;
    QString q = s;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString jsonString(const QString& s)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

} // namespace

std::optional<RowWriter::Format> RowWriter::parseFormat(const QString& name)
{
    // The match is exact and case-sensitive: "CSV" gives no format.
    if (name == QLatin1String("table"))
        return Format::Table;
    if (name == QLatin1String("csv"))
        return Format::Csv;
    if (name == QLatin1String("json"))
        return Format::Json;
    return std::nullopt;
}

RowWriter::RowWriter(Format format, QList<Column> columns, FILE* out)
    : m_format(format)
    , m_columns(std::move(columns))
    , m_out(out)
{
    QStringList names;
    for (const Column& c : m_columns)
        names << c.name;
    if (m_format == Format::Csv)
        write(csvLine(names) + QLatin1Char('\n'));
    else if (m_format == Format::Table)
        m_held << names;
    else
        write(QStringLiteral("["));
}

QString RowWriter::text(const QVariant& value)
{
    // A null value becomes an empty cell, whatever its type.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits print 0.1 as "0.1" rather than exposing the binary rounding
        // of the double.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

void RowWriter::add(const QVariantList& row)
{
    if (m_format == Format::Json) {
        // m_rows counts the rows written, so a comma separates rows and none comes before the
        // first.
        write((m_rows > 0 ? QStringLiteral(",\n  ") : QStringLiteral("\n  ")) + jsonObject(row));
    } else {
        QStringList cells;
        for (const QVariant& v : row)
            cells << text(v);
        if (m_format == Format::Csv)
            write(csvLine(cells) + QLatin1Char('\n'));
        else
            m_held << cells;
    }
    ++m_rows;
}

void RowWriter::finish()
{
    if (m_format == Format::Table)
        writeTable();
    else if (m_format == Format::Json)
        write(m_rows > 0 ? QStringLiteral("\n]\n") : QStringLiteral("]\n"));
    std::fflush(m_out);
}

void RowWriter::write(const QString& s)
{
    // Output is UTF-8 whatever the locale.
    std::fputs(s.toUtf8().constData(), m_out);
}

QString RowWriter::csvLine(const QStringList& cells) const
{
    QStringList quoted;
    for (const QString& c : cells)
        quoted << csvCell(c);
    return quoted.join(QLatin1Char(','));
}

QString RowWriter::jsonObject(const QVariantList& row) const
{
    QStringList members;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        // A short row is padded with nulls, written as null; values beyond the column count are
        // dropped.
        const QVariant v = i < row.size() ? row.at(i) : QVariant();
        QString value;
        if (v.isNull())
            value = QStringLiteral("null");
        else if (m_columns.at(i).numeric)
            value = text(v);
        else
            value = jsonString(text(v));
        members << jsonString(m_columns.at(i).name) + QStringLiteral(": ") + value;
    }
    return QLatin1Char('{') + members.join(QStringLiteral(", ")) + QLatin1Char('}');
}

void RowWriter::writeTable()
{
    // The widths start from the header, because it is held row 0, so a column is never narrower
    // than its name.
    QList<qsizetype> widths(m_columns.size(), 0);
    for (const QStringList& cells : m_held)
        for (qsizetype i = 0; i < cells.size() && i < widths.size(); ++i)
            widths[i] = qMax(widths[i], cells.at(i).size());
    for (qsizetype r = 0; r < m_held.size(); ++r) {
        QString line;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const QString cell = i < m_held.at(r).size() ? m_held.at(r).at(i) : QString();
            // The last column is never padded on the right, and numeric cells after the header are
            // right-justified, with two spaces between columns.
            const bool last = i + 1 == widths.size();
            // Numbers line up on the right, except in the header row.
            if (m_columns.at(i).numeric && r > 0)
                line += cell.rightJustified(widths.at(i));
            else
                line += last ? cell : cell.leftJustified(widths.at(i));
            if (!last)
                line += QStringLiteral("  ");
        }
        // Trailing blanks, for example from empty final cells, are removed, so no line ends in
        // spaces.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), m_out);
    }
}
