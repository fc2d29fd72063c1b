/*
 * Builds the text of the box shown after an update run, from the outcome, the announced version
 * and the saved package path.
 */
#include "update/UpdateResult.h"

#include <QDir>

QString UpdateResult::userNotice() const
{
    switch (outcome) {
    case Outcome::PackageSaved:
        return QStringLiteral("Version %1 of Gustrel has been downloaded and verified.\n"
                              "Install it from the package saved as:\n%2")
            .arg(version, QDir::toNativeSeparators(packageFile));
    case Outcome::InstallerStarted:
        return QStringLiteral("Version %1 of Gustrel has been downloaded and verified, and its "
                              "installer has been started.")
            .arg(version);
    case Outcome::Failed:
    // These outcomes get no box; only their one-line message is shown.
    case Outcome::NoNewVersion:
        break;
    }
    return {};
}
