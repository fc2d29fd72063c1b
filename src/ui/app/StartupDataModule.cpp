#include "app/StartupDataModule.h"

void createDataModule()
{
    // To be filled in by the database work.
}
