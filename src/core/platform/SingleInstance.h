#pragma once

#include <memory>

// The mark of a running Gustrel for this user: a named mutex "Gustrel" on Windows, a
// lock file named Gustrel in the user's runtime folder elsewhere. Held from
// tryAcquire() until release() or destruction.
class SingleInstance
{
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this object now holds the mark; false when another instance holds it
    // or the mark cannot be made at all.
    bool tryAcquire();
    void release();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
