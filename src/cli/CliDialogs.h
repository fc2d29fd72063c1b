#pragma once

#include "platform/Dialogs.h"

class ProgressLine;

// The program's message boxes without anyone to answer them: each box is one line on
// standard error ("Kind [caption]: text"). A box with a single button is simply told; a
// question is answered with its default button (Cancel or No in every question the
// program asks) or, when answerYes is set, with OK or Yes. A question's line ends with
// " -> " and the answer taken.
class CliDialogs final : public Dialogs
{
public:
    explicit CliDialogs(ProgressLine& progress)
        : m_progress(progress)
    {}

    void setAnswerYes(bool yes) { m_answerYes = yes; }

    Button show(Kind kind, const QString& text, const QString& caption, Buttons buttons,
                Button defaultButton) override;

private:
    ProgressLine& m_progress;
    bool m_answerYes = false;
};
