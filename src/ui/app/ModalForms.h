#pragma once

#include <functional>

class QDialog;

// The one way the program shows its own modal forms and the file dialog. The program
// runs each in its own event loop; tests install an answer that works the form's controls
// in place, as the user would, and returns the result the form closed with.
namespace ModalForms {

using Answer = std::function<int(QDialog& form)>;

// Shows form modally; the result it closed with (QDialog::Accepted or Rejected).
int exec(QDialog& form);
// Installs answer (an empty one restores the event loop) and returns the previous one.
Answer install(Answer answer);

} // namespace ModalForms
