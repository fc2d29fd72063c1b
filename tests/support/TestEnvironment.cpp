/*
 * Points the settings store at an INI backend in a temporary config folder and the documents
 * folder variable at a temporary Documents folder. The destructor puts back the platform backend,
 * drops the variable and empties the clock source. The stored-value helpers each open their own
 * backend on the same config folder and key path, so they reach the file Info uses.
 */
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
    // Undoes the constructor; the clock source is emptied here even when the test never set one.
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
    // An empty regular file takes the data folder's path, so any folder or file the program tries
    // to create below it fails.
    QFile blocker(documentsDir() + QStringLiteral("/Gustrel"));
    blocker.open(QIODevice::WriteOnly);
}

bool TestEnvironment::hasStoredValue(const QString& name) const
{
    IniSettingsBackend file(configDir());
    file.openKey(CrnConst::registryKeyPath());
    const bool has = file.valueExists(name);
    // The key is opened and closed around one access, so no key stays open between helper calls.
    file.closeKey();
    return has;
}

QString TestEnvironment::storedValue(const QString& name) const
{
    IniSettingsBackend file(configDir());
    file.openKey(CrnConst::registryKeyPath());
    const QString value = file.readString(name);
    file.closeKey();
    return value;
}

void TestEnvironment::storeValue(const QString& name, const QString& value) const
{
    IniSettingsBackend file(configDir());
    file.openKey(CrnConst::registryKeyPath());
    file.writeString(name, value);
    file.closeKey();
}
