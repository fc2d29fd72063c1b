#include "platform/UpdateInstaller.h"

// Packages here are installed with the system's package tools, which need the
// administrator: the user is told where the verified package lies instead.
bool platform::startUpdateInstaller(const QString&)
{
    return false;
}
