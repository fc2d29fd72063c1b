/*
 * Turns the exception being handled into a class name and message, and routes exceptions that
 * escape an operation to the error log. runReportingErrors catches anything a step throws,
 * describes it and passes it to ApplicationEventsException. That function logs the error when the
 * setting is on and swallows anything that fails on the way.
 */
#include "errorlog/ExceptionReport.h"

#include "Errors.h"
#include "errorlog/ErrorLog.h"
#include "settings/tInfo.h"

#include <QtGlobal>
#include <exception>
#include <new>

ErrorDescription describeCurrentException()
{
    try {
        // Rethrowing the active exception lets it be sorted by type. bad_alloc is caught before
        // std::exception because it derives from it.
        throw;
    } catch (const GustrelError& e) {
        return {e.className(), e.message()};
    } catch (const std::bad_alloc& e) {
        return {QStringLiteral("EOutOfMemory"), QString::fromLocal8Bit(e.what())};
    } catch (const std::exception& e) {
        return {QStringLiteral("Exception"), QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {QStringLiteral("Exception"), QStringLiteral("Unknown error")};
    }
}

void ApplicationEventsException(const ErrorDescription& error)
{
    // Reading the setting or writing the log can fail as well; such a failure must
    // neither reach the user as a dialog nor come back here.
    static bool busy = false;
    // A call that arrives while an entry is still being logged returns at once instead of
    // recursing.
    if (busy)
        return;
    busy = true;
    try {
        if (Info.ReturnVariable(ivLOGFILE).toBool())
            LogError(error.className, error.message);
    } catch (...) {
        const ErrorDescription failure = describeCurrentException();
        qWarning("Gustrel: could not log the error \"%s: %s\": %s: %s", qPrintable(error.className),
                 qPrintable(error.message), qPrintable(failure.className),
                 qPrintable(failure.message));
    }
    // Reached on both paths because catch (...) absorbs every failure, so the guard is always
    // released.
    busy = false;
}

bool runReportingErrors(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (...) {
        ApplicationEventsException(describeCurrentException());
        return false;
    }
}
