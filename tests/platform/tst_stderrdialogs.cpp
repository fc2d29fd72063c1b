/*
 * Checks, row by row, that StderrDialogs::line turns a dialog kind, its text and a title into one
 * line of the form "Kind [title]: text", with each line break of the text written as " | ". A CR
 * LF or LF CR pair counts as one break, and a lone CR or LF counts as one break too.
 */
#include "platform/StderrDialogs.h"

#include <QtTest>

// A message box as one line of standard error, whatever line breaks its text has.
class TstStderrDialogs : public QObject
{
    Q_OBJECT

private slots:
    void line_data()
    {
        // The kind travels as an int and is cast back to Dialogs::Kind in line(), so the rows can
        // hold any of the kinds.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("one line") << int(Dialogs::Kind::Plain)
                                  << "46 Records were read into Database"
                                  << "Message [Gustrel]: 46 Records were read into Database";
        QTest::newRow("CR LF") << int(Dialogs::Kind::Confirmation)
                               << "Delete :- a.wss\r\nAre you sure?"
                               << "Confirmation [Gustrel]: Delete :- a.wss | Are you sure?";
        // Each LF CR pair is one break, so two pairs in a row leave an empty piece between two
        // separators: "ID |  | Enter".
        QTest::newRow("LF CR twice")
            << int(Dialogs::Kind::Information)
            << "Please Enter a Plant ID\n\r\n\rEnter an Number or Use Arrow Buttons"
            << "Information [Gustrel]: Please Enter a Plant ID |  | Enter an Number or Use Arrow "
               "Buttons";
        QTest::newRow("CR alone")
            << int(Dialogs::Kind::Warning) << "Report Framework\r\"x.fr3\"\rfile Not found!"
            << "Warning [Gustrel]: Report Framework | \"x.fr3\" | file Not found!";
        QTest::newRow("LF alone") << int(Dialogs::Kind::Error) << "a\nb"
                                  << "Error [Gustrel]: a | b";
    }
    void line()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, line);
        const QString written =
            StderrDialogs::line(Dialogs::Kind(kind), text, QStringLiteral("Gustrel"));
        QCOMPARE(written, line);
        // Besides the exact match, no CR or LF may survive anywhere, so every message box stays a
        // single line of standard error.
        QVERIFY(!written.contains(QLatin1Char('\r')));
        QVERIFY(!written.contains(QLatin1Char('\n')));
    }
};

QTEST_GUILESS_MAIN(TstStderrDialogs)
#include "tst_stderrdialogs.moc"
