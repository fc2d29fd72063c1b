#pragma once

#include <QString>

namespace platform {

// Hands a verified update package to the system's installer, which runs on its own.
// True when an installer was started; false where the user installs the package
// (the caller then says where it lies) or when it could not be started.
bool startUpdateInstaller(const QString& packageFile);

} // namespace platform
