#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

// Records every box the program shows and answers from a queue of scripted
// answers (the box's default button when the queue is empty). Installs itself
// for its lifetime.
class ScriptedDialogs final : public Dialogs
{
public:
    struct Shown
    {
        Kind kind;
        QString text;
        QString caption;
        Buttons buttons;
        Button defaultButton;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    Button show(Kind kind, const QString& text, const QString& caption, Buttons buttons,
                Button defaultButton) override;

    // The next boxes are answered with these buttons, in order.
    void answer(Button b) { m_answers.enqueue(b); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }

private:
    QList<Shown> m_shown;
    QQueue<Button> m_answers;
    Dialogs* m_previous;
};
