// Database upkeep of the main window. To be filled in by the database work; FormShow
// already calls these in their order.
#include "app/TMainFrm.h"

// The table check: creates missing tables; true when all three are there.
bool TMainFrm::AllTablesFound()
{
    // To be filled in by the database work.
    return false;
}

// Field completion for the table object of the table named tableName.
void TMainFrm::AddAllFields(const QString& tableName)
{
    Q_UNUSED(tableName);
    // To be filled in by the database work.
}

bool TMainFrm::AllFieldsFound()
{
    return true;
}

// Menu "DataBase" > "&Load Database File". After a successful switch, a start that
// found no database file can be completed with FinishCreation().
void TMainFrm::LoadDatabaseFile1Click()
{
    // To be filled in by the database work.
}

// Menu "DataBase" > "Clear Old Records".
void TMainFrm::ClearOldRecordsClick()
{
    // To be filled in by the database work.
}

// True when the data module exists and its connection is open.
bool TMainFrm::DataBaseConnected()
{
    // To be filled in by the database work: no data module exists yet.
    return false;
}

// Called from FormShow: activates the event and download tables' data sources and
// shows the event table's row count with SetNumEvents.
void TMainFrm::ActivateDataSourceTables()
{
    // To be filled in by the database work.
}

// Called from FormShow: makes the newest download (last row) current.
void TMainFrm::MoveDownLoadTableToLast()
{
    // To be filled in by the database work.
}
