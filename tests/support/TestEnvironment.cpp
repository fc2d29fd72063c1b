#include "TestEnvironment.h"

#include "platform/Clock.h"
#include "settings/CrnConstTypes.h"
#include "settings/IniSettingsBackend.h"
#include "settings/tInfo.h"

#include <QDir>
#include <QFile>

TestEnvironment::TestEnvironment()
{
    QDir().mkpath(configDir());
    QDir().mkpath(documentsDir());
    Info.setBackend(std::make_unique<IniSettingsBackend>(configDir()));
    Info.RegPath = CrnConst::registryKeyPath();
    qputenv("GUSTREL_DOCUMENTS", QDir::toNativeSeparators(documentsDir()).toLocal8Bit());
}

TestEnvironment::~TestEnvironment()
{
    Info.RegPath.clear();
    Info.setBackend(createPlatformSettingsBackend());
    qunsetenv("GUSTREL_DOCUMENTS");
    Clock::setSource({});
}

QString TestEnvironment::settingsFile() const
{
    return IniSettingsBackend(configDir()).fileForKey(CrnConst::registryKeyPath());
}

void TestEnvironment::blockDataFolder() const
{
    QFile blocker(documentsDir() + QStringLiteral("/Gustrel"));
    blocker.open(QIODevice::WriteOnly);
}
