/*
 * Delivers every event through QApplication::notify inside a catch-all.
 */
#include "app/GustrelApplication.h"

#include "errorlog/ExceptionReport.h"

GustrelApplication::GustrelApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{}

bool GustrelApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ApplicationEventsException(describeCurrentException());
    }
    // Returning false tells Qt the event was not handled.
    return false;
}
