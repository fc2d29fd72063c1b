#pragma once

#include "app/ModalForms.h"

#include <QDialog>
#include <QQueue>

// Answers the program's modal forms (ModalForms) from a queue of steps, each working the
// form's controls as the user would and returning the result the form closed with. A form
// with no step left is cancelled. Installs itself for its lifetime.
class ScriptedForms final
{
public:
    using Step = std::function<int(QDialog& form)>;

    ScriptedForms();
    ~ScriptedForms();
    ScriptedForms(const ScriptedForms&) = delete;
    ScriptedForms& operator=(const ScriptedForms&) = delete;

    // The next form shown is answered by step.
    void then(Step step) { m_steps.enqueue(std::move(step)); }
    // How many forms were shown.
    int shown() const { return m_shown; }
    // The object names of the forms shown, in order.
    const QStringList& names() const { return m_names; }

private:
    QQueue<Step> m_steps;
    int m_shown = 0;
    QStringList m_names;
    ModalForms::Answer m_previous;
};
