/*
 * Checks the table of event texts and how a wind event record becomes stored rows. texts compares
 * each of the 19 entries of WindEventText with its expected text. codesAboveEighteenHaveNoText
 * confirms that hasEventText is false for every code from 19 to 255. rows builds a WindEvent from
 * a code and two limits, passes it to eventRowsFor and compares the result, flattened by describe,
 * with an expected string. The cases cover plain codes, value codes, the peak-speed code 6 and the
 * units change 18.
 */
#include "database/WindEventText.h"

#include <QtTest>

// The rows a record becomes, written "code:SetLimit:PeakSpeed" with "-" for no peak.
static QString describe(const EventRows& rows)
{
    // Each row adds one entry, so an empty list of rows gives an empty string. A peak row of code
    // 6 with no limit and peak 31 reads "6:-1:31".
    QStringList out;
    for (const EventRow& r : rows)
        out << QStringLiteral("%1:%2:%3")
                   .arg(r.code)
                   .arg(r.setLimit)
                   .arg(r.hasPeakSpeed ? QString::number(r.peakSpeed) : QStringLiteral("-"));
    return out.join(QLatin1Char(','));
}

class TstWindEventText : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const char* texts[] = {"Vuvozerir Board Not Connected",
                               "Vuvozerir Board ReConnected",
                               "Over Intermediate Limit",
                               "Under Intermediate Limit",
                               "Over Upper Limit",
                               "Under Upper Limit",
                               "Peak Speed",
                               "Relay Board Not Connected",
                               "Relay Board ReConnected",
                               "Anemometer Low Battery",
                               "Anemometer Battery Good",
                               "Anemometer Not Connected",
                               "Powerup / Anemometer ReConnected",
                               "Continuous Log",
                               "VuvoZerir Password Entered",
                               "System Password Entered",
                               "UpperLimit Changed",
                               "Intermediate Limit Changed",
                               "Units of Measure Changed"};
        // The bound matches the 19 strings above, and a code indexes them directly, so code 0 is
        // the first string.
        for (int c = 0; c < 19; ++c)
            QTest::addRow("%d", c) << c << QString::fromLatin1(texts[c]);
    }

    void texts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        // The size is checked in every row, so a table that grows or shrinks fails every case and
        // not only the last.
        QCOMPARE(WindEventText.size(), size_t(19));
        QVERIFY(hasEventText(quint8(code)));
        // The view is read with its exact length, so it need not end in a null character.
        const std::string_view t = WindEventText[size_t(code)];
        QCOMPARE(QString::fromLatin1(t.data(), qsizetype(t.size())), text);
    }

    void codesAboveEighteenHaveNoText()
    {
        // Every code from 19 to 255 fits in a quint8 unchanged, so the loop covers the whole byte
        // range above the table.
        for (int c = 19; c < 256; ++c)
            QVERIFY2(!hasEventText(quint8(c)), qPrintable(QString::number(c)));
        // The longest text, stored whole in the 50-character ErrorStr.
        QCOMPARE(WindEventText[12].size(), size_t(32));
    }

    void rows_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("setLimit");
        QTest::addColumn<int>("intermLimit");
        QTest::addColumn<QString>("rows");
        // Plain kinds and code 6 carry no limit; code 6 puts its value into PeakSpeed.
        for (int c : {0, 1, 7, 8, 9, 10, 11, 12, 14, 15})
            QTest::addRow("plain %d", c) << c << 25 << 0 << QStringLiteral("%1:-1:-").arg(c);
        // These codes copy setLimit into SetLimit unchanged, and none of them has a peak.
        for (int c : {2, 3, 4, 5, 13, 16, 17})
            QTest::addRow("value %d", c) << c << 25 << 0 << QStringLiteral("%1:25:-").arg(c);
        QTest::newRow("peak speed") << 6 << 31 << 0 << "6:-1:31";
        // Code 18 becomes three rows: itself and 16 with the set limit, then 17 with the
        // intermediate limit. With 40 and 12 that gives 18:40, 16:40 and 17:12.
        QTest::newRow("units change: 18, 16, 17") << 18 << 40 << 12 << "18:40:-,16:40:-,17:12:-";
        QTest::newRow("code 19 keeps its value") << 19 << 7 << 0 << "19:7:-";
        // 65535 is the largest quint16, and it comes out whole rather than as a negative number.
        QTest::newRow("code 255 like 19") << 255 << 65535 << 0 << "255:65535:-";
        // A zero limit stays 0 and is not turned into the -1 that the plain kinds get.
        QTest::newRow("limit 0 is a value") << 4 << 0 << 0 << "4:0:-";
    }

    void rows()
    {
        QFETCH(int, code);
        QFETCH(int, setLimit);
        QFETCH(int, intermLimit);
        QFETCH(QString, rows);
        // Only the code and the two limits are set here; the other fields keep their defaults.
        WindEvent e;
        e.code = quint8(code);
        e.setLimit = quint16(setLimit);
        e.intermLimit = quint16(intermLimit);
        QCOMPARE(describe(eventRowsFor(e)), rows);
    }
};

QTEST_GUILESS_MAIN(TstWindEventText)
#include "tst_windeventtext.moc"
