/*
 * Installs a callback that records each form and answers it from the step queue, or rejects it;
 * the destructor reinstates the previous callback.
 */
#include "ScriptedForms.h"

ScriptedForms::ScriptedForms()
{
    m_previous = ModalForms::install([this](QDialog& form) {
        ++m_shown;
        m_names << form.objectName();
        if (m_steps.isEmpty())
            return int(QDialog::Rejected);
        return m_steps.dequeue()(form);
    });
}

ScriptedForms::~ScriptedForms()
{
    ModalForms::install(std::move(m_previous));
}
