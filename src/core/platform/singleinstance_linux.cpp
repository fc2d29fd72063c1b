#include "platform/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

struct SingleInstance::Impl
{
    std::unique_ptr<QLockFile> lock;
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
    if (d->lock && d->lock->isLocked())
        return true;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    d->lock = std::make_unique<QLockFile>(folder + QStringLiteral("/Gustrel"));
    // Age alone never makes the lock stale: only a lock whose process is gone (a crash)
    // is taken over, which QLockFile checks by the process id it recorded.
    d->lock->setStaleLockTime(0);
    return d->lock->tryLock(0);
}

void SingleInstance::release()
{
    if (d->lock)
        d->lock->unlock();
    d->lock.reset();
}
