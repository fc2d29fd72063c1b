/*
 * Paints the anemometer into a transparent pixmap. It draws a mast with a foot, then three arms
 * from a hub at 120-degree steps with a half-disc cup at each arm's end, and last a red hub on
 * top.
 */
#include "app/AnemometerPicture.h"

#include <QPainter>
#include <QtMath>

QPixmap anemometerPicture(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // All lengths scale with the size: a 90×90 pixmap has its hub at (45, 34.2) and arms 30.6
    // long.
    const qreal w = size.width(), h = size.height();
    const QPointF hub(w / 2, h * 0.38);
    const qreal arm = qMin(w, h) * 0.34;

    p.setPen(QPen(QColor(70, 70, 70), qMax(2.0, w / 30)));
    p.drawLine(hub, QPointF(w / 2, h * 0.95)); // mast
    p.drawLine(QPointF(w * 0.35, h * 0.95), QPointF(w * 0.65, h * 0.95));

    for (int i = 0; i < 3; ++i) {
        const qreal a = qDegreesToRadians(-90.0 + i * 120.0);
        // The vertical part is squashed to 0.45 so the circle of arms looks tilted, like an
        // ellipse seen at an angle.
        const QPointF tip(hub.x() + arm * qCos(a), hub.y() + arm * qSin(a) * 0.45);
        p.setPen(QPen(QColor(90, 90, 90), qMax(1.5, w / 45)));
        p.drawLine(hub, tip);
        p.setPen(QPen(QColor(20, 60, 120), 1));
        p.setBrush(QColor(40, 110, 200));
        const qreal r = arm * 0.28;
        // Angles are in sixteenths of a degree. The arm at 30° (i == 1) shows the left half of its
        // disc, and the arms at -90° and 150° show their right half.
        p.drawChord(QRectF(tip.x() - r, tip.y() - r, 2 * r, 2 * r), i == 1 ? 90 * 16 : -90 * 16,
                    180 * 16);
    }
    p.setBrush(QColor(200, 40, 40));
    p.setPen(Qt::NoPen);
    // The hub radius depends on width only: about 4.1 for a 90-wide pixmap.
    p.drawEllipse(hub, w / 22, w / 22);
    return pm;
}
