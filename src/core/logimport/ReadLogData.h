#pragma once

#include "logimport/LogReadState.h"

#include <QByteArray>

class ImportStore;

// Parses the whole log file content Ms1 and hands every record whose terminator is in
// place to store, under its current download. Corrupt records are reported through
// Dialogs (unless "Suppress Warnings" is on) and skipped; a closing box gives the number
// of records parsed. A null or unconnected store makes each good record a warning.
// Returns true when every record was whole and reached the database. Errors of the store
// are not caught.
bool ReadLogData(const QByteArray& Ms1, ImportStore* store, LogReadState& state);
