#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdio>
#include <optional>

// Rows of a listing on standard output: an aligned table for people, CSV or JSON for
// programs. Dates and times are written "yyyy-MM-dd HH:mm:ss"; numbers as stored; an empty
// value is an empty cell (null in JSON). CSV and JSON rows are written as they come.
class RowWriter
{
public:
    enum class Format
    {
        Table,
        Csv,
        Json,
    };
    struct Column
    {
        QString name;
        bool numeric = false;
    };

    // The format of that name ("table", "csv", "json"); none for another name.
    static std::optional<Format> parseFormat(const QString& name);
    static QString formatNames() { return QStringLiteral("table, csv or json"); }

    RowWriter(Format format, QList<Column> columns, FILE* out = stdout);

    // One row, a value per column.
    void add(const QVariantList& row);
    // Writes what is still held (the table) and ends the listing.
    void finish();

    // A value as the table and CSV show it.
    static QString text(const QVariant& value);

private:
    void write(const QString& s);
    void writeTable();
    QString csvLine(const QStringList& cells) const;
    QString jsonObject(const QVariantList& row) const;

    Format m_format;
    QList<Column> m_columns;
    FILE* m_out;
    QList<QStringList> m_held;
    qint64 m_rows = 0;
};
