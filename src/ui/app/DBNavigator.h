#pragma once

#include "database/TDataSet.h"

#include <QPointer>
#include <QWidget>

class QToolButton;

// A data-aware navigator: buttons that move the current row of a dataset (First, Prior,
// Next, Last), each enabled only where it can move. Every dataset shown through it keeps
// its cursor shared with the other controls that show it.
class DBNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Button
    {
        First,
        Prior,
        Next,
        Last
    };

    explicit DBNavigator(QWidget* parent = nullptr);

    // The dataset moved (not owned); null leaves every button disabled.
    void setDataSet(TDataSet* dataSet);
    TDataSet* dataSet() const { return m_dataSet; }
    QToolButton* button(Button b) const { return m_buttons[b]; }

    // Moves the dataset as the button would and then tells clicked().
    void click(Button b);

signals:
    // A button moved the dataset.
    void clicked(DBNavigator::Button button);

private:
    void updateButtons();

    QPointer<TDataSet> m_dataSet;
    QToolButton* m_buttons[4];
};
