/*
 * A small bold notice dialog: the constructor fixes its size to at least 220×70, and showNow
 * centres it over its parent's frame and paints it at once.
 */
#include "app/TfShutDown.h"

#include <QLabel>
#include <QVBoxLayout>

TfShutDown::TfShutDown(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_text(new QLabel(QStringLiteral("Shutting down......"), this))
{
    setObjectName(QStringLiteral("ShutDown"));
    setWindowTitle(QStringLiteral("Gustrel"));
    m_text->setObjectName(QStringLiteral("ShutDownLBL"));
    QFont bold = m_text->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_text->setFont(bold);
    m_text->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(m_text);
    setFixedSize(sizeHint().expandedTo(QSize(220, 70)));
}

void TfShutDown::showNow()
{
    if (QWidget* p = parentWidget()) {
        const QRect area = p->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    // repaint paints right away rather than waiting for the event loop to handle an update.
    repaint();
}
