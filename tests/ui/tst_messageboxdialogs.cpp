/*
 * Checks that MessageBoxDialogs::displayText turns the line breaks of stored message texts into
 * plain newlines. Each data row gives a raw text and the text expected on screen, and the slot
 * below compares them. QTEST_GUILESS_MAIN runs the checks without a widget application.
 */
#include "app/MessageBoxDialogs.h"

#include <QtTest>

class TstMessageBoxDialogs : public QObject
{
    Q_OBJECT

private slots:
    void lineBreaksOfTheMessageTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("missing report file")
            << "Report Framework\r\"VuvoZerir Event All_Report.fr3\"\rfile Not found!"
            << "Report Framework\n\"VuvoZerir Event All_Report.fr3\"\nfile Not found!";
        // Each "\n\r" pair counts as one break, so the doubled pair becomes exactly two newlines,
        // while a lone "\r" or a "\r\n" also becomes a single newline.
        QTest::newRow("plant ID prompt")
            << "Please Enter a Plant ID\n\r\n\rEnter an Number or Use Arrow Buttons"
            << "Please Enter a Plant ID\n\nEnter an Number or Use Arrow Buttons";
        QTest::newRow("delete question") << "Delete :- a.wss\n\rAre you sure?"
                                         << "Delete :- a.wss\nAre you sure?";
        QTest::newRow("CR LF") << "one\r\ntwo"
                               << "one\ntwo";
        QTest::newRow("plain") << "Set Info.RegPath"
                               << "Set Info.RegPath";
    }

    void lineBreaksOfTheMessageTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(MessageBoxDialogs::displayText(text), shown);
    }
};

QTEST_GUILESS_MAIN(TstMessageBoxDialogs)
#include "tst_messageboxdialogs.moc"
