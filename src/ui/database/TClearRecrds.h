#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

// "Clear Records": the user picks a first and a last day and presses "Delete"; the events
// of those days go, then the downloads left without events. The form stays open for
// another range until "Close".
class TClearRecrds : public QDialog
{
    Q_OBJECT

public:
    explicit TClearRecrds(QWidget* parent = nullptr);

    QGroupBox* AdvGroupBox1 = nullptr;
    QDateEdit* FromDateTimePicker = nullptr;
    QLabel* Label1 = nullptr;
    QDateEdit* ToDateTimePicker = nullptr;
    QPushButton* DeleteRecordsGB = nullptr;
    QPushButton* CloseDeleteRecsGB = nullptr;

    // Puts both pickers on that day.
    void setBothDays(QDate day);

    // "Delete": the events of the picked days, then the orphaned downloads, the tables
    // opened again and the count sent out. Raises EDatabaseError when the tables cannot
    // be opened again.
    void DeleteRecordsGBClick();
    // The events of the picked days, with their message; the number deleted (0 after an
    // error).
    qint64 DeleteEventRecordRange();
    // The downloads without events, with their message.
    void DeleteDownloadRecordRange();
    void CloseDeleteRecsGBClick();

signals:
    // Events were deleted; count is the number of events now in the database.
    void eventCountChanged(qint64 count);
};
