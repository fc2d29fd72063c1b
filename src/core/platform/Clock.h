#pragma once

#include <QDateTime>
#include <functional>

// "Now" for the whole program. Tests set a fixed or stepping time.
namespace Clock {

// The current local date and time (from the installed source, else the system clock).
QDateTime now();
QDate today();

// Replaces the time source; an empty function restores the system clock.
void setSource(std::function<QDateTime()> source);

} // namespace Clock
