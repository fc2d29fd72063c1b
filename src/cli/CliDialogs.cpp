/*
 * Answers the program's message boxes on standard error: show writes each box as one line and, for
 * a question, picks the answer and adds it to the line.
 */
#include "CliDialogs.h"

#include "ProgressLine.h"
#include "platform/StderrDialogs.h"

#include <cstdio>

namespace {

// A box is a question when it offers Cancel or No; a box with only OK or only Yes is just told.
bool isQuestion(Dialogs::Buttons buttons)
{
    return (buttons & (Dialogs::Cancel | Dialogs::No)) != 0;
}

const char* buttonName(Dialogs::Button button)
{
    switch (button) {
    case Dialogs::Ok:
        return "OK";
    case Dialogs::Cancel:
        return "Cancel";
    case Dialogs::Yes:
        return "Yes";
    case Dialogs::No:
        return "No";
    case Dialogs::NoButton:
        break;
    }
    return "none";
}

} // namespace

Dialogs::Button CliDialogs::show(Kind kind, const QString& text, const QString& caption,
                                 Buttons buttons, Button defaultButton)
{
    Button answer = defaultButton;
    QString line = StderrDialogs::line(kind, text, caption);
    if (isQuestion(buttons)) {
        // With --yes, Yes is taken over OK when both are offered; a question offering neither
        // keeps its default button.
        if (m_answerYes && (buttons & (Yes | Ok)))
            answer = (buttons & Yes) ? Yes : Ok;
        line += QStringLiteral(" -> ") + QLatin1String(buttonName(answer));
    }
    m_progress.interrupt();
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    return answer;
}
