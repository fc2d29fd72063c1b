/*
 * On Windows a display is always assumed, so the message stays empty.
 */
#include "platform/Display.h"

bool platform::hasDisplay()
{
    return true;
}

QString platform::noDisplayMessage()
{
    return {};
}
