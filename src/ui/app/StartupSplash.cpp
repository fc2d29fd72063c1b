#include "app/StartupSplash.h"

#include "app/TMainFrm.h"
#include "update/TfSplashScreen.h"

#include <QGuiApplication>
#include <QScreen>

void runStartupSplash(TMainFrm& mainForm)
{
    auto* splash = new TfSplashScreen(*mainForm.WebUpdate1, &mainForm);
    mainForm.setSplashScreen(splash);
    // The main window is not shown yet, so centre on the screen rather than on it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = splash->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        splash->move(frame.topLeft());
    }
    splash->exec();
}
