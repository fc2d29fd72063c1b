/*
 * Shows modal forms through one process-wide hook. While the Answer is empty, exec() runs the
 * form's own event loop; otherwise it hands the form to the installed callback.
 */
#include "app/ModalForms.h"

#include <QDialog>

namespace {

ModalForms::Answer& installed()
{
    // A function-local static, built on first use.
    static ModalForms::Answer answer;
    return answer;
}

} // namespace

int ModalForms::exec(QDialog& form)
{
    if (const Answer& answer = installed())
        return answer(form);
    return form.exec();
}

ModalForms::Answer ModalForms::install(Answer answer)
{
    // std::exchange returns the old hook, so a caller can install it again later.
    return std::exchange(installed(), std::move(answer));
}
