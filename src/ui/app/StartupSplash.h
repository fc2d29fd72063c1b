#pragma once

// Creates the splash screen and shows it modally; returns when it has closed (the
// daily update check runs while it is up).
void runStartupSplash();
