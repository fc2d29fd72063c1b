/*
 * Builds the fixture in a fixed order: the drive source reports no drive, the clock is frozen at
 * Now, the settings name a database file in the profile root, that file is created, and only then
 * is the data module opened on it. The helpers fill and query that file through the module's
 * connection. open() then runs the module's start-up, so a main window made afterwards sees the
 * filled data.
 */
#include "ViewerFixture.h"

#include "Errors.h"

#include "app/TMainFrm.h"
#include "database/Schema.h"
#include "database/SqlExec.h"
#include "platform/Clock.h"
#include "platform/RemovableDrives.h"
#include "settings/tInfo.h"

#include <QDir>
#include <QtTest>

const QDateTime ViewerFixture::Now(QDate(2026, 5, 14), QTime(9, 30, 12));

ViewerFixture::ViewerFixture()
{
    setDiskDrivesSource([] { return QStringLiteral("-"); });
    Clock::setSource([] { return Now; });
    Info.SetVariable(ivDATABASEPATH, QDir::toNativeSeparators(env.root()));
    Info.SetVariable(ivDATABASENAME, QStringLiteral("GustrelDB.sqlite"));
    createDatabaseFile(path());
    dm = std::make_unique<TdmDataBase>();
    dm->OpenDBConnection(path());
}

ViewerFixture::~ViewerFixture()
{
    // The data module goes first, while the members holding the profile and the file are still
    // alive; members are destroyed only after this body.
    dm.reset();
    setDiskDrivesSource({});
}

QString ViewerFixture::path() const
{
    return env.root() + QStringLiteral("/GustrelDB.sqlite");
}

void ViewerFixture::addDownload(const QString& serial, int events, const QDateTime& first)
{
    dm->DownloadTableUpdateFileSerialNum(serial);
    // Event i is stamped i minutes after first: three events from 08:00 read 08:00, 08:01 and
    // 08:02; events = 0 stores a download with no events.
    for (int i = 0; i < events; ++i) {
        WindEvent e;
        e.code = 2;
        e.dateTime = first.addSecs(60 * i);
        dm->appendEventRows(e);
    }
    // One commit after all rows.
    dm->commit();
}

void ViewerFixture::registerUnit(const QString& serial, const QString& description)
{
    QVERIFY(exec("INSERT INTO \"EquipmentTable\" (\"SerialNumber\", \"Description\") VALUES (?, ?)",
                 {serial, description}));
}

bool ViewerFixture::exec(const QString& sql, const QVariantList& values)
{
    try {
        // A failing statement becomes a warning with the database's message and false, so
        // registerUnit's QVERIFY fails the test.
        execSql(dm->L3ADOConnection(), sql, values, QStringLiteral("test statement"));
    } catch (const GustrelError& e) {
        qWarning("%s", qPrintable(e.message()));
        return false;
    }
    return true;
}

QVariant ViewerFixture::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery q = execSql(dm->L3ADOConnection(), sql, values, QStringLiteral("test query"));
    // A query without rows gives a null QVariant.
    return q.next() ? q.value(0) : QVariant();
}

void ViewerFixture::open()
{
    dm->DataModuleCreate();
}

int currentDownload(TdmDataBase& dm)
{
    return dm.L3DownLoadTbl.fieldByName(QStringLiteral("DownLoad")).toInt();
}

void showWindow(TMainFrm& w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}
