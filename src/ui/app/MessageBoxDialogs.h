#pragma once

#include "platform/Dialogs.h"

// Dialogs shown as QMessageBox, the desktop program's implementation.
class MessageBoxDialogs final : public Dialogs
{
public:
    Button show(Kind kind, const QString& text, const QString& caption, Buttons buttons,
                Button defaultButton) override;

    // The text as shown: every CR, LF CR or CR LF becomes one line break.
    static QString displayText(const QString& text);
};
