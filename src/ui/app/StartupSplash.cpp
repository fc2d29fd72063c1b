#include "app/StartupSplash.h"

void runStartupSplash()
{
    // To be filled in by the update work: the splash screen and its check.
}
