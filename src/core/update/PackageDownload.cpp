/*
 * Saves one announced package into a folder. start() checks the address and opens a QSaveFile,
 * then feeds each received chunk to both the file and a running SHA-256. When the transfer ends,
 * the hash is compared with the description, and only a match commits the temporary file under its
 * final name. Every outcome, including those found inside start(), reaches the caller as one
 * finished() signal after start() has returned.
 */
#include "update/PackageDownload.h"

#include "update/UpdateAddress.h"
#include "update/UpdateTransfer.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

PackageDownload::PackageDownload(QNetworkAccessManager& network, UpdateDescription description,
                                 QString folder, int timeoutMs, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_description(std::move(description))
    , m_folder(std::move(folder))
    , m_timeoutMs(timeoutMs)
{}

PackageDownload::~PackageDownload() = default;

QString PackageDownload::safeFileName(const UpdateDescription& description)
{
    // The name comes from the server: keep it only when it cannot climb out of the
    // folder or hide itself.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$"));
    const QString name = description.url.fileName();
    // The pattern allows 1 to 128 characters starting with a letter or digit, so "pkg-2.1.zip" is
    // kept while "..", ".hidden" or the empty name of an address ending in a slash fall back to
    // "Gustrel-<version>.update".
    if (plain.match(name).hasMatch())
        return name;
    return QStringLiteral("Gustrel-%1.update").arg(description.version);
}

void PackageDownload::start()
{
    if (!UpdateAddress::isAllowed(m_description.url)) {
        // Reported after start() returns, like every other outcome.
        QTimer::singleShot(0, this, [this] {
            fail(QStringLiteral("Update Address Refused"),
                 QStringLiteral("package address %1 refused").arg(m_description.url.toString()));
        });
        return;
    }
    QDir().mkpath(m_folder);
    m_fileName = QDir(m_folder).filePath(safeFileName(m_description));
    // QSaveFile writes to a temporary file and only replaces m_fileName on commit(), so a failed
    // or refused download never leaves a partial package under the final name.
    m_file = std::make_unique<QSaveFile>(m_fileName);
    if (!m_file->open(QIODevice::WriteOnly)) {
        const QString why = m_file->errorString();
        QTimer::singleShot(0, this, [this, why] {
            fail(QStringLiteral("Update Could Not Be Saved"),
                 QStringLiteral("%1: %2").arg(m_fileName, why));
        });
        return;
    }
    m_transfer = new UpdateTransfer(m_network, m_description.url, m_timeoutMs,
                                    UpdateTransfer::TimeOut::Silence, this);
    connect(m_transfer, &UpdateTransfer::chunk, this, &PackageDownload::write);
    connect(m_transfer, &UpdateTransfer::progress, this, &PackageDownload::progress);
    connect(m_transfer, &UpdateTransfer::finished, this, &PackageDownload::transferFinished);
}

// Every chunk is hashed, and a short write stops the transfer with a save failure instead of
// continuing with a file that no longer matches the hash.
void PackageDownload::write(const QByteArray& data)
{
    m_hash.addData(data);
    if (m_file->write(data) != data.size())
        m_transfer->abort(QStringLiteral("Update Could Not Be Saved"),
                          QStringLiteral("%1: %2").arg(m_fileName, m_file->errorString()));
}

void PackageDownload::transferFinished(const QString& failure, const QString& detail)
{
    if (!failure.isEmpty()) {
        fail(failure, detail);
        return;
    }
    const QByteArray got = m_hash.result().toHex();
    // toHex yields lowercase digits, and the comparison with the description's value is byte for
    // byte.
    if (got != m_description.sha256) {
        fail(QStringLiteral("Update Refused - Checksum Mismatch"),
             QStringLiteral("SHA-256 of %1 is %2, the description says %3")
                 .arg(m_description.url.toString(), QString::fromLatin1(got),
                      QString::fromLatin1(m_description.sha256)));
        return;
    }
    if (!m_file->commit()) {
        const QString why = m_file->errorString();
        // Resetting before fail() keeps fail() from cancelling a file whose commit has already
        // ended.
        m_file.reset();
        fail(QStringLiteral("Update Could Not Be Saved"),
             QStringLiteral("%1: %2").arg(m_fileName, why));
        return;
    }
    m_file.reset();
    emit finished(
        {}, QStringLiteral("verified %1 saved as %2").arg(QString::fromLatin1(got), m_fileName));
}

void PackageDownload::fail(const QString& failure, const QString& detail)
{
    if (m_file) {
        // cancelWriting before the reset makes the QSaveFile discard its temporary file instead of
        // committing it.
        m_file->cancelWriting();
        m_file.reset(); // removes the temporary file
    }
    emit finished(failure, detail);
}
