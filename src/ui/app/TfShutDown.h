#pragma once

#include <QDialog>

class QLabel;

// The notice shown while the program closes: a small tool window without border icons,
// centred on its parent, reading "Shutting down......" in bold.
class TfShutDown : public QDialog
{
    Q_OBJECT

public:
    explicit TfShutDown(QWidget* parent = nullptr);

    // Shows the notice centred on the parent and paints it at once: the closing steps
    // that follow keep the event loop busy.
    void showNow();

private:
    QLabel* m_text;
};
