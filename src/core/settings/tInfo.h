#pragma once

#include "settings/SettingsBackend.h"

#include <QString>
#include <QVariant>
#include <memory>

// The persistent settings, by index.
enum tINFOVARIABLE
{
    ivDATABASEPATH,
    ivDATABASENAME,
    ivLASTVERSIONCHECK,
    ivSUPERVISORPASSWORD,
    ivLOGFILE,
    ivSUPPRESSWARNINGS,
    ivDELETEONREADLOGFILE,
    ivBACKUPONREADLOGFILE,
};
inline constexpr int tINFOVARIABLECount = ivBACKUPONREADLOGFILE + 1;

enum class SettingKind
{
    Text,
    Boolean,
    Integer,
    Float
};

struct SettingRow
{
    const char* name; // value name in the registry / INI file
    SettingKind kind;
    const char* defaultText; // default, written in the kind's text form
};

// The settings table, indexed by tINFOVARIABLE.
const SettingRow& settingRow(tINFOVARIABLE indx);

// The settings store. One instance, Info, for the whole run.
class tInfo
{
public:
    tInfo();
    ~tInfo();

    // Key path below the user's root, with a leading backslash; empty until the
    // program entry sets it.
    QString RegPath;

    // The current value as a variant of the setting's kind; a missing value is stored
    // with its default first. An invalid QVariant when the key path is unset or the key
    // cannot be opened. Raises ERegistryException when the stored value has another kind.
    QVariant ReturnVariable(tINFOVARIABLE Indx);
    // The compiled-in default, as a variant of the setting's kind.
    QVariant ReturnVariableConst(tINFOVARIABLE Indx) const;
    // Converts V to the setting's kind and stores it; raises EVariantError when it
    // cannot be converted (nothing is written then).
    void SetVariable(tINFOVARIABLE Indx, const QVariant& V);

    // Replaces where the values are kept (tests use a temporary folder).
    void setBackend(std::unique_ptr<SettingsBackend> backend);
    SettingsBackend& backend() { return *m_reg; }

private:
    bool checkRegPath() const;

    std::unique_ptr<SettingsBackend> m_reg;
};

extern tInfo Info;
