/*
 * Builds a frameless modal splash with a picture, title lines, the version, the release date and a
 * line for the update check, and lets an UpdateCheck run it. The timer ticks the check every half
 * second, and the check sets the update line's text and asks for the close. The update client's
 * download progress fills a bar. Closing stops the timer and ends the dialog as accepted.
 */
#include "update/TfSplashScreen.h"

#include "BuildInfo.h"
#include "app/AnemometerPicture.h"
#include "update/TWebUpdate.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QColor kBorderGrey(128, 128, 128);
const QColor kCream(255, 251, 240);

// The size change is added to the label's default point size, so 6 makes the title lines six
// points larger.
QLabel* addLabel(QWidget* panel, QVBoxLayout* column, const QString& name, int pointSizeDelta,
                 bool bold)
{
    auto* label = new QLabel(panel);
    label->setObjectName(name);
    QFont f = label->font();
    f.setPointSize(f.pointSize() + pointSizeDelta);
    f.setBold(bold);
    label->setFont(f);
    column->addWidget(label);
    return label;
}

} // namespace

TfSplashScreen::TfSplashScreen(TWebUpdate& webUpdate, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_check(webUpdate)
{
    setObjectName(QStringLiteral("TfSplashScreen"));
    setWindowTitle(QStringLiteral("Gustrel"));
    setModal(true);

    // The grey border is the dialog's own background showing round the cream panel.
    QPalette border = palette();
    border.setColor(QPalette::Window, kBorderGrey);
    setPalette(border);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    // The 4 pixel margin is the width of the grey border.
    outer->setContentsMargins(4, 4, 4, 4);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel"));
    QPalette cream = panel->palette();
    cream.setColor(QPalette::Window, kCream);
    cream.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(cream);
    panel->setAutoFillBackground(true);
    outer->addWidget(panel);

    auto* columns = new QHBoxLayout(panel);
    columns->setContentsMargins(12, 12, 16, 12);
    columns->setSpacing(16);
    auto* image = new QLabel(panel);
    image->setObjectName(QStringLiteral("SplashImage"));
    image->setPixmap(anemometerPicture(QSize(120, 150)));
    image->setAlignment(Qt::AlignCenter);
    columns->addWidget(image);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    columns->addLayout(text, 1);
    m_line1 = addLabel(panel, text, QStringLiteral("Line1Lbl"), 6, true);
    addLabel(panel, text, QStringLiteral("Line2Lbl"), 6, true)->setText(QStringLiteral("Data"));
    addLabel(panel, text, QStringLiteral("Line3Lbl"), 6, true)->setText(QStringLiteral("Viewing"));
    addLabel(panel, text, QStringLiteral("Line4Lbl"), 6, true)->setText(QStringLiteral("Package"));
    text->addStretch(1);
    m_version = addLabel(panel, text, QStringLiteral("VersionLBL"), 0, false);
    m_date = addLabel(panel, text, QStringLiteral("DateLbl"), 0, false);
    m_update = addLabel(panel, text, QStringLiteral("UpdateLBL"), 0, true);
    m_update->setMinimumWidth(420); // room for the longest status line
    m_update->setAccessibleName(QStringLiteral("Update check"));
    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("DownloadProgress"));
    // The bar stays hidden until the first download progress arrives.
    m_progress->setVisible(false);
    text->addWidget(m_progress);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &TfSplashScreen::TimerTimer);
    connect(&m_check, &UpdateCheck::updateLabelChanged, m_update, &QLabel::setText);
    connect(&m_check, &UpdateCheck::closeRequested, this, &TfSplashScreen::closeSplash);
    connect(&webUpdate, &TWebUpdate::downloadProgress, this, &TfSplashScreen::showProgress);

    // The labels are filled before sizing, so the fixed size fits their text. The timer starts
    // only once the dialog is built.
    FormCreate();
    adjustSize();
    setFixedSize(sizeHint());
    m_timer->start();
}

void TfSplashScreen::FormCreate()
{
    m_line1->setText(QStringLiteral("ZuvuZedud Edurav"));
    m_check.FormCreate();
    m_update->clear();
    m_version->setText(QStringLiteral("Version : ") + QString::fromUtf8(buildinfo::Version));
    m_date->setText(QString::fromUtf8(buildinfo::ReleaseDate));
}

void TfSplashScreen::TimerTimer()
{
    m_check.TimerTimer();
}

void TfSplashScreen::closeSplash()
{
    // The timer is stopped first so that no tick reaches the check after it has asked to close.
    m_timer->stop();
    done(QDialog::Accepted);
}

void TfSplashScreen::showProgress(qint64 received, qint64 total)
{
    // Progress that arrives after the check has closed is ignored.
    if (m_check.isClosed())
        return;
    m_progress->setVisible(true);
    // With an unknown total, the range 0 to 0 shows a busy bar. Otherwise the value is in
    // thousandths, so 5 MB of 20 MB shows 250. The product is taken in 64 bits before the
    // division.
    m_progress->setRange(0, total > 0 ? 1000 : 0);
    if (total > 0)
        m_progress->setValue(int(received * 1000 / total));
}
