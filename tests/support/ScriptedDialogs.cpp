/*
 * Replaces the installed message boxes for its lifetime, keeping the replaced one so the
 * destructor can reinstate it.
 */
#include "ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
    : m_previous(Dialogs::install(this))
{}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::install(m_previous);
}

Dialogs::Button ScriptedDialogs::show(Kind kind, const QString& text, const QString& caption,
                                      Buttons buttons, Button defaultButton)
{
    m_shown.append({kind, text, caption, buttons, defaultButton});
    // Once the scripted answers run out, the box's own default button is returned.
    return m_answers.isEmpty() ? defaultButton : m_answers.dequeue();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList t;
    for (const Shown& s : m_shown)
        t << s.text;
    return t;
}
