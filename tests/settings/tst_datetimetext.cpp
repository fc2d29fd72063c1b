/*
 * Checks that DateTimeToStr and StrToDateTime round-trip a moment under several default locales,
 * and that text which is not a date reads as invalid. cleanup restores the system locale after
 * each row, because setDefault affects all later QLocale use in the process.
 */
#include "settings/DateTimeText.h"

#include <QLocale>
#include <QtTest>

class TstDateTimeText : public QObject
{
    Q_OBJECT

private slots:
    // cleanup runs after every test function and data row, so a locale set by one row never leaks
    // into the next.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void readsBackTheSameMoment_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    }

    void readsBackTheSameMoment()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        // A year that a two-digit form would move into the previous century.
        const QDateTime when(QDate(2031, 11, 4), QTime(23, 7, 9));
        const QString text = DateTimeToStr(when);
        // The four-digit year must appear in the text, so reading it back cannot put it in the
        // wrong century.
        QVERIFY2(text.contains(QStringLiteral("2031")), qPrintable(text));
        // The comparison is of the full moment, seconds included.
        QCOMPARE(StrToDateTime(text), when);
    }

    void otherTextIsInvalid()
    {
        QVERIFY(!StrToDateTime(QStringLiteral("yesterday")).isValid());
        // Empty text also reads as an invalid moment.
        QVERIFY(!StrToDateTime(QString()).isValid());
    }
};

QTEST_GUILESS_MAIN(TstDateTimeText)
#include "tst_datetimetext.moc"
