/*
 * Stores Linux settings in INI files under the user's generic config folder, typically ~/.config.
 */
#include "settings/IniSettingsBackend.h"

#include <QStandardPaths>

std::unique_ptr<SettingsBackend> createPlatformSettingsBackend()
{
    return std::make_unique<IniSettingsBackend>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
