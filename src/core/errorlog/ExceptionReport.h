#pragma once

#include <QString>
#include <functional>

// What the error log says of an error: its class name and its message.
struct ErrorDescription
{
    QString className;
    QString message;
};

// The class name and message of the exception being handled; call it only inside a
// catch block.
ErrorDescription describeCurrentException();

// The application-wide handler for errors that escaped an operation: writes the error
// to the error log when the setting "Log Errors" is on (read at every call) and
// otherwise drops it. Shows nothing and raises nothing; a failure of the log itself is
// only reported on standard error.
void ApplicationEventsException(const ErrorDescription& error);

// Runs step; an exception escaping it goes to ApplicationEventsException.
// Returns true when step finished without one.
bool runReportingErrors(const std::function<void()>& step);
