/*
 * Uses isatty on standard error's descriptor, which returns 1 for a terminal.
 */
#include "platform/Terminal.h"

#include <cstdio>
#include <unistd.h>

bool platform::stderrIsTerminal()
{
    return isatty(fileno(stderr)) == 1;
}
