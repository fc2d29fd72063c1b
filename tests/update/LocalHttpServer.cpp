/*
 * Runs a small HTTP server on a free loopback port and answers each request from a table of
 * path-to-response routes. Each accepted socket is parented to the server, and its readyRead calls
 * answer(). answer() collects bytes until the header ends, takes the path from the request line
 * and records it, then writes the route's response, or a 404, and closes the connection.
 * announce() fills two routes at once: a description file and the package it names. In silent mode
 * requests are collected but never answered or recorded.
 */
#include "LocalHttpServer.h"

#include "DescriptionFile.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(QObject* parent)
    : QObject(parent)
{
    // Port 0 lets the system pick a free port; port() and url() report whichever one was chosen.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
        }
    });
}

void LocalHttpServer::serve(const QString& path, const QByteArray& body, int status)
{
    // A later call for the same path replaces the earlier response.
    m_routes.insert(path, Response{status, {}, body});
}

void LocalHttpServer::redirect(const QString& path, const QUrl& target)
{
    m_routes.insert(path, Response{302, "Location: " + target.toEncoded() + "\r\n", {}});
}

QUrl LocalHttpServer::announce(const QString& version, const QByteArray& payload,
                               const QByteArray& sha256, const QString& packagePath)
{
    // mid(1) drops the leading slash, so the default "/p.tgz" is announced as the relative
    // "p.tgz".
    serve(QStringLiteral("/Gustrel.INF"),
          descriptionFile(version, packagePath.mid(1), payload, sha256));
    serve(packagePath, payload);
    return url(QStringLiteral("/Gustrel.INF"));
}

QUrl LocalHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

QUrl LocalHttpServer::deadUrl(const QString& path)
{
    // A probe binds a free port and closes it at once, so the returned address names a port with
    // no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
}

void LocalHttpServer::answer(QTcpSocket* socket)
{
    // A request can arrive in pieces, so the bytes so far are kept in a property on the socket
    // until the blank line ending the header appears.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    // Silent mode returns before the path is recorded, so requests() stays empty while silent.
    if (m_silent || !request.contains("\r\n\r\n"))
        return;
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    // The second word of the request line is the path, for example "/p.tgz" from "GET /p.tgz
    // HTTP/1.1"; any query string stays part of it, and route lookup is exact.
    const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
    m_requests.append(path);

    const Response r = m_routes.value(path, Response{404, {}, "not here"});
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " Status\r\n";
    out += r.headers;
    out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += r.body;
    socket->write(out);
    socket->disconnectFromHost();
}
