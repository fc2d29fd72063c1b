#pragma once

#include "update/UpdateDescription.h"

#include <QCryptographicHash>
#include <QObject>
#include <QPointer>
#include <memory>

class QNetworkAccessManager;
class QSaveFile;
class UpdateTransfer;

// Downloads the announced package into a folder. The data goes to a temporary file
// beside the final one, which appears only when the SHA-256 of what arrived matches
// the description; otherwise the temporary file is removed and nothing is left.
class PackageDownload : public QObject
{
    Q_OBJECT

public:
    PackageDownload(QNetworkAccessManager& network, UpdateDescription description, QString folder,
                    int timeoutMs, QObject* parent = nullptr);
    ~PackageDownload() override;

    // Starts the transfer; finished() follows, also for a failure found at once.
    void start();
    // The final file name (valid once finished() reported success).
    QString fileName() const { return m_fileName; }

    // The name the package is saved under: the last part of its address when that is a
    // plain file name, else one made from the version.
    static QString safeFileName(const UpdateDescription& description);

signals:
    void progress(qint64 received, qint64 total);
    // failure: empty on success, else one line for the user; detail: for the log.
    void finished(const QString& failure, const QString& detail);

private:
    void write(const QByteArray& data);
    void transferFinished(const QString& failure, const QString& detail);
    void fail(const QString& failure, const QString& detail);

    QNetworkAccessManager& m_network;
    UpdateDescription m_description;
    QString m_folder;
    int m_timeoutMs;
    QString m_fileName;
    std::unique_ptr<QSaveFile> m_file;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    QPointer<UpdateTransfer> m_transfer;
};
