#pragma once

#include <QString>

// How a complete update run ended; handed to the completion handler.
struct UpdateResult
{
    enum class Outcome
    {
        NoNewVersion,     // the server announces nothing newer than this build
        InstallerStarted, // the verified installer runs (Windows)
        PackageSaved,     // the verified package lies in packageFile for the user to install
        Failed,           // nothing was installed or kept; message says why
    };

    Outcome outcome = Outcome::Failed;
    QString version;     // the version the server announced, when it was read
    QString packageFile; // the verified file, for InstallerStarted and PackageSaved
    QString message;     // one line for the splash or the status bar

    bool failed() const { return outcome == Outcome::Failed; }
    // What the user must be told in a box once the run is over; empty when nothing.
    QString userNotice() const;
};
