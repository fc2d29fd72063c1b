#pragma once

#include "ScriptedDialogs.h"
#include "ScriptedForms.h"
#include "TestEnvironment.h"
#include "database/TdmDataBase.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TMainFrm;

// A test profile whose settings name a real SQLite database file holding the three empty
// tables, the data module on it, scripted message boxes and forms, no removable drive and
// a fixed clock. Fill the database, then open() it as the program's start does.
class ViewerFixture
{
public:
    static const QDateTime Now;

    ViewerFixture();
    ~ViewerFixture();

    TestEnvironment env;
    ScriptedDialogs dialogs;
    ScriptedForms forms;
    std::unique_ptr<TdmDataBase> dm;

    // The database file.
    QString path() const;
    // Stores a download of that serial with events one minute apart from first on.
    void addDownload(const QString& serial, int events = 1,
                     const QDateTime& first = QDateTime(QDate(2015, 3, 16), QTime(8, 0)));
    // Registers a unit.
    void registerUnit(const QString& serial, const QString& description);
    // Runs SQL on the data module's connection; false (with a warning) when it fails.
    bool exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // Opens the database as the program's start does.
    void open();
};

// The current download's number.
int currentDownload(TdmDataBase& dm);
// The window, shown; FormShow has run.
void showWindow(TMainFrm& w);
