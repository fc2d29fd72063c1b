#pragma once

// The desktop program from start to end: single-instance guard, settings key,
// application, main window and the other forms in their order, splash screen, message
// loop. Returns the program's exit code.
int runGustrel(int& argc, char** argv);
