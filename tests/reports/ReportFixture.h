#pragma once

#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <memory>

class TdmDataBase;

// The data module opened on a fresh database of one engine holding a small fleet:
//   units 1001 "Tower crane north" and 1002 "Mobile crane 7" are registered, 9999 is not;
//   download 1 (1001): 04 Mar 23:59:59, 05 Mar 00:00:00, 05 Mar 23:59:00, 06 Mar 00:00:00
//   download 2 (1002): 05 Mar 12:00:00
//   download 3 (1001): 05 Mar 08:00:00, 01 Mar 10:00:00 (stored in that order)
//   downloads 4 and 5 (9999): 05 Mar 09:00:00 each
// all in March 2024. Each event's ErrorStr names its download and time ("d1 05 00:00").
class ReportFixture
{
public:
    explicit ReportFixture(const QString& engine);
    ~ReportFixture();

    TdmDataBase& dm() { return *m_dm; }
    TestDatabase& database() { return m_db; }
    // The program folder holding the two report templates, with a trailing separator.
    static QString appPath();

private:
    TestEnvironment m_env;
    TestDatabase m_db;
    std::unique_ptr<TdmDataBase> m_dm;
};
