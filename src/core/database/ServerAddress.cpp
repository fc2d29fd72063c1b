#include "database/ServerAddress.h"

#include "Errors.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Options a fleet may need in the address. Values reach libpq's connection string
// unquoted, so they are restricted to characters that cannot start another keyword.
const QStringList& allowedOptions()
{
    static const QStringList names{QStringLiteral("sslmode"), QStringLiteral("connect_timeout"),
                                   QStringLiteral("application_name")};
    return names;
}

// A server that does not answer would otherwise keep the program waiting for minutes.
constexpr int DefaultConnectTimeoutSeconds = 10;

[[noreturn]] void refuse(const QUrl& url, const QString& why)
{
    // The message may reach the error log: a password in the address must not.
    throw EDatabaseError(QStringLiteral("The database server address \"%1\" cannot be used: %2")
                             .arg(url.toString(QUrl::RemovePassword), why));
}

} // namespace

ServerAddress ServerAddress::parse(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        refuse(url, url.errorString());
    if (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres"))
        refuse(url, QStringLiteral("it does not begin with postgresql://"));
    if (!url.password().isEmpty())
        refuse(url, QStringLiteral("it holds a password; give the password in the "
                                   "PostgreSQL password file or in PGPASSWORD instead"));

    ServerAddress a;
    a.user = url.userName();
    a.host = url.host();
    a.port = url.port(-1);
    a.database = url.path();
    if (a.database.startsWith(QLatin1Char('/')))
        a.database.remove(0, 1);
    if (a.database.contains(QLatin1Char('/')))
        refuse(url, QStringLiteral("the database name contains a slash"));

    static const QRegularExpression safeValue(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    QStringList options;
    bool hasTimeout = false;
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (!allowedOptions().contains(key))
            refuse(url, QStringLiteral("the option \"%1\" is not supported").arg(key));
        if (!safeValue.match(value).hasMatch())
            refuse(url, QStringLiteral("the value of \"%1\" is not allowed").arg(key));
        hasTimeout = hasTimeout || key == QLatin1String("connect_timeout");
        options << key + QLatin1Char('=') + value;
    }
    if (!hasTimeout)
        options << QStringLiteral("connect_timeout=%1").arg(DefaultConnectTimeoutSeconds);
    a.connectOptions = options.join(QLatin1Char(';'));
    return a;
}
