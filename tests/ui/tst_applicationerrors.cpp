/*
 * Checks that an exception escaping an event handler or a connected slot, under the program's
 * application object, is written to the error log when logging is on and never shows a message
 * box. Each test makes its own profile and scripted dialogs, so settings and the log start empty.
 * The event path is driven by a User event sent to an object that throws, the slot path by real
 * mouse clicks on a button.
 */
#include "Errors.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "app/GustrelApplication.h"
#include "errorlog/ErrorLog.h"
#include "settings/tInfo.h"

#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace {

// An object whose event handler fails, as any handler of the program may.
class FailingObject : public QObject
{
public:
    int calls = 0;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++calls;
        // Only User events throw, so other events still reach QObject.
        throw EDatabaseError(QStringLiteral("Table does not exist"));
    }
};

QByteArray readLog()
{
    QFile f(errorLogFilePath());
    // A missing log reads as empty, so a contains check fails instead of erroring.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstApplicationErrors : public QObject
{
    Q_OBJECT

private slots:
    void eventHandlerErrorIsLogged()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        Info.SetVariable(ivLOGFILE, true);
        FailingObject target;
        QEvent e(QEvent::User);
        // The failed event must count as not handled, and the handler must run only once.
        QCOMPARE(QCoreApplication::sendEvent(&target, &e), false);
        QCOMPARE(target.calls, 1);
        QVERIFY(readLog().contains("Error Class: EDatabaseError\r\n"
                                   "Error Message: Table does not exist\r\n"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void failingClickIsLoggedAndTheProgramGoesOn()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        Info.SetVariable(ivLOGFILE, true);
        QPushButton button(QStringLiteral("&Print"));
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            throw EReportError(QStringLiteral("Template missing"));
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        // The second click shows the button still works after the first exception, giving two log
        // entries.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(readLog().count("Error Class: EReportError\r\n"), 2);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void loggingOffWritesNothing()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        FailingObject target;
        QEvent e(QEvent::User);
        // Logging is never switched on in this fresh profile, so no log file may appear.
        QCoreApplication::sendEvent(&target, &e);
        QVERIFY(!QFileInfo::exists(errorLogFilePath()));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void unwritableLogShowsNothingAndDoesNotLoop()
    {
        TestEnvironment env;
        ScriptedDialogs dialogs;
        Info.SetVariable(ivLOGFILE, true);
        // With the log unwritable, only a warning may come out: no box, and the handler still runs
        // just once, so the failure to log does not set off another round.
        env.blockDataFolder();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not log the error"));
        FailingObject target;
        QEvent e(QEvent::User);
        QCOMPARE(QCoreApplication::sendEvent(&target, &e), false);
        QCOMPARE(target.calls, 1);
        QVERIFY(dialogs.shown().isEmpty());
    }
};

int main(int argc, char** argv)
{
    // The program's own application object replaces QTEST_MAIN so its event dispatch is the one
    // under test.
    GustrelApplication app(argc, argv);
    TstApplicationErrors test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_applicationerrors.moc"
