#pragma once

#include "app/DataLink.h"

#include <QList>
#include <QMap>
#include <QWidget>
#include <functional>

class QToolButton;

// A data-aware navigator: buttons that move the current row of a dataset (First, Prior,
// Next, Last), each enabled only where it can move, and where asked for buttons that add,
// delete and store rows (Insert, Delete, Post). Delete asks "Delete record?" first. The
// dataset is given directly or through a data source; its cursor stays shared with every
// other control that shows it. A press runs the button's action, then emits clicked(); an
// error of the action ends the press there and goes to the application-wide handler.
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

    // First, Prior, Next and Last.
    explicit DBNavigator(QWidget* parent = nullptr);
    // These buttons, in this order.
    explicit DBNavigator(const QList<Button>& buttons, QWidget* parent = nullptr);

    // The dataset moved (not owned); null leaves every built-in button disabled.
    void setDataSet(TDataSet* dataSet) { m_link.setDataSet(dataSet); }
    TDataSet* dataSet() const { return m_link.dataSet(); }
    // Follows the dataset of source (not owned) from now on, whenever it changes.
    void setDataSource(TDataSource* source) { m_link.setDataSource(source); }
    // The button's widget (objectName the button's name, "First" ...); null if not shown.
    QToolButton* button(Button b) const { return m_buttons.value(b); }
    // Replaces the built-in action of b; the button is then always enabled.
    void setAction(Button b, std::function<void()> action);

    // Runs b's action as the button would and then tells clicked(). A built-in action does
    // nothing on a closed dataset. Raises what the action raises.
    void click(Button b);

signals:
    // A button's action ran.
    void clicked(DBNavigator::Button button);

private:
    void builtInAction(Button b);
    void updateButtons();

    DataLink m_link;
    QMap<Button, QToolButton*> m_buttons;
    QMap<Button, std::function<void()>> m_actions;
    bool m_updating = false;
};
