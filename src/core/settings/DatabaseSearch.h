#pragma once

#include <QString>

// Looks for the database file named by the settings at start-up, in this order: the
// stored folder, the documents data folder, the executable's folder (appPath, with its
// trailing separator). A file found in one of the last two places is offered for
// storing as the new "DataBase Path" (confirmation, OK/Cancel, Cancel by default).
// A server address in "DataBase Name" counts as found at once. Returns false after the
// error box naming the third candidate when the file is nowhere.
bool SearchDatabaseFile(const QString& appPath);
