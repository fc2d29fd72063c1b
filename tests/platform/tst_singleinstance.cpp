#include "platform/SingleInstance.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the real program, as a user would start it twice.
class TstSingleInstance : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_profile;

    QProcessEnvironment environment(bool quitAfterStart) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_profile.path());
        env.insert("XDG_RUNTIME_DIR", m_profile.path() + "/run");
        env.insert("XDG_CONFIG_HOME", m_profile.path() + "/config");
        env.insert("GUSTREL_DOCUMENTS", m_profile.path() + "/Documents");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("GUSTREL_DIALOGS", "stderr");
        if (quitAfterStart)
            env.insert("GUSTREL_QUIT_AFTER_START", "1");
        else
            env.remove("GUSTREL_QUIT_AFTER_START");
        return env;
    }

    static QString program() { return QStringLiteral(GUSTREL_BIN_DIR "/gustrel"); }

    // Runs the program to its end and returns what it wrote on standard error.
    QString runToEnd(bool quitAfterStart)
    {
        QProcess p;
        p.setProcessEnvironment(environment(quitAfterStart));
        p.start(program(), {});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("<did not end>");
        }
        return QString::fromLocal8Bit(p.readAllStandardError());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_profile.isValid());
        QVERIFY(QDir().mkpath(m_profile.path() + "/run"));
        QFile::setPermissions(m_profile.path() + "/run",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", (m_profile.path() + "/run").toLocal8Bit());
    }

    void secondObjectRefusedWhileFirstHolds()
    {
        SingleInstance first;
        SingleInstance second;
        QVERIFY(first.tryAcquire());
        QVERIFY(!second.tryAcquire());
        first.release();
        QVERIFY(second.tryAcquire());
    }

    void secondProgramRefusedWhileFirstRuns()
    {
        QProcess first;
        first.setProcessEnvironment(environment(false));
        first.setReadChannel(QProcess::StandardError);
        first.start(program(), {});
        QVERIFY2(first.waitForStarted(), qPrintable(first.errorString()));
        // The first instance holds the mark once its database search has asked about the
        // empty database the build puts beside the executable.
        const QString marker = QStringLiteral("Database Found in :- ");
        QString said;
        while (!said.contains(marker) && first.state() == QProcess::Running &&
               first.waitForReadyRead(60000))
            said += QString::fromLocal8Bit(first.readAllStandardError());
        QVERIFY2(said.contains(marker), qPrintable(said));

        const QString second = runToEnd(true);
        QVERIFY2(second.contains("Warning [Brakmoor]: Program already running"),
                 qPrintable(second));
        // Nothing else was created or asked.
        QVERIFY2(!second.contains("Database"), qPrintable(second));
        QCOMPARE(first.state(), QProcess::Running);

        // A crashed first instance leaves its lock behind; the next start takes it over.
        first.kill();
        QVERIFY(first.waitForFinished());
        const QString third = runToEnd(true);
        QVERIFY2(!third.contains("Program already running"), qPrintable(third));
        QVERIFY2(third.contains(marker), qPrintable(third));
    }
};

QTEST_GUILESS_MAIN(TstSingleInstance)
#include "tst_singleinstance.moc"
