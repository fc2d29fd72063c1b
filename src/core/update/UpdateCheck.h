#pragma once

#include "update/UpdateResult.h"

#include <QObject>
#include <QString>

class TWebUpdate;

// Steps of the start-up update check, in order.
enum tUpdateCheckState
{
    usIdle,
    usCheckVersion,
    usWaitResult,
    usDownloadUpdate,
    usWaitDownloadUpdate,
    usResult,
};

// The splash screen's daily update check, driven by its timer: at most one completed
// check per calendar day, the status line, and when the splash closes. The window only
// shows updateLabel() and closes on closeRequested().
class UpdateCheck : public QObject
{
    Q_OBJECT

public:
    static constexpr int StartCountdown = 3;
    // Ticks the splash waits for a download before it closes and leaves the download
    // to finish in the background (2 minutes of 500 ms ticks).
    static constexpr int DefaultDownloadWaitTicks = 240;

    // webUpdate is not owned and must outlive this object.
    explicit UpdateCheck(TWebUpdate& webUpdate, QObject* parent = nullptr);

    tUpdateCheckState UpdateCheckState() const { return m_state; }
    int CloseCountdown() const { return m_closeCountdown; }
    QString updateLabel() const { return m_label; }
    bool isClosed() const { return m_closed; }
    void setDownloadWaitTicks(int ticks) { m_downloadWaitTicks = ticks; }

    // Resets the check as the splash is created.
    void FormCreate();
    // One timer tick.
    void TimerTimer();
    // Asks the server (blocking) and records the outcome.
    void CheckVersion();
    // The download started from here has ended.
    void ThreadUpdateDone(const UpdateResult& result);

signals:
    void updateLabelChanged(const QString& text);
    // Stop the timer and close the splash.
    void closeRequested();

private:
    void closeStep();
    void close();
    void setLabel(const QString& text);
    void showResult(const QString& text);

    TWebUpdate& m_webUpdate;
    tUpdateCheckState m_state = usIdle;
    int m_closeCountdown = StartCountdown;
    int m_downloadWaitTicks = DefaultDownloadWaitTicks;
    int m_waitedTicks = 0;
    QString m_label;
    bool m_closed = false;
};
