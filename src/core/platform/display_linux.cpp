/*
 * Treats any of the three variables as a sign of a display, so QT_QPA_PLATFORM (for example
 * "offscreen") lets a run proceed without an X or Wayland session; otherwise the message points to
 * the command-line tool.
 */
#include "platform/Display.h"

#include <QtGlobal>

bool platform::hasDisplay()
{
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

QString platform::noDisplayMessage()
{
    return QStringLiteral(
        "Gustrel needs a graphical display, and none was found (DISPLAY and WAYLAND_DISPLAY are "
        "not set).\n"
        "Start it from a desktop session, or over ssh -X. Without a display, use the "
        "command-line tool: gustrel-cli --help\n");
}
