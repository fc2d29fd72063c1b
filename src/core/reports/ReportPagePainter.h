#pragma once

#include "reports/ReportEngine.h"

#include <QFontMetricsF>
#include <QHash>

// Paints the prepared pages of one report engine with one painter: converts the
// template's millimetres to device units and keeps font measurements between pages.
class ReportPagePainter
{
public:
    ReportPagePainter(const ReportEngine& engine, QPainter& painter);

    // Paints page (from 0) at the painter's origin.
    void paint(int page);

private:
    void paintText(const ReportElement& e, const QRectF& box, int slot, int row, int page);
    void paintBackground(const ReportElement& e, const QRectF& box);
    void paintFrame(const ReportElement& e, const QRectF& box);
    bool hidden(const ReportElement& e, int slot, int row, int page) const;
    const QFontMetricsF& metrics(const ReportElement& e);
    QRectF toDevice(const QRectF& mm) const;

    const ReportEngine& m_engine;
    QPainter& m_painter;
    qreal m_scaleX;
    qreal m_scaleY;
    QHash<const ReportElement*, QFontMetricsF> m_metrics;
    const QFont* m_currentFont = nullptr;
};
