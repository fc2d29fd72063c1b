/*
 * Draws an anemometer in a 100 by 100 coordinate box. The box is moved to the centre of rect and
 * scaled to its shorter side. The painter's state is saved and restored around the drawing, so the
 * caller's pen, brush and transform are left unchanged.
 */
#include "reports/ReportAnemometer.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

void paintReportAnemometer(QPainter& painter, const QRectF& rect)
{
    // Drawn in a 100 x 100 box scaled into the middle of rect.
    const qreal side = qMin(rect.width(), rect.height());
    // For an empty or inverted rect nothing is drawn and the painter state is never saved.
    if (side <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / 100.0, side / 100.0);

    const QPointF hub(50, 38);
    painter.setPen(QPen(QColor(70, 70, 70), 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(hub, QPointF(50, 95));
    painter.drawLine(QPointF(34, 95), QPointF(66, 95));

    for (int i = 0; i < 3; ++i) {
        // The arms point at -90, 30 and 150 degrees: one up and two downward.
        const qreal angle = qDegreesToRadians(-90.0 + i * 120.0);
        // Radii of 34 across and 15 down make the arms lie on an ellipse. For example, i = 0 gives
        // the tip (50, 23).
        const QPointF tip(hub.x() + 34 * qCos(angle), hub.y() + 15 * qSin(angle));
        painter.setPen(QPen(QColor(90, 90, 90), 2.2));
        painter.drawLine(hub, tip);
        // A cup: a half disc open towards the wind.
        QPainterPath cup;
        const QRectF box(tip.x() - 9, tip.y() - 9, 18, 18);
        // Cup 1 starts its arc at 90 degrees and the others at -90, so its half disc faces the
        // opposite side.
        const qreal start = (i == 1) ? 90 : -90;
        cup.arcMoveTo(box, start);
        cup.arcTo(box, start, 180);
        cup.closeSubpath();
        painter.setPen(QPen(QColor(20, 60, 120), 1));
        painter.setBrush(QColor(40, 110, 200));
        painter.drawPath(cup);
    }
    // The hub is drawn last, so it covers where the arms meet.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 40, 40));
    painter.drawEllipse(hub, 4.5, 4.5);
    painter.restore();
}
