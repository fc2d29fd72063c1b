#pragma once

#include <QString>
#include <QUrl>

// Where the update description file is, and which addresses the update may use.
namespace UpdateAddress {

// Name of the settings value that overrides the built-in address.
inline constexpr const char* SettingName = "Update Address";

// The settings value "Update Address" when it is set, else the address built in.
QUrl descriptionUrl();
// True for https addresses, and for plain http only to this machine (a local test
// server); everything else would let the network tamper with what is installed.
bool isAllowed(const QUrl& url);

} // namespace UpdateAddress
