#pragma once

#include <QApplication>

// The desktop program's application object. An exception escaping any event handler
// (click, menu command, page change, timer, show) ends that handler and goes to the
// application-wide handler, which logs it when asked to and shows nothing.
class GustrelApplication : public QApplication
{
    Q_OBJECT

public:
    GustrelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
