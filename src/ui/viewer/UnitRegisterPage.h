#pragma once

#include <QWidget>

class DBEdit;
class DBGrid;
class DBNavigator;
class QLabel;

// The controls of the "Unit Register" page: the navigator, the description of the
// current unit and the list of units. What they do is the main window's.
class UnitRegisterPage : public QWidget
{
    Q_OBJECT

public:
    explicit UnitRegisterPage(QWidget* parent = nullptr);

    DBNavigator* UnitRegisterNavigator = nullptr;
    QLabel* DescriptionLabel = nullptr;
    DBEdit* DBAdvEdit1 = nullptr;
    DBGrid* UnitRegisterSG = nullptr;
};
