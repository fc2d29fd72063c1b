#pragma once

#include <QString>

// Program versions as dotted numbers ("1.0.0.15"), compared part by part.
namespace UpdateVersion {

// True when v is one or more dot-separated decimal numbers.
bool isValid(const QString& v);
// Negative, zero or positive as a is older than, equal to or newer than b; missing
// trailing parts count as 0, so "1.0" equals "1.0.0.0". Both must be valid.
int compare(const QString& a, const QString& b);
// The version of this build.
QString current();

} // namespace UpdateVersion
