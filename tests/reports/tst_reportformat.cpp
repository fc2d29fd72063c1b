/*
 * Tests ReportFormat and ReportExpression on their own, without a template or an engine.
 * ReportFormat is built from a display pattern and classifies it as a number or a date/time
 * pattern. Its apply() turns a QVariant into text under a given locale, and a default-constructed
 * format gives each value's plain form. ReportExpression splits a text into literal, field,
 * variable and built-in parts. Each _data slot fills a table that the slot of the same name reads
 * row by row with QFETCH, and invalid input to either class is expected to throw
 * std::invalid_argument.
 */
#include "reports/ReportExpression.h"
#include "reports/ReportFormat.h"

#include <QtTest>
#include <stdexcept>

using Kind = ReportExpression::Kind;

class TstReportFormat : public QObject
{
    Q_OBJECT

private:
    // UK English, so separators, month names and the plain date form are the same on every
    // machine.
    const QLocale m_english{QLocale::English, QLocale::UnitedKingdom};

private slots:
    void numbers_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("speed") << "%2.1fm/s" << QVariant(12.5) << "12.5m/s";
        QTest::newRow("whole number gets its decimal") << "%2.1fm/s" << QVariant(3) << "3.0m/s";
        // Width 6 pads "3.3" with three spaces on the left, and a "-" flag moves the padding to
        // the right. Halves round away from zero: 3.25 gives 3.3 and 3.35 gives 3.4.
        QTest::newRow("width pads on the left") << "%6.1f|" << QVariant(3.25) << "   3.3|";
        QTest::newRow("minus pads on the right") << "%-6.1f|" << QVariant(3.35) << "3.4   |";
        QTest::newRow("rounds half away") << "%2.1fm/s" << QVariant(0.05) << "0.1m/s";
        QTest::newRow("negative") << "%2.1fm/s" << QVariant(-1) << "-1.0m/s";
        // Numeric text is converted before formatting, so "7.25" shows as 7.3; text that is not a
        // number, like "n/a", passes through unchanged.
        QTest::newRow("numeric text from a database") << "%2.1fm/s" << QVariant("7.25") << "7.3m/s";
        // Without a precision, %f gives two decimals here, not six.
        QTest::newRow("default precision of f") << "%f" << QVariant(2) << "2.00";
        QTest::newRow("integer with digits") << "No. %.4d" << QVariant(42) << "No. 0042";
        // n inserts the locale's group separator, which is a comma in UK English.
        QTest::newRow("thousands") << "%.0n" << QVariant(1234567) << "1,234,567";
        QTest::newRow("percent sign kept") << "%.0f%%" << QVariant(50) << "50%";
        QTest::newRow("text is shown as it is") << "%2.1fm/s" << QVariant("n/a") << "n/a";
        QTest::newRow("null shows nothing") << "%2.1fm/s" << QVariant() << "";
        // A value that is not a number is shown in its plain form, as in plainForms, rather than
        // formatted or dropped.
        QTest::newRow("a date is left to its plain form")
            << "%2.1f" << QVariant(QDate(2024, 3, 5)) << "05/03/2024";
    }
    void numbers()
    {
        QFETCH(QString, pattern);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        const ReportFormat format(pattern);
        // The pattern alone decides the kind, and every row here must be classed as a number
        // pattern.
        QCOMPARE(format.kind(), ReportFormat::Kind::Number);
        QCOMPARE(format.apply(value, m_english), shown);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
        QTest::newRow("date") << "dd mmm yyyy" << QVariant(QDate(2024, 3, 5)) << "05 Mar 2024";
        QTest::newRow("event time, afternoon")
            << "dd mmm yyyy hh:mm:ss:am/pm" << QVariant(afternoon) << "05 Mar 2024 02:07:09:pm";
        // On the 12-hour clock, hour 0 shows as 12 with am and hour 12 as 12 with pm.
        QTest::newRow("just after midnight is 12 am")
            << "dd mmm yyyy hh:mm:ss:am/pm"
            << QVariant(QDateTime(QDate(2023, 12, 31), QTime(0, 5, 1)))
            << "31 Dec 2023 12:05:01:am";
        QTest::newRow("noon is 12 pm")
            << "hh:mm:ss:am/pm" << QVariant(QDateTime(QDate(2024, 1, 1), QTime(12, 0, 0)))
            << "12:00:00:pm";
        // The marker keeps its case in the output, and a single h gives an unpadded hour, so 14:07
        // becomes 2:07 PM.
        QTest::newRow("upper-case marker") << "h:mm AM/PM" << QVariant(afternoon) << "2:07 PM";
        QTest::newRow("24-hour clock without a marker")
            << "hh:nn" << QVariant(afternoon) << "14:07";
        // mm means minutes when it follows hours (hh:mm) and the month elsewhere (mm/dd/yy); nn
        // always means minutes.
        QTest::newRow("mm is the month away from hours")
            << "mm/dd/yy" << QVariant(afternoon) << "03/05/24";
        QTest::newRow("long names") << "dddd d mmmm" << QVariant(afternoon) << "Tuesday 5 March";
        QTest::newRow("quoted text is literal") << "\"day\" d" << QVariant(afternoon) << "day 5";
        // Date text in "YYYY-MM-DD HH:MM:SS" form, or ISO form with a T, is parsed before
        // formatting. A number or other text is shown as it is.
        QTest::newRow("text as SQLite stores it")
            << "dd mmm yyyy hh:mm:ss:am/pm" << QVariant("2024-03-05 14:07:09")
            << "05 Mar 2024 02:07:09:pm";
        QTest::newRow("ISO text") << "dd mmm yyyy" << QVariant("2024-03-05T14:07:09")
                                  << "05 Mar 2024";
        QTest::newRow("a number is not a date") << "dd mmm yyyy" << QVariant(0) << "0";
        QTest::newRow("other text stays") << "dd mmm yyyy" << QVariant("soon") << "soon";
    }
    void dates()
    {
        QFETCH(QString, pattern);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        const ReportFormat format(pattern);
        // Every pattern in these rows must be classed as a date/time pattern.
        QCOMPARE(format.kind(), ReportFormat::Kind::DateTime);
        QCOMPARE(format.apply(value, m_english), shown);
    }

    void unusablePatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        // A pattern needs exactly one numeric directive. Two directives, a missing conversion
        // letter, a %s, or only an escaped %% are all rejected by the constructor.
        QTest::newRow("two directives") << "%2.1f of %2.1f";
        QTest::newRow("no conversion") << "%2.1";
        QTest::newRow("string directive") << "%s m/s";
        QTest::newRow("only a percent sign") << "100%%";
    }
    void unusablePatterns()
    {
        QFETCH(QString, pattern);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ReportFormat{pattern});
    }

    void plainForms_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << QVariant("Sensor Fault") << "Sensor Fault";
        QTest::newRow("integer") << QVariant(1234) << "1234";
        QTest::newRow("double shortest") << QVariant(12.5) << "12.5";
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "05/03/2024";
        QTest::newRow("time") << QVariant(QTime(9, 3, 4)) << "09:03:04";
        QTest::newRow("null") << QVariant() << "";
    }
    void plainForms()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        // A format with no pattern shows each value plainly: doubles in shortest form, dates as
        // dd/MM/yyyy and times as HH:mm:ss under this locale, and null as empty text.
        QCOMPARE(ReportFormat().apply(value, m_english), shown);
    }

    void expressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QStringList>("names");
        // Each row lists the expected part kinds as ints and, for each part, the text the test
        // compares.
        QTest::newRow("literal") << "Peak Speed" << QList<int>{int(Kind::Literal)}
                                 << QStringList{"Peak Speed"};
        QTest::newRow("field with text around")
            << "Serial Number: [EventQueryDataSet.\"CraneID\"]!"
            << QList<int>{int(Kind::Literal), int(Kind::Field), int(Kind::Literal)}
            << QStringList{"Serial Number: ", "EventQueryDataSet.CraneID", "!"};
        QTest::newRow("built-ins and a variable")
            << "[Date][Time] [Page]/[TotalPages] [FromDate]"
            << QList<int>{int(Kind::Date),    int(Kind::Time),    int(Kind::Literal),
                          int(Kind::Page),    int(Kind::Literal), int(Kind::TotalPages),
                          int(Kind::Literal), int(Kind::Variable)}
            << QStringList{"", "", " ", "", "/", "", " ", "FromDate"};
        // Inside the quotes, "]" belongs to the field name and does not close the bracket.
        QTest::newRow("bracket inside a quoted field name")
            << "[Set.\"Limit [m/s]\"]" << QList<int>{int(Kind::Field)}
            << QStringList{"Set.Limit [m/s]"};
    }
    void expressions()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, kinds);
        QFETCH(QStringList, names);
        const ReportExpression e(text);
        QCOMPARE(e.parts().size(), kinds.size());
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            const auto& p = e.parts()[i];
            QCOMPARE(int(p.kind), kinds[i]);
            // A Field part keeps the dataset in text and the unquoted field name in field, so they
            // are joined with a dot to compare. Built-in parts have empty text.
            QCOMPARE(p.kind == Kind::Field ? p.text + "." + p.field : p.text, names[i]);
        }
    }

    void badExpressions_data()
    {
        QTest::addColumn<QString>("text");
        // Rejected: an unclosed bracket, brackets holding only a space, a field name without
        // quotes or without a closing quote, and an empty dataset name.
        QTest::newRow("unclosed") << "Page [Page";
        QTest::newRow("empty") << "[ ]";
        QTest::newRow("field without quotes") << "[EventQueryDataSet.CraneID]";
        QTest::newRow("unterminated field") << "[EventQueryDataSet.\"CraneID]";
        QTest::newRow("no dataset") << "[.\"CraneID\"]";
    }
    void badExpressions()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ReportExpression{text});
    }
};

// QTEST_GUILESS_MAIN starts only a core application, since nothing in this file paints or opens a
// window.
QTEST_GUILESS_MAIN(TstReportFormat)
#include "tst_reportformat.moc"
