#pragma once

#include <QString>

// Progress of a long operation on standard error. On a terminal one line is rewritten in
// place (carriage return and blanks only); when progress is asked for elsewhere (a log file), each
// step is a line of its own. Off unless enabled.
class ProgressLine
{
public:
    enum class Mode
    {
        Off,
        Terminal,
        Lines,
    };

    void setMode(Mode mode) { m_mode = mode; }
    Mode mode() const { return m_mode; }

    // Shows text as the current progress (a repeated text is not written again).
    void show(const QString& text);
    // Takes the progress line off the terminal, so that a message can be written; the next
    // show() puts it back.
    void interrupt();
    // Ends the operation's progress.
    void finish() { interrupt(); }

private:
    Mode m_mode = Mode::Off;
    bool m_onScreen = false;
    QString m_last;
};
