#pragma once

#include <QString>

// The user's documents folder, without a trailing separator. Raises EOSError
// "Could not find MyDocuments folder location." when it cannot be determined.
// The environment variable GUSTREL_DOCUMENTS, when set, names it instead (tests and
// scripted runs use it to keep away from the real profile).
QString GetMyDocuments();
