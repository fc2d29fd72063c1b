#pragma once

#include <QWidget>

class DBGrid;
class DBNavigator;
class QFrame;
class QLabel;

// The controls of the "Database Viewer" page: the list of downloads, its navigator and
// the panel with the number of logged events. What they do is the main window's.
class DBViewerPage : public QWidget
{
    Q_OBJECT

public:
    explicit DBViewerPage(QWidget* parent = nullptr);

    DBGrid* EventDBGrid = nullptr;
    DBNavigator* MainDBNav = nullptr;
    QFrame* DBInfoPanel = nullptr;
    QLabel* LoggedEntriesLabel = nullptr;
    QLabel* NumEvents = nullptr;
};
