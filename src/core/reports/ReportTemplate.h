#pragma once

#include "reports/ReportExpression.h"
#include "reports/ReportFormat.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

// One thing drawn on a band: a text field or a picture. Positions and sizes are in
// millimetres from the band's top left corner.
struct ReportElement
{
    enum class Type
    {
        Text,
        Picture
    };
    enum class HideWhen
    {
        Never,
        Negative,
        Zero
    };
    enum FrameSide
    {
        FrameNone = 0,
        FrameLeft = 1,
        FrameTop = 2,
        FrameRight = 4,
        FrameBottom = 8
    };

    Type type = Type::Text;
    QRectF rect;
    int line = 0; // where the element stands in its template, for messages

    // Text fields.
    ReportExpression text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black;
    QColor background;   // invalid: none
    QColor gradientFrom; // both valid: a gradient fill instead
    QColor gradientTo;
    Qt::Orientation gradientDirection = Qt::Vertical;
    int frame = FrameNone;
    ReportFormat format;
    HideWhen hideWhen = HideWhen::Never;
    ReportExpression hideValue; // what the rule tests; empty: the text's first value

    // Pictures: a picture file, or the built-in anemometer when image is null.
    QImage image;
};

// A horizontal strip of the page printed once, per page, per group or per row.
struct ReportBand
{
    enum class Kind
    {
        Title,
        PageHeader,
        GroupHeader,
        Data,
        PageFooter
    };

    Kind kind = Kind::Data;
    qreal height = 0; // millimetres
    int line = 0;
    QString dataset;            // data bands: the dataset whose rows they print
    ReportExpression condition; // group headers: a new group starts when its value changes
    bool startNewPage = false;  // group headers: each group after the first on a new page
    QList<ReportElement> elements;
};

class EReportError;

// A report layout read from a template file.
struct ReportTemplate
{
    QString filePath;
    QPageLayout page;
    QList<ReportBand> bands;

    // The error for a problem at a line of this template (0: the template as a whole).
    static EReportError error(const QString& filePath, qint64 line, const QString& problem);
    EReportError error(qint64 line, const QString& problem) const;
};
