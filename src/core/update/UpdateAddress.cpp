#include "update/UpdateAddress.h"

#include "Errors.h"
#include "settings/CrnConstTypes.h"
#include "settings/tInfo.h"

#include <QHostAddress>

namespace {

// Read straight from the backend: the override is not one of the program's settings,
// so a missing value must not be created with a default.
QString storedOverride()
{
    if (Info.RegPath.isEmpty())
        return {};
    SettingsBackend& b = Info.backend();
    QString value;
    if (b.openKey(Info.RegPath)) {
        const QString name = QString::fromLatin1(UpdateAddress::SettingName);
        try {
            if (b.valueExists(name))
                value = b.readString(name).trimmed();
        } catch (const ERegistryException&) {
            // A value of the wrong kind is no address; the built-in one applies.
        }
    }
    b.closeKey();
    return value;
}

} // namespace

namespace UpdateAddress {

QUrl descriptionUrl()
{
    const QString stored = storedOverride();
    return QUrl(stored.isEmpty() ? CrnConst::updateDescriptionAddress() : stored);
}

bool isAllowed(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

} // namespace UpdateAddress
