// gustrel-cli: the program's core from the command line, for scripts, scheduled tasks and
// machines without a desktop.
#include "Cli.h"
#include "CliDialogs.h"
#include "ProgressLine.h"
#include "SettingsOverrides.h"
#include "settings/CrnConstTypes.h"
#include "settings/tInfo.h"

#include <QDir>
#include <QGuiApplication>
#include <memory>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Reports are painted into PDF files, which takes fonts and so a GUI application; the
// other commands need none. No window is ever shown, so no display is needed either.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (Cli::commandWord(arguments) != QLatin1String("report"))
        return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's start-up remarks on the desktop session (XDG_RUNTIME_DIR and the like)
    // mean nothing to someone running a report from a script.
    const QtMessageHandler previous = qInstallMessageHandler(quiet);
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return app;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    // The captions of the program's messages, as in the desktop program.
    QCoreApplication::setApplicationName(QStringLiteral("Gustrel"));

    auto stored = std::make_unique<SettingsOverrides>(createPlatformSettingsBackend());
    SettingsOverrides& settings = *stored;
    Info.setBackend(std::move(stored));
    Info.RegPath = CrnConst::registryKeyPath();

    ProgressLine progress;
    CliDialogs dialogs(progress);
    Dialogs::install(&dialogs);
    const QString appPath =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
    const int code = Cli(progress, dialogs, settings, appPath).run(app->arguments().mid(1));
    Dialogs::install(nullptr);
    return code;
}
