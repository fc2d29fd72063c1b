/*
 * Shows caption, separator and data as one plain-text label, and rebuilds the whole text whenever
 * the data part changes.
 */
#include "app/CaptionDataLabel.h"

CaptionDataLabel::CaptionDataLabel(const QString& caption, const QString& separator,
                                   const QString& data, QWidget* parent)
    : QLabel(parent)
    , m_caption(caption)
    , m_separator(separator)
    , m_data(data)
{
    // Plain text, so data containing '<' is shown as typed and never read as markup.
    setTextFormat(Qt::PlainText);
    refresh();
}

void CaptionDataLabel::setData(const QString& data)
{
    m_data = data;
    refresh();
}

void CaptionDataLabel::refresh()
{
    // Single spaces around the separator: "Speed", ":", "12" shows "Speed : 12".
    setText(m_caption + QLatin1Char(' ') + m_separator + QLatin1Char(' ') + m_data);
}
