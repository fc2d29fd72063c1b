/*
 * Draws one prepared page of a ReportEngine. For each band placement in the page's range, it
 * places the band's elements at the placement's vertical offset and converts millimetres to device
 * units, with a scale per axis taken from the device's logical DPI. Pictures are drawn directly;
 * text elements pass through the hide rule, then background, text and frame. Text values come from
 * the engine's evaluate and firstValue for the placement's slot and row. Font metrics are cached
 * per element, and the painter's font is set only when the element's font object changes.
 */
#include "reports/ReportPagePainter.h"

#include "reports/ReportAnemometer.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>

namespace {

constexpr qreal kMillimetresPerInch = 25.4;
constexpr qreal kFrameWidthMm = 0.2;

} // namespace

// These are device units per millimetre; a 96 dpi device gives about 3.78.
ReportPagePainter::ReportPagePainter(const ReportEngine& engine, QPainter& painter)
    : m_engine(engine)
    , m_painter(painter)
    , m_scaleX(painter.device()->logicalDpiX() / kMillimetresPerInch)
    , m_scaleY(painter.device()->logicalDpiY() / kMillimetresPerInch)
{}

QRectF ReportPagePainter::toDevice(const QRectF& mm) const
{
    return QRectF(mm.x() * m_scaleX, mm.y() * m_scaleY, mm.width() * m_scaleX,
                  mm.height() * m_scaleY);
}

const QFontMetricsF& ReportPagePainter::metrics(const ReportElement& e)
{
    // Measured against the painter's device, so widths match its resolution. The cache is keyed by
    // the element's address in the engine's template.
    auto it = m_metrics.find(&e);
    if (it == m_metrics.end())
        it = m_metrics.insert(&e, QFontMetricsF(e.font, m_painter.device()));
    return *it;
}

void ReportPagePainter::paint(int page)
{
    if (page < 0 || page >= m_engine.m_pages.size())
        return;
    const ReportEngine::Page& p = m_engine.m_pages[page];
    // Forgets the font set on an earlier page, so the first text here sets it again.
    m_currentFont = nullptr;
    // A page holds the placements from first up to, but not including, end. Each placement names a
    // band, its top in millimetres, and the slot and row its fields read.
    for (qsizetype i = p.first; i < p.end; ++i) {
        const ReportEngine::Placement& at = m_engine.m_placements[i];
        const ReportBand& band = m_engine.m_template.bands[at.band];
        for (const ReportElement& e : band.elements) {
            const QRectF box = toDevice(e.rect.translated(0, at.y));
            if (e.type == ReportElement::Type::Picture) {
                if (e.image.isNull()) {
                    paintReportAnemometer(m_painter, box);
                } else {
                    // The picture keeps its aspect ratio, as large as fits and centred in the box.
                    // Pictures have no hide rule, background or frame.
                    const QSizeF fitted =
                        QSizeF(e.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
                    QRectF target(QPointF(), fitted);
                    target.moveCenter(box.center());
                    m_painter.drawImage(target, e.image);
                }
                continue;
            }
            if (!hidden(e, at.slot, at.row, page))
                paintText(e, box, at.slot, at.row, page);
        }
    }
}

bool ReportPagePainter::hidden(const ReportElement& e, int slot, int row, int page) const
{
    if (e.hideWhen == ReportElement::HideWhen::Never)
        return false;
    // An empty hideValue is literal, so the rule then tests the first value of the text itself. A
    // value that is not a number never hides the element.
    const ReportExpression& tested = e.hideValue.isLiteral() ? e.text : e.hideValue;
    const auto number = ReportFormat::toNumber(m_engine.firstValue(tested, slot, row, page));
    if (!number)
        return false;
    return e.hideWhen == ReportElement::HideWhen::Negative ? *number < 0 : *number == 0;
}

void ReportPagePainter::paintText(const ReportElement& e, const QRectF& box, int slot, int row,
                                  int page)
{
    // The background goes under the text and the frame over it; both are painted even when the
    // text is empty.
    paintBackground(e, box);
    const QString text = m_engine.evaluate(e.text, e.format, slot, row, page);
    if (!text.isEmpty()) {
        // Fonts are compared by address, so each switch to another element's font calls setFont
        // even when the two fonts are equal.
        if (m_currentFont != &e.font) {
            m_painter.setFont(e.font);
            m_currentFont = &e.font;
        }
        m_painter.setPen(e.color);
        if (text.contains(u'\n')) {
            m_painter.drawText(box, static_cast<int>(e.alignment), text);
        } else {
            // One line is placed by hand: far cheaper than laying out a text box, which
            // matters for reports of many thousand rows.
            const QFontMetricsF& fm = metrics(e);
            qreal x = box.left();
            if (e.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
                const qreal advance = fm.horizontalAdvance(text);
                x = (e.alignment & Qt::AlignRight) ? box.right() - advance
                                                   : box.center().x() - advance / 2;
            }
            // Centres the text on the box: with ascent 10, descent 3 and a box centre at 50, the
            // baseline is at 53.5, so the glyphs span 43.5 to 56.5 around the centre.
            qreal y = box.center().y() + (fm.ascent() - fm.descent()) / 2;
            if (e.alignment & Qt::AlignTop)
                y = box.top() + fm.ascent();
            else if (e.alignment & Qt::AlignBottom)
                y = box.bottom() - fm.descent();
            m_painter.drawText(QPointF(x, y), text);
        }
    }
    paintFrame(e, box);
}

void ReportPagePainter::paintBackground(const ReportElement& e, const QRectF& box)
{
    if (e.gradientFrom.isValid()) {
        QLinearGradient gradient(
            box.topLeft(), e.gradientDirection == Qt::Vertical ? box.bottomLeft() : box.topRight());
        gradient.setColorAt(0, e.gradientFrom);
        gradient.setColorAt(1, e.gradientTo);
        m_painter.fillRect(box, gradient);
    } else if (e.background.isValid()) {
        m_painter.fillRect(box, e.background);
    }
}

void ReportPagePainter::paintFrame(const ReportElement& e, const QRectF& box)
{
    if (e.frame == ReportElement::FrameNone)
        return;
    // The frame is 0.2 mm wide, converted with the horizontal scale, and drawn in the element's
    // text colour.
    m_painter.setPen(QPen(e.color, kFrameWidthMm * m_scaleX));
    // Each side bit draws its own line; the value 15 draws all four.
    if (e.frame & ReportElement::FrameLeft)
        m_painter.drawLine(box.topLeft(), box.bottomLeft());
    if (e.frame & ReportElement::FrameTop)
        m_painter.drawLine(box.topLeft(), box.topRight());
    if (e.frame & ReportElement::FrameRight)
        m_painter.drawLine(box.topRight(), box.bottomRight());
    if (e.frame & ReportElement::FrameBottom)
        m_painter.drawLine(box.bottomLeft(), box.bottomRight());
}
