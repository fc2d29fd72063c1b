#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// One GET of the update: data arrives in chunks. finished() is emitted exactly once,
// also after abort().
class UpdateTransfer : public QObject
{
    Q_OBJECT

public:
    enum class TimeOut
    {
        Whole,   // the whole transfer must end within the time-out (small files)
        Silence, // the server must not stay silent for longer (a download that keeps moving)
    };

    // Starts at once. Redirects are followed only to addresses UpdateAddress allows.
    UpdateTransfer(QNetworkAccessManager& network, const QUrl& url, int timeoutMs, TimeOut kind,
                   QObject* parent = nullptr);
    ~UpdateTransfer() override;

    // Stops the transfer; finished() reports failure with detail.
    void abort(const QString& failure, const QString& detail);
    bool isFinished() const { return m_done; }

signals:
    void chunk(const QByteArray& data);
    void progress(qint64 received, qint64 total);
    // failure: empty when complete, else one line for the user; detail: for the log.
    void finished(const QString& failure, const QString& detail);

private:
    void readAvailable();
    void restartSilence();
    void replyFinished();
    void finish(const QString& failure, const QString& detail);

    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    int m_timeoutMs;
    TimeOut m_kind;
    bool m_done = false;
};
