#pragma once

#include "update/UpdateDescription.h"
#include "update/UpdateLog.h"
#include "update/UpdateResult.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <optional>

class PackageDownload;

// The update client: asks the update server whether a newer version exists and fetches
// it over HTTPS. The server's description file names the newest version, the package's
// address and its SHA-256; a package whose hash differs is never kept.
class TWebUpdate : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 30000;

    explicit TWebUpdate(QObject* parent = nullptr);
    ~TWebUpdate() override;

    // Address of the update description file (empty until the program sets it).
    QUrl URL() const { return m_url; }
    void setURL(const QUrl& url) { m_url = url; }
    // How long the server may take to connect, to answer the description, or to stay
    // silent during a download.
    void setTimeout(int ms) { m_timeoutMs = ms; }
    // The version the announced one is compared with; this build's by default.
    void setCurrentVersion(const QString& v) { m_currentVersion = v; }
    // Where packages are saved; the documents folder's Gustrel/updates by default.
    void setDownloadFolder(const QString& folder) { m_downloadFolder = folder; }
    QString downloadFolder() const;

    QString LogFileName() const { return m_log.LogFileName; }
    void setLogFileName(const QString& name) { m_log.LogFileName = name; }
    bool Logging() const { return m_log.Logging; }
    void setLogging(bool on) { m_log.Logging = on; }
    // The log file written while Logging is on.
    QString logFilePath() const { return m_log.filePath(); }

    // True when the update server accepts a connection. Blocks the caller (events are
    // still processed) for at most the time-out.
    bool Connected();
    // True when the description file announces a version newer than this one. Blocks
    // like Connected(). False also when the check failed: lastError() then says why.
    bool NewVersionAvailable();
    // Why the last Connected() or NewVersionAvailable() answered false; empty when the
    // answer was simply no (no connection, nothing newer).
    QString lastError() const { return m_lastError; }

    // Starts the complete update (description, download, hand-over) and returns at once;
    // OnThreadUpdateDone follows on this object's thread, whatever happens. False, and
    // no second completion, while a run is under way.
    bool DoThreadUpdate();
    bool isUpdating() const { return m_updating; }

signals:
    void OnThreadUpdateDone(const UpdateResult& result);
    void downloadProgress(qint64 received, qint64 total);

private:
    using DescriptionHandler =
        std::function<void(std::optional<UpdateDescription>, const QString& failure)>;

    void fetchDescription(const DescriptionHandler& then);
    bool checkAddress(const QUrl& url);
    void download(const UpdateDescription& d);
    void downloadFinished(const UpdateDescription& d, const QString& failure,
                          const QString& detail);
    void finishRun(UpdateResult result);
    void log(const QString& line) const { m_log.write(line); }

    QNetworkAccessManager m_network;
    QUrl m_url;
    int m_timeoutMs = DefaultTimeoutMs;
    QString m_currentVersion;
    QString m_downloadFolder;
    UpdateLog m_log;
    QString m_lastError;
    bool m_updating = false;
    QPointer<PackageDownload> m_download;
};
