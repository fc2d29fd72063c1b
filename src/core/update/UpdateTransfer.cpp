/*
 * Wraps one QNetworkReply in a single-use transfer. The constructor issues the GET and starts the
 * timer, and reply signals feed chunk() and progress(). Every ending goes through finish():
 * completion, network or server error, refused redirect, time-out or abort. finish() sets m_done
 * first, so the first ending wins and any later one is ignored; it also detaches the reply and
 * schedules it for deletion. With TimeOut::Silence each sign of data restarts the timer, while
 * with Whole it runs once from the start.
 */
#include "update/UpdateTransfer.h"

#include "update/UpdateAddress.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

UpdateTransfer::UpdateTransfer(QNetworkAccessManager& network, const QUrl& url, int timeoutMs,
                               TimeOut kind, QObject* parent)
    : QObject(parent)
    , m_timeoutMs(timeoutMs)
    , m_kind(kind)
{
    QNetworkRequest request(url);
    // With this policy Qt holds each redirect until redirectAllowed() is emitted; aborting instead
    // ends the chain there.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("TWebUpdate"));
    m_reply = network.get(request);

    m_timer.setSingleShot(true);
    m_timer.setInterval(timeoutMs);
    // Fires only while finish() has not yet stopped the timer.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        abort(QStringLiteral("Update Server Did Not Answer"),
              QStringLiteral("time-out after %1 ms").arg(m_timeoutMs));
    });
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl& target) {
        // Checked on every hop, so a chain of redirects cannot leave the allowed addresses at any
        // step.
        if (UpdateAddress::isAllowed(target))
            emit m_reply->redirectAllowed();
        else
            abort(QStringLiteral("Update Address Refused"),
                  QStringLiteral("redirect to %1 refused").arg(target.toString()));
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateTransfer::readAvailable);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 got, qint64 total) {
        restartSilence();
        emit progress(got, total);
    });
    connect(m_reply, &QNetworkReply::finished, this, &UpdateTransfer::replyFinished);
    m_timer.start();
}

UpdateTransfer::~UpdateTransfer()
{
    if (m_reply) {
        // With m_done set, any reply signal still delivered returns early in readAvailable and
        // replyFinished.
        m_done = true; // nobody listens any more
        // Disconnected before abort(), so signals the abort raises no longer reach this object
        // while it is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void UpdateTransfer::abort(const QString& failure, const QString& detail)
{
    finish(failure, detail);
}

void UpdateTransfer::readAvailable()
{
    if (m_done || !m_reply)
        return;
    // Arriving data counts as activity for a Silence time-out, just as progress does.
    restartSilence();
    const QByteArray data = m_reply->readAll();
    if (!data.isEmpty())
        emit chunk(data);
}

void UpdateTransfer::restartSilence()
{
    if (m_kind == TimeOut::Silence)
        m_timer.start();
}

void UpdateTransfer::replyFinished()
{
    if (m_done || !m_reply)
        return;
    // Drains the last bytes before judging the result, so every chunk() comes before finished().
    readAvailable();
    // A chunk() handler may have aborted the transfer, in which case finished() has already been
    // emitted.
    if (m_done)
        return;
    const QNetworkReply::NetworkError error = m_reply->error();
    // Codes below 100 are the network's (refused, host not found, ...); the others come
    // from a server that was reached.
    if (error != QNetworkReply::NoError && error < 100)
        finish(QStringLiteral("No WebConnection"), m_reply->errorString());
    else if (error != QNetworkReply::NoError)
        finish(QStringLiteral("Update Server Error"), m_reply->errorString());
    else
        finish({}, QStringLiteral("%1 complete").arg(m_reply->url().toString()));
}

void UpdateTransfer::finish(const QString& failure, const QString& detail)
{
    if (m_done)
        return;
    m_done = true;
    m_timer.stop();
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        // A completed reply is no longer running; abort() is needed only for time-outs, refusals
        // and abort().
        if (reply->isRunning())
            reply->abort();
        // deleteLater rather than delete, because finish can run inside one of the reply's own
        // signal handlers.
        reply->deleteLater();
    }
    // Emitted only after the timer is stopped and the reply is detached, so handlers see
    // isFinished() true and no further chunk or progress follows.
    emit finished(failure, detail);
}
