/*
 * Runs the command-line program for tests inside a private temporary profile. The constructor
 * makes the folder tree, copies two log fixtures into it and builds an environment that points the
 * settings, documents and home folders there. run replaces the placeholders in the arguments and
 * waits for the process. prepare plays setup steps in order, stopping at the first failure. The
 * settings are read and written through IniSettingsBackend in the config folder the program is
 * pointed at.
 */
#include "CliRunner.h"

#include "settings/CrnConstTypes.h"
#include "settings/IniSettingsBackend.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

CliRunner::CliRunner()
    : m_env(QProcessEnvironment::systemEnvironment())
{
    QDir().mkpath(logs());
    QDir().mkpath(config());
    QDir().mkpath(backup());
    for (const QString& name :
         {QStringLiteral("WSLOG1234_150316.wss"), QStringLiteral("WSLOG0042_160227.wss")})
        QFile::copy(fixture(name), logs() + QLatin1Char('/') + name);
    // Config and home inside the work folder keep the program away from the real user's settings.
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), config());
    m_env.insert(QStringLiteral("GUSTREL_DOCUMENTS"), QDir::toNativeSeparators(documents()));
    m_env.insert(QStringLiteral("HOME"), work());
    // A GUSTREL_DIALOGS value inherited from the shell would otherwise reach the program.
    m_env.remove(QStringLiteral("GUSTREL_DIALOGS"));
}

QString CliRunner::fixture(const QString& name)
{
    return QStringLiteral(GUSTREL_TEST_DATA "/logimport/") + name;
}

QString CliRunner::program()
{
    return QStringLiteral(GUSTREL_BIN_DIR "/gustrel-cli");
}

QString CliRunner::expand(QString arg) const
{
    // Each placeholder is replaced everywhere it occurs: "{work}/r.pdf" becomes the temporary
    // folder's path followed by "/r.pdf".
    arg.replace(QStringLiteral("{work}"), work());
    arg.replace(QStringLiteral("{logs}"), logs());
    arg.replace(QStringLiteral("{db}"), db());
    arg.replace(QStringLiteral("{clean}"), clean());
    arg.replace(QStringLiteral("{damaged}"), damaged());
    arg.replace(QStringLiteral("{backup}"), backup());
    arg.replace(QStringLiteral("{templates}"), QStringLiteral(GUSTREL_BIN_DIR));
    return arg;
}

CliRunner::Result CliRunner::run(const QStringList& args) const
{
    QStringList expanded;
    for (const QString& a : args)
        expanded << expand(a);
    QProcess p;
    p.setProcessEnvironment(m_env);
    p.setWorkingDirectory(work());
    p.start(program(), expanded);
    Result r;
    // Waits up to 120 seconds; if the program cannot start or does not finish in time, exitCode
    // stays -1, err says why and the process is killed.
    if (!p.waitForStarted() || !p.waitForFinished(120000)) {
        r.err = QStringLiteral("<gustrel-cli did not run: %1>").arg(p.errorString());
        p.kill();
        return r;
    }
    // A crash gives -2, so it differs both from any real exit code and from the -1 of a program
    // that never ran.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    // Standard output is read as UTF-8 and standard error in the local 8-bit encoding.
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

void CliRunner::setSetting(const QString& name, const QString& value) const
{
    IniSettingsBackend settings(config());
    settings.openKey(CrnConst::registryKeyPath());
    settings.writeString(name, value);
    settings.closeKey();
}

QString CliRunner::setting(const QString& name) const
{
    IniSettingsBackend settings(config());
    settings.openKey(CrnConst::registryKeyPath());
    const QString value = settings.valueExists(name) ? settings.readString(name) : QString();
    settings.closeKey();
    return value;
}

namespace {

QString runSql(const QString& path, const QString& statements)
{
    // The fixed connection name is removed again before returning; the QSqlDatabase and its
    // queries live in the inner scope so none is left using the connection when removeDatabase
    // runs.
    const QString name = QStringLiteral("cli-runner-prepare");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            error = db.lastError().text();
        // Statements are split at each ';'. Once an error is recorded, the later pieces are not
        // executed and the first error is the one returned.
        for (const QString& sql : statements.split(QLatin1Char(';'))) {
            QSqlQuery q(db);
            if (error.isEmpty() && !q.exec(sql))
                error = sql + QStringLiteral(": ") + q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

} // namespace

QString CliRunner::prepare(const QList<QStringList>& steps) const
{
    for (const QStringList& step : steps) {
        const QString kind = step.first();
        if (kind == QLatin1String("#file")) {
            QFile f(expand(step.at(1)));
            if (!f.open(QIODevice::WriteOnly) || f.write(step.at(2).toUtf8()) < 0)
                return f.fileName() + QStringLiteral(": ") + f.errorString();
        } else if (kind == QLatin1String("#copy")) {
            if (!QFile::copy(expand(step.at(1)), expand(step.at(2))))
                return QStringLiteral("cannot copy ") + step.at(1);
        } else if (kind == QLatin1String("#sqlite")) {
            // The SQL text is passed without placeholder expansion; only the path is expanded.
            if (const QString e = runSql(expand(step.at(1)), step.at(2)); !e.isEmpty())
                return e;
        } else if (kind == QLatin1String("#setting")) {
            setSetting(step.at(1), expand(step.at(2)));
        } else {
            const Result r = run(step);
            // Exit code 1 counts as prepared, so importing the damaged log, which ends with 1, can
            // serve as a step.
            if (r.exitCode != 0 && r.exitCode != 1)
                return step.join(QLatin1Char(' ')) + QStringLiteral(": ") + r.err;
        }
    }
    return {};
}
