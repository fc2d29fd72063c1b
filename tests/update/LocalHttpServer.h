#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

// A tiny HTTP/1.1 server on 127.0.0.1 for the update tests: answers GET requests from
// a table of paths, on the test's own event loop. In silent mode it accepts
// connections and never answers.
class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    explicit LocalHttpServer(QObject* parent = nullptr);

    void serve(const QString& path, const QByteArray& body, int status = 200);
    void redirect(const QString& path, const QUrl& target);
    // Serves "/Gustrel.INF" announcing version, and payload at packagePath; the
    // description carries payload's SHA-256 unless sha256 is given. Returns the
    // description's address.
    QUrl announce(const QString& version, const QByteArray& payload, const QByteArray& sha256 = {},
                  const QString& packagePath = QStringLiteral("/p.tgz"));
    void setSilent(bool silent) { m_silent = silent; }

    QUrl url(const QString& path) const;
    quint16 port() const { return m_server.serverPort(); }
    // Paths asked for, in order.
    const QStringList& requests() const { return m_requests; }

    // An address on this machine where nothing listens.
    static QUrl deadUrl(const QString& path);

private:
    struct Response
    {
        int status = 200;
        QByteArray headers;
        QByteArray body;
    };
    void answer(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QString, Response> m_routes;
    QStringList m_requests;
    bool m_silent = false;
};
