#include "app/Startup.h"

#include "app/GustrelApplication.h"
#include "app/MessageBoxDialogs.h"
#include "app/StartupDataModule.h"
#include "app/StartupSplash.h"
#include "app/TMainFrm.h"
#include "app/TfShutDown.h"
#include "database/TClearRecrds.h"
#include "platform/SingleInstance.h"
#include "platform/StderrDialogs.h"
#include "settings/CrnConstTypes.h"
#include "settings/tInfo.h"
#include "viewer/TSerialNumberFRM.h"

#include <QTimer>
#include <memory>

namespace {

// Two switches for runs without a person at the screen (process tests, scripted
// screenshots); nothing else reads the environment:
//   GUSTREL_DIALOGS=stderr      every message box becomes a line on standard error and
//                               is answered with its default button;
//   GUSTREL_QUIT_AFTER_START=1  the message loop ends as soon as it has started.
std::unique_ptr<Dialogs> chooseDialogs()
{
    if (qEnvironmentVariable("GUSTREL_DIALOGS") == QLatin1String("stderr"))
        return std::make_unique<StderrDialogs>();
    return std::make_unique<MessageBoxDialogs>();
}

} // namespace

int runGustrel(int& argc, char** argv)
{
    SingleInstance instance;
    const bool first = instance.tryAcquire();
    if (first)
        Info.RegPath = CrnConst::registryKeyPath();

    // The refusal of a second instance is a message box too, so the application
    // object exists in both cases.
    GustrelApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gustrel"));
    const std::unique_ptr<Dialogs> dialogs = chooseDialogs();
    Dialogs::install(dialogs.get());

    if (!first) {
        Dialogs::instance().show(Dialogs::Kind::Warning, QStringLiteral("Program already running"),
                                 QStringLiteral("Brakmoor"), Dialogs::Ok, Dialogs::Ok);
        Dialogs::install(nullptr);
        return 0;
    }

    TMainFrm mainForm;
    TfShutDown shutDown(&mainForm);
    mainForm.setShutDownNotice(&shutDown);
    createDataModule();
    TClearRecrds clearRecrds(&mainForm);
    mainForm.setClearRecordsForm(&clearRecrds);
    TSerialNumberFRM serialNumberFrm(&mainForm);
    mainForm.setSerialNumberForm(&serialNumberFrm);
    runStartupSplash(mainForm);

    mainForm.show();
    if (qEnvironmentVariable("GUSTREL_QUIT_AFTER_START") == QLatin1String("1"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int code = app.exec();
    Dialogs::install(nullptr);
    instance.release();
    return code;
}
