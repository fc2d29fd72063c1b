/*
 * Implements Dialogs with QMessageBox. The Dialogs kind picks the icon, each requested button
 * becomes a standard QMessageBox button, and the button the box closes with maps back to a
 * Dialogs::Button. CR-based line breaks in the text become LF first, and the box is modal over
 * whichever window is active.
 */
#include "app/MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton toQt(Dialogs::Button b)
{
    switch (b) {
    case Dialogs::Ok:
        return QMessageBox::Ok;
    case Dialogs::Cancel:
        return QMessageBox::Cancel;
    case Dialogs::Yes:
        return QMessageBox::Yes;
    case Dialogs::No:
        return QMessageBox::No;
    case Dialogs::NoButton:
        break;
    }
    // NoButton and any unknown value give QMessageBox::NoButton.
    return QMessageBox::NoButton;
}

QMessageBox::Icon iconFor(Dialogs::Kind kind)
{
    switch (kind) {
    case Dialogs::Kind::Error:
        return QMessageBox::Critical;
    case Dialogs::Kind::Warning:
        return QMessageBox::Warning;
    case Dialogs::Kind::Information:
        return QMessageBox::Information;
    case Dialogs::Kind::Confirmation:
        return QMessageBox::Question;
    case Dialogs::Kind::Plain:
        break;
    }
    // Plain shows no icon.
    return QMessageBox::NoIcon;
}

} // namespace

QString MessageBoxDialogs::displayText(const QString& text)
{
    // Message texts break lines the way the unit's old dialogs did: CR, LF CR or CR LF.
    // Each of these is one line break on screen.
    QString t = text;
    // CR LF has to go first: converting lone CRs first would turn "a\r\nb" into two breaks instead
    // of one.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // LF CR pairs collapse before lone CRs are converted, so "a\n\rb" becomes "a\nb".
    t.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

Dialogs::Button MessageBoxDialogs::show(Kind kind, const QString& text, const QString& caption,
                                        Buttons buttons, Button defaultButton)
{
    QMessageBox box(iconFor(kind), caption, displayText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Only flagged buttons are added, and always in this fixed order.
    for (Button b : {Ok, Yes, No, Cancel}) {
        if (buttons & b)
            box.addButton(toQt(b));
    }
    // Without a chosen default, QMessageBox picks one itself.
    if (defaultButton != NoButton)
        box.setDefaultButton(toQt(defaultButton));
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Ok;
    case QMessageBox::Cancel:
        return Cancel;
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    // The fallback prefers Cancel, then No, then the default; a box offering only Ok with NoButton
    // as default returns NoButton.
    default:
        // Closed with Escape or the window's close box.
        return (buttons & Cancel) ? Cancel : (buttons & No) ? No : defaultButton;
    }
}
