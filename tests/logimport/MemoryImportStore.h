#pragma once

#include "Errors.h"
#include "database/ImportStore.h"

#include <QList>
#include <QStringList>
#include <functional>

// An import store in memory, for what a real database cannot show: the exact records
// the parser hands over, and the moment of each commit.
class MemoryImportStore final : public ImportStore
{
public:
    struct Download
    {
        QString serial;
        QList<WindEvent> events;
        qsizetype committed = 0; // events made durable
    };

    // Runs at each commit (tests look at the files then).
    std::function<void()> onCommit;

    QList<Download> downloads;
    QStringList calls; // "download <serial>", "commit", in order

    bool isConnected() const override { return true; }
    void DownloadTableUpdateFileSerialNum(const QString& serial) override
    {
        calls << QStringLiteral("download ") + serial;
        downloads.append({serial, {}, 0});
    }
    void appendEventRows(const WindEvent& event) override
    {
        if (downloads.isEmpty())
            throw EDatabaseError(QStringLiteral("No current download"));
        downloads.last().events.append(event);
    }
    void commit() override
    {
        calls << QStringLiteral("commit");
        if (onCommit)
            onCommit();
        for (Download& d : downloads)
            d.committed = d.events.size();
    }

    qsizetype eventCount() const
    {
        qsizetype n = 0;
        for (const Download& d : downloads)
            n += d.events.size();
        return n;
    }
    QList<WindEvent> events() const
    {
        return downloads.isEmpty() ? QList<WindEvent>() : downloads.last().events;
    }
};
