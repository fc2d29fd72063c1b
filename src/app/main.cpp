#include "app/MessageBoxDialogs.h"
#include "platform/Display.h"

#include <QApplication>
#include <QLabel>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (!platform::hasDisplay()) {
        std::fputs(platform::noDisplayMessage().toLocal8Bit().constData(), stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gustrel"));
    MessageBoxDialogs dialogs;
    Dialogs::install(&dialogs);
    QLabel placeholder(QStringLiteral("Gustrel"));
    placeholder.show();
    return app.exec();
}
