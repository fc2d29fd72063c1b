#include "ProgressLine.h"

#include <cstdio>

namespace {

// Overwrites the line from its start with text, blanking what a longer line left; no
// terminal escape codes, which not every console understands.
void overwrite(const QString& text, qsizetype previousLength)
{
    const QString padding(qMax<qsizetype>(0, previousLength - text.size()), QLatin1Char(' '));
    std::fprintf(stderr, "\r%s%s", (text + padding).toLocal8Bit().constData(),
                 padding.isEmpty() ? "" : "\r");
    if (!padding.isEmpty())
        std::fputs(text.toLocal8Bit().constData(), stderr);
}

} // namespace

void ProgressLine::show(const QString& text)
{
    if (m_mode == Mode::Off || (text == m_last && (m_onScreen || m_mode == Mode::Lines)))
        return;
    if (m_mode == Mode::Terminal) {
        overwrite(text, m_onScreen ? m_last.size() : 0);
        m_onScreen = true;
    } else {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    m_last = text;
    std::fflush(stderr);
}

void ProgressLine::interrupt()
{
    if (!m_onScreen)
        return;
    overwrite(QString(), m_last.size());
    std::fflush(stderr);
    m_onScreen = false;
}
