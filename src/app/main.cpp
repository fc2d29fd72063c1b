#include "app/Startup.h"
#include "platform/Display.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    // Checked before Qt starts, so that a missing display gives a plain explanation
    // instead of a platform plugin abort.
    if (!platform::hasDisplay()) {
        std::fputs(platform::noDisplayMessage().toLocal8Bit().constData(), stderr);
        return 2;
    }
    return runGustrel(argc, argv);
}
