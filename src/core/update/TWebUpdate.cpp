/*
 * Drives the update against a description file on the server. Connected() and
 * NewVersionAvailable() block in local event loops that skip user input and answer at once, while
 * DoThreadUpdate() chains fetchDescription, version comparison, PackageDownload and the platform
 * installer asynchronously. Every step of a run ends in finishRun(), which clears m_updating and
 * emits OnThreadUpdateDone once. Addresses pass checkAddress before any network use, and
 * m_lastError carries the user-facing reason for a refused or failed check.
 */
#include "update/TWebUpdate.h"

#include "Errors.h"
#include "platform/UpdateInstaller.h"
#include "settings/CrnConstTypes.h"
#include "settings/Documents.h"
#include "update/PackageDownload.h"
#include "update/UpdateAddress.h"
#include "update/UpdateTransfer.h"
#include "update/UpdateVersion.h"

#include <QDir>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A description file is a few lines; anything much larger is not one.
constexpr qsizetype kMaxDescriptionSize = 64 * 1024;

const QString kUnreadable = QStringLiteral("Update Information Unreadable");
const QString kRefused = QStringLiteral("Update Address Refused");

} // namespace

TWebUpdate::TWebUpdate(QObject* parent)
    : QObject(parent)
    , m_currentVersion(UpdateVersion::current())
{}

TWebUpdate::~TWebUpdate() = default;

// The default path comes from GetMyDocuments(), which download() treats as able to throw
// GustrelError.
QString TWebUpdate::downloadFolder() const
{
    if (!m_downloadFolder.isEmpty())
        return m_downloadFolder;
    return GetMyDocuments() + CrnConst::dataFolder() + QStringLiteral("updates");
}

bool TWebUpdate::checkAddress(const QUrl& url)
{
    if (UpdateAddress::isAllowed(url))
        return true;
    m_lastError = url.isEmpty() ? QStringLiteral("No Update Address") : kRefused;
    log(QStringLiteral("address \"%1\" refused: https only (plain http to this machine)")
            .arg(url.toString()));
    return false;
}

bool TWebUpdate::Connected()
{
    m_lastError.clear();
    if (!checkAddress(m_url))
        return false;
    const quint16 port = quint16(m_url.port(m_url.scheme() == QLatin1String("https") ? 443 : 80));
    log(QStringLiteral("connecting to %1:%2").arg(m_url.host()).arg(port));

    QTcpSocket socket;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
    connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    socket.connectToHost(m_url.host(), port);
    timer.start(m_timeoutMs);
    // The loop runs only while the socket is still connecting; a socket already connected or
    // already failed inside connectToHost would never emit a signal to quit it.
    if (socket.state() != QAbstractSocket::ConnectedState &&
        socket.state() != QAbstractSocket::UnconnectedState)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    const bool ok = socket.state() == QAbstractSocket::ConnectedState;
    log(ok ? QStringLiteral("connected")
           : QStringLiteral("no connection: %1")
                 .arg(timer.isActive() ? socket.errorString() : QStringLiteral("time-out")));
    socket.abort();
    return ok;
}

void TWebUpdate::fetchDescription(const DescriptionHandler& then)
{
    log(QStringLiteral("reading %1").arg(m_url.toString()));
    auto* transfer =
        new UpdateTransfer(m_network, m_url, m_timeoutMs, UpdateTransfer::TimeOut::Whole, this);
    // The body is shared between the chunk and finished handlers, so it lives as long as either
    // connection does.
    auto body = std::make_shared<QByteArray>();
    // Using the transfer as the context object disconnects this handler when the transfer is
    // deleted.
    connect(transfer, &UpdateTransfer::chunk, transfer, [transfer, body](const QByteArray& data) {
        body->append(data);
        if (body->size() > kMaxDescriptionSize)
            transfer->abort(kUnreadable,
                            QStringLiteral("larger than %1 bytes").arg(kMaxDescriptionSize));
    });
    const QUrl address = m_url;
    connect(transfer, &UpdateTransfer::finished, this,
            [this, transfer, body, address, then](const QString& failure, const QString& detail) {
                // deleteLater rather than delete, since this runs inside the transfer's own
                // finished signal.
                transfer->deleteLater();
                if (!failure.isEmpty()) {
                    log(QStringLiteral("%1: %2").arg(failure, detail));
                    then(std::nullopt, failure);
                    return;
                }
                QString why;
                auto d = UpdateDescription::parse(*body, address, &why);
                if (!d) {
                    log(QStringLiteral("%1: %2").arg(kUnreadable, why));
                    then(std::nullopt, kUnreadable);
                    return;
                }
                log(QStringLiteral("server announces version %1 at %2")
                        .arg(d->version, d->url.toString()));
                then(d, {});
            });
}

bool TWebUpdate::NewVersionAvailable()
{
    m_lastError.clear();
    if (!checkAddress(m_url))
        return false;
    std::optional<UpdateDescription> found;
    // done covers a handler that runs before exec(): quit() on a loop that is not running has no
    // effect, and exec() would then wait with nothing left to end it.
    bool done = false;
    QEventLoop loop;
    fetchDescription([&](std::optional<UpdateDescription> d, const QString& failure) {
        found = std::move(d);
        m_lastError = failure;
        done = true;
        loop.quit();
    });
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!found)
        return false;
    const bool newer = UpdateVersion::compare(found->version, m_currentVersion) > 0;
    log(newer ? QStringLiteral("newer than %1").arg(m_currentVersion)
              : QStringLiteral("not newer than %1").arg(m_currentVersion));
    return newer;
}

bool TWebUpdate::DoThreadUpdate()
{
    // A second call during a run returns false and emits nothing, so each accepted run has exactly
    // one completion.
    if (m_updating)
        return false;
    m_updating = true;
    log(QStringLiteral("update started"));
    m_lastError.clear();
    if (!checkAddress(m_url)) {
        UpdateResult r;
        r.message = m_lastError;
        // Completion always comes after the call has returned.
        QTimer::singleShot(0, this, [this, r] { finishRun(r); });
        return true;
    }
    fetchDescription([this](std::optional<UpdateDescription> d, const QString& failure) {
        UpdateResult r;
        if (!d) {
            r.message = failure;
            finishRun(r);
        } else if (UpdateVersion::compare(d->version, m_currentVersion) <= 0) {
            r.outcome = UpdateResult::Outcome::NoNewVersion;
            r.version = d->version;
            r.message = QStringLiteral("No New Version Found");
            finishRun(r);
        } else {
            // Only a strictly newer version is downloaded; an equal or older one ends the run as
            // NoNewVersion.
            download(*d);
        }
    });
    return true;
}

void TWebUpdate::download(const UpdateDescription& d)
{
    QString folder;
    // A throw here would otherwise leave m_updating set with no completion, so it ends the run as
    // a save failure.
    try {
        folder = downloadFolder();
    } catch (const GustrelError& e) {
        UpdateResult r;
        r.version = d.version;
        r.message = QStringLiteral("Update Could Not Be Saved");
        log(QStringLiteral("%1: %2").arg(r.message, e.message()));
        finishRun(r);
        return;
    }
    log(QStringLiteral("downloading %1 into %2").arg(d.url.toString(), folder));
    m_download = new PackageDownload(m_network, d, folder, m_timeoutMs, this);
    connect(m_download, &PackageDownload::progress, this, &TWebUpdate::downloadProgress);
    connect(m_download, &PackageDownload::finished, this,
            [this, d](const QString& failure, const QString& detail) {
                downloadFinished(d, failure, detail);
            });
    m_download->start();
}

void TWebUpdate::downloadFinished(const UpdateDescription& d, const QString& failure,
                                  const QString& detail)
{
    log(failure.isEmpty() ? detail : QStringLiteral("%1: %2").arg(failure, detail));
    UpdateResult r;
    r.version = d.version;
    if (!failure.isEmpty()) {
        r.message = failure;
    } else {
        r.packageFile = m_download->fileName();
        if (platform::startUpdateInstaller(r.packageFile)) {
            r.outcome = UpdateResult::Outcome::InstallerStarted;
            r.message = QStringLiteral("Update Installer Started");
        } else {
            r.outcome = UpdateResult::Outcome::PackageSaved;
            r.message = QStringLiteral("Update %1 Saved").arg(d.version);
        }
    }
    // Deleted later because this runs from the download's own finished signal.
    m_download->deleteLater();
    finishRun(r);
}

void TWebUpdate::finishRun(UpdateResult result)
{
    // Cleared before the emit, so a slot receiving OnThreadUpdateDone may start the next run at
    // once.
    m_updating = false;
    log(QStringLiteral("update done: %1").arg(result.message));
    emit OnThreadUpdateDone(result);
}
