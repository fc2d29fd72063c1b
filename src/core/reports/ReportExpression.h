#pragma once

#include <QList>
#include <QString>

// The text of a report field: literal text with expressions in square brackets.
// [Dataset."Field"] reads a field of a dataset's current row, [Name] a report
// variable, and [Date], [Time], [Page] and [TotalPages] are built in.
class ReportExpression
{
public:
    enum class Kind
    {
        Literal,
        Field,
        Variable,
        Date,
        Time,
        Page,
        TotalPages
    };

    struct Part
    {
        Kind kind = Kind::Literal;
        QString text;  // literal text, variable name or dataset name
        QString field; // the field of a Field part
        // Set when the report binds its names: the dataset or variable slot and the
        // field's column.
        int slot = -1;
        int column = -1;
    };

    ReportExpression() = default;
    // Throws std::invalid_argument naming the fault (an unclosed bracket, an empty name).
    explicit ReportExpression(const QString& text);

    const QList<Part>& parts() const { return m_parts; }
    QList<Part>& parts() { return m_parts; }
    // The first part that is not literal text, or nullptr.
    const Part* firstValue() const;
    bool isLiteral() const { return firstValue() == nullptr; }

private:
    QList<Part> m_parts;
};
