#include "app/StartupDataModule.h"

#include "database/TdmDataBase.h"
#include "errorlog/ExceptionReport.h"

#include <QCoreApplication>

void createDataModule()
{
    // Owned by the application object, so that it outlives every window.
    auto* dm = new TdmDataBase(QCoreApplication::instance());
    runReportingErrors([dm] { dm->DataModuleCreate(); });
}
