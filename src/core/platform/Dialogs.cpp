/*
 * Keeps the Dialogs in use, at first a silent one that answers each box with its default button;
 * message() captions every box with the application name.
 */
#include "platform/Dialogs.h"

#include <QCoreApplication>

namespace {

class SilentDialogs final : public Dialogs
{
public:
    Button show(Kind, const QString&, const QString&, Buttons, Button defaultButton) override
    {
        return defaultButton;
    }
};

SilentDialogs g_silent;
Dialogs* g_current = &g_silent;

} // namespace

Dialogs::Button Dialogs::message(Kind kind, const QString& text, Buttons buttons, Button def)
{
    const QString caption = QCoreApplication::applicationName();
    return show(kind, text, caption, buttons, def);
}

Dialogs& Dialogs::instance()
{
    return *g_current;
}

Dialogs* Dialogs::install(Dialogs* d)
{
    // The silent object is returned as nullptr, so passing the result back to install restores it.
    Dialogs* previous = g_current == &g_silent ? nullptr : g_current;
    g_current = d ? d : &g_silent;
    return previous;
}
