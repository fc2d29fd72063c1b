/*
 * Uses the CRT's _isatty, which returns nonzero for a terminal.
 */
#include "platform/Terminal.h"

#include <cstdio>
#include <io.h>

bool platform::stderrIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}
