#pragma once

#include <QString>

// The one way the program asks the user something or tells them something in a
// modal box. The desktop program installs a QMessageBox implementation; tests
// install a scripted one; the command-line tool one that writes to stderr.
class Dialogs
{
public:
    enum class Kind
    {
        Error,
        Warning,
        Information,
        Confirmation,
        Plain
    };
    enum Button
    {
        NoButton = 0,
        Ok = 0x1,
        Cancel = 0x2,
        Yes = 0x4,
        No = 0x8,
    };
    using Buttons = int;

    virtual ~Dialogs() = default;

    // Shows the box and returns the button pressed.
    virtual Button show(Kind kind, const QString& text, const QString& caption, Buttons buttons,
                        Button defaultButton) = 0;

    // Convenience forms used throughout the program.
    Button message(Kind kind, const QString& text, Buttons buttons = Ok, Button def = Ok);
    Button plain(const QString& text) { return message(Kind::Plain, text); }
    Button error(const QString& text) { return message(Kind::Error, text); }
    Button warning(const QString& text) { return message(Kind::Warning, text); }
    Button information(const QString& text) { return message(Kind::Information, text); }
    // OK/Cancel with Cancel as default unless said otherwise.
    Button confirm(const QString& text, Buttons buttons = Ok | Cancel, Button def = Cancel)
    {
        return message(Kind::Confirmation, text, buttons, def);
    }

    // The implementation in use; never null (a silent one that answers the default
    // button until the program installs its own).
    static Dialogs& instance();
    // Installs d (not owned) and returns the previous one; nullptr restores the silent one.
    static Dialogs* install(Dialogs* d);
};
