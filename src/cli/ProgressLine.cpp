#include "ProgressLine.h"

#include <cstdio>

namespace {
// Carriage return, then "erase to the end of the line".
constexpr const char* ClearLine = "\r\x1b[K";
} // namespace

void ProgressLine::show(const QString& text)
{
    if (m_mode == Mode::Off || (text == m_last && (m_onScreen || m_mode == Mode::Lines)))
        return;
    m_last = text;
    const QByteArray bytes = text.toLocal8Bit();
    if (m_mode == Mode::Terminal) {
        std::fprintf(stderr, "%s%s", ClearLine, bytes.constData());
        m_onScreen = true;
    } else {
        std::fprintf(stderr, "%s\n", bytes.constData());
    }
    std::fflush(stderr);
}

void ProgressLine::interrupt()
{
    if (!m_onScreen)
        return;
    std::fputs(ClearLine, stderr);
    std::fflush(stderr);
    m_onScreen = false;
}
