#pragma once

#include "update/UpdateCheck.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;
class TWebUpdate;

// The start-up splash: the program's name, version and release date, and the daily
// update check (UpdateCheck) run by its 500 ms timer. It closes by itself.
class TfSplashScreen : public QDialog
{
    Q_OBJECT

public:
    // webUpdate is the main window's update client; it must outlive the splash.
    explicit TfSplashScreen(TWebUpdate& webUpdate, QWidget* parent = nullptr);

    // Fills the labels and resets the check (done at creation).
    void FormCreate();
    // One tick of the check; the timer calls it every 500 ms.
    void TimerTimer();
    // A download started by the check has ended.
    void ThreadUpdateDone(const UpdateResult& result) { m_check.ThreadUpdateDone(result); }
    UpdateCheck& check() { return m_check; }

public slots:
    // Escape does not close the splash: only the check does.
    void reject() override {}

private:
    void closeSplash();
    void showProgress(qint64 received, qint64 total);

    UpdateCheck m_check;
    QLabel* m_line1 = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_update = nullptr;
    QProgressBar* m_progress = nullptr;
    QTimer* m_timer = nullptr;
};
