/*
 * Steps the splash screen through the daily update check, one state per timer tick. Connecting and
 * asking for a newer version run synchronously inside CheckVersion(); a download is then started
 * through TWebUpdate and its completion arrives in ThreadUpdateDone. Results stay on the label for
 * the close countdown before closeRequested() is emitted. Only a check that found nothing newer
 * records today's date, which makes later ticks that day skip straight to closing.
 */
#include "update/UpdateCheck.h"

#include "platform/Clock.h"
#include "update/TWebUpdate.h"
#include "update/VersionCheckDate.h"

namespace {
const QString kNotChecked = QStringLiteral(" - No Version Checked");
}

UpdateCheck::UpdateCheck(TWebUpdate& webUpdate, QObject* parent)
    : QObject(parent)
    , m_webUpdate(webUpdate)
{
    connect(&m_webUpdate, &TWebUpdate::OnThreadUpdateDone, this, &UpdateCheck::ThreadUpdateDone);
}

void UpdateCheck::FormCreate()
{
    m_closeCountdown = StartCountdown;
    m_state = usIdle;
    m_waitedTicks = 0;
    m_closed = false;
    setLabel(QString());
}

void UpdateCheck::setLabel(const QString& text)
{
    m_label = text;
    emit updateLabelChanged(text);
}

void UpdateCheck::close()
{
    m_state = usIdle;
    m_closed = true;
    emit closeRequested();
}

void UpdateCheck::closeStep()
{
    // With the countdown at 3 the values go 2, 1, 0, and the splash closes on the fourth step.
    if (m_closeCountdown >= 1)
        --m_closeCountdown;
    else
        close();
}

// Shows text until the splash closes after the countdown.
void UpdateCheck::showResult(const QString& text)
{
    setLabel(text);
    m_closeCountdown = StartCountdown;
    m_state = usResult;
}

void UpdateCheck::TimerTimer()
{
    if (m_closed)
        return;
    const QDateTime last = VersionCheckDate::stored();
    // A check stored for today, or a later day, skips the whole state machine and only counts down
    // to closing.
    if (last.isValid() && last.date() >= Clock::today()) {
        setLabel(QStringLiteral("Updates Checked Recently"));
        closeStep();
        return;
    }
    switch (m_state) {
    case usIdle:
        setLabel(QStringLiteral("Checking for Updates - Please Wait"));
        m_state = usCheckVersion;
        break;
    case usCheckVersion:
        m_state = usWaitResult;
        CheckVersion();
        break;
    // CheckVersion blocks in event loops that still deliver timer ticks, so ticks arriving during
    // that wait land here and do nothing.
    case usWaitResult:
        break;
    case usDownloadUpdate:
        // The state changes before DoThreadUpdate(), so its completion, which always follows
        // later, finds usWaitDownloadUpdate and is accepted.
        m_state = usWaitDownloadUpdate;
        m_waitedTicks = 0;
        m_webUpdate.DoThreadUpdate();
        break;
    case usWaitDownloadUpdate:
        // The download goes on after the splash has gone; the main window reports it.
        if (++m_waitedTicks >= m_downloadWaitTicks)
            showResult(QStringLiteral("Update Continues in the Background"));
        break;
    case usResult:
        closeStep();
        break;
    }
}

void UpdateCheck::CheckVersion()
{
    if (!m_webUpdate.Connected()) {
        const QString why = m_webUpdate.lastError();
        showResult(why.isEmpty() ? QStringLiteral("No WebConnection - No Version Checked")
                                 : why + kNotChecked);
    } else if (m_webUpdate.NewVersionAvailable()) {
        setLabel(QStringLiteral("New Version Found - Download"));
        m_state = usDownloadUpdate;
    } else if (!m_webUpdate.lastError().isEmpty()) {
        // A check that failed is no check: the next start tries again.
        showResult(m_webUpdate.lastError() + kNotChecked);
    } else {
        showResult(QStringLiteral("No New Version Found"));
        VersionCheckDate::store(Clock::now());
    }
}

void UpdateCheck::ThreadUpdateDone(const UpdateResult& result)
{
    // Results arriving after the splash closed, or after the wait gave up and showed its own
    // result, are ignored.
    if (m_closed || m_state != usWaitDownloadUpdate)
        return;
    if (result.failed())
        showResult(result.message); // long enough to be read before the splash goes
    else
        close();
}
