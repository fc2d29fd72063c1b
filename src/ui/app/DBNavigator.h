#pragma once

#include "database/TDataSet.h"
#include "database/TDataSource.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>

class QToolButton;

// A data-aware navigator: a row of buttons that move the current row of a data source's
// dataset (First, Prior, Next, Last) and, where asked for, add, delete and store rows
// (Insert, Delete, Post). Delete asks "Delete record?" first. Every press runs the
// button's action, then emits clicked(); an error of the action ends the press there and
// goes to the application-wide handler.
class DBNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Button
    {
        First,
        Prior,
        Next,
        Last,
        Insert,
        Delete,
        Post
    };
    Q_ENUM(Button)

    // A navigator with these buttons, in this order.
    explicit DBNavigator(const QList<Button>& buttons, QWidget* parent = nullptr);

    // The source whose dataset the buttons work on (not owned).
    void setDataSource(TDataSource* source);
    TDataSource* dataSource() const { return m_source; }
    // The button's widget (objectName the button's name, "First" ...); null if not shown.
    QToolButton* button(Button b) const { return m_buttons.value(b); }
    // Replaces the built-in action of b.
    void setAction(Button b, std::function<void()> action);
    // Presses b: its action, then clicked(b). Raises what the action raises.
    void press(Button b);

signals:
    void clicked(DBNavigator::Button button);

private:
    void builtInAction(Button b);
    TDataSet* dataSet() const;
    void updateButtons();
    void watch(TDataSet* dataSet);

    QPointer<TDataSource> m_source;
    QPointer<TDataSet> m_watched;
    QMap<Button, QToolButton*> m_buttons;
    QMap<Button, std::function<void()>> m_actions;
};
