#pragma once

#include <QRectF>

class QPainter;

// Paints the anemometer (three cups on a hub above a mast) as vector shapes into
// rect, so that it stays sharp on paper and in PDF files.
void paintReportAnemometer(QPainter& painter, const QRectF& rect);
