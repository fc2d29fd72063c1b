#pragma once

#include <QString>

namespace platform {

// True when a window can be shown: a display server is reachable or Qt was told
// which platform to use (QT_QPA_PLATFORM).
bool hasDisplay();
// What to tell someone who started the desktop program without a display.
QString noDisplayMessage();

} // namespace platform
