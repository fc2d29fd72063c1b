#pragma once

class TMainFrm;

// Creates the splash screen over the main window's update component and shows it
// modally; returns when it has closed (the daily update check runs while it is up).
// The splash stays with the main window until the end of the run.
void runStartupSplash(TMainFrm& mainForm);
