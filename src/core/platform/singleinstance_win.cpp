/*
 * Marks a running instance on Windows with a named mutex that this process creates and owns; a
 * second tryAcquire while it is held returns true at once. The destructor releases the mutex.
 */
#include "platform/SingleInstance.h"

#include <windows.h>

struct SingleInstance::Impl
{
    HANDLE mutex = nullptr;
};

SingleInstance::SingleInstance()
    : d(std::make_unique<Impl>())
{}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::tryAcquire()
{
    if (d->mutex)
        return true;
    // Clearing the error first means the check below sees only what CreateMutexW reported.
    SetLastError(ERROR_SUCCESS);
    HANDLE h = CreateMutexW(nullptr, TRUE, L"Gustrel");
    // Any error, ERROR_ALREADY_EXISTS above all, means another instance runs.
    if (!h || GetLastError() != ERROR_SUCCESS) {
        if (h)
            CloseHandle(h);
        return false;
    }
    d->mutex = h;
    return true;
}

void SingleInstance::release()
{
    if (d->mutex) {
        // The mutex was created owned, so it is released before its handle is closed.
        ReleaseMutex(d->mutex);
        CloseHandle(d->mutex);
    }
    d->mutex = nullptr;
}
