#pragma once

#include <QByteArray>
#include <cstring>

#if __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#include <sys/mman.h>
#include <unistd.h>
#define GUSTREL_GUARD_PAGES 1
#endif

// A copy of some bytes placed right against a page that may not be read, after the
// data (or before it): a read outside the data ends the test with a crash instead of
// passing unseen. Where the system has no such pages it is a plain copy.
class GuardedBuffer
{
public:
    enum class Guard
    {
        After,
        Before
    };

    GuardedBuffer(const QByteArray& data, Guard guard)
    {
#ifdef GUSTREL_GUARD_PAGES
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t dataPages = (size_t(data.size()) + page - 1) / page;
        m_length = (dataPages + 1) * page;
        void* map =
            mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            qFatal("mmap failed");
        m_map = static_cast<char*>(map);
        char* start;
        if (guard == Guard::After) {
            mprotect(m_map + dataPages * page, page, PROT_NONE);
            start = m_map + dataPages * page - data.size();
        } else {
            mprotect(m_map, page, PROT_NONE);
            start = m_map + page;
        }
        if (!data.isEmpty())
            std::memcpy(start, data.constData(), size_t(data.size()));
        m_bytes = QByteArray::fromRawData(start, data.size());
#else
        Q_UNUSED(guard);
        m_bytes = QByteArray(data.constData(), data.size());
#endif
    }
    ~GuardedBuffer()
    {
#ifdef GUSTREL_GUARD_PAGES
        munmap(m_map, m_length);
#endif
    }
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    // The bytes, in place (not copied).
    const QByteArray& bytes() const
    {
        return m_bytes;
    }

private:
    QByteArray m_bytes;
#ifdef GUSTREL_GUARD_PAGES
    char* m_map = nullptr;
    size_t m_length = 0;
#endif
};
