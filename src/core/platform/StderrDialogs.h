#pragma once

#include "platform/Dialogs.h"

// Message boxes written as one line each to standard error and answered with their
// default button: for runs without anyone to answer (scripted runs, process tests).
class StderrDialogs final : public Dialogs
{
public:
    Button show(Kind kind, const QString& text, const QString& caption, Buttons buttons,
                Button defaultButton) override;

    // One line as written: "<Kind> [<caption>]: <text>", every line break (CR LF, LF CR,
    // CR or LF alone) shown as " | ".
    static QString line(Kind kind, const QString& text, const QString& caption);
};
