/*
 * Reads a report template from XML into a ReportTemplate. Parser wraps a QXmlStreamReader and
 * reads depth first: the <report> root, at most one <page>, and <band> elements holding <text> and
 * <picture> elements. Each element's attributes are checked against its allowed list and converted
 * by small typed readers (text, number, flag, color, choice). Every problem goes through fail,
 * which throws ReportTemplate::error with the reader's current line or a given one. Once the whole
 * document is read, run checks the band order and that the bands fit the page; load and parse are
 * the entry points.
 */
#include "reports/ReportTemplateReader.h"

#include "Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QXmlStreamReader>
#include <stdexcept>

namespace {

// Maps the kind attribute of <band> to a band kind; the names match case-sensitively.
const QHash<QString, ReportBand::Kind>& bandKinds()
{
    static const QHash<QString, ReportBand::Kind> kinds{
        {QStringLiteral("title"), ReportBand::Kind::Title},
        {QStringLiteral("pageHeader"), ReportBand::Kind::PageHeader},
        {QStringLiteral("groupHeader"), ReportBand::Kind::GroupHeader},
        {QStringLiteral("data"), ReportBand::Kind::Data},
        {QStringLiteral("pageFooter"), ReportBand::Kind::PageFooter},
    };
    return kinds;
}

class Parser
{
public:
    Parser(const QByteArray& data, const QString& path)
        : m_xml(data)
        , m_path(path)
    {}

    ReportTemplate run()
    {
        ReportTemplate t;
        t.filePath = m_path;
        // Without a <page> element the report uses A4 portrait with no margins.
        t.page = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                             QPageLayout::Millimeter);
        // This is false for an empty or unreadable document, which then gets the "no <report>"
        // message.
        if (!m_xml.readNextStartElement())
            fail(QStringLiteral("no <report> element"));
        if (m_xml.name() != u"report")
            fail(QStringLiteral("the root element is <%1>, not <report>").arg(m_xml.name()));
        checkAttributes({QStringLiteral("name"), QStringLiteral("version")});
        bool pageSeen = false;
        // Each call enters the next child of <report> and returns false at </report> or on an XML
        // error. Every reader below ends at its element's end tag, so the loop can go on.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"page") {
                if (pageSeen)
                    fail(QStringLiteral("more than one <page>"));
                pageSeen = true;
                t.page = readPage();
            } else if (m_xml.name() == u"band") {
                t.bands << readBand();
            } else {
                fail(QStringLiteral("unknown element <%1> in <report>").arg(m_xml.name()));
            }
        }
        // An XML error also ends the loop above, so it is reported here rather than taken for the
        // end of the document.
        if (m_xml.hasError())
            fail(QStringLiteral("malformed XML: %1").arg(m_xml.errorString()));
        // Both checks need every band and the page, so they run only after reading.
        checkBandOrder(t);
        checkFit(t);
        return t;
    }

private:
    // line -1: where the reader stands; 0: the template as a whole.
    [[noreturn]] void fail(const QString& problem, qint64 line = -1) const
    {
        // A line of 0 gives a message without a line part.
        throw ReportTemplate::error(m_path, line < 0 ? m_xml.lineNumber() : line, problem);
    }

    void checkAttributes(std::initializer_list<QString> allowed)
    {
        for (const QXmlStreamAttribute& a : m_xml.attributes()) {
            // Attribute names must match exactly, so a misspelt or wrongly cased attribute is an
            // error rather than being ignored.
            if (std::find(allowed.begin(), allowed.end(), a.name()) == allowed.end())
                fail(
                    QStringLiteral("unknown attribute \"%1\" of <%2>").arg(a.name(), m_xml.name()));
        }
    }

    QString text(const QString& name, const QString& fallback = {}) const
    {
        const auto attrs = m_xml.attributes();
        // An attribute that is present but empty gives empty text, not the fallback.
        return attrs.hasAttribute(name) ? attrs.value(name).toString() : fallback;
    }

    qreal number(const QString& name, qreal fallback, bool required = false) const
    {
        if (!m_xml.attributes().hasAttribute(name)) {
            if (required)
                fail(QStringLiteral("<%1> needs the attribute \"%2\"").arg(m_xml.name(), name));
            return fallback;
        }
        bool ok = false;
        const qreal v = text(name).trimmed().toDouble(&ok);
        // Negative and unparsable values are rejected: height="-5" and x="abc" fail, while " 3.5 "
        // reads as 3.5.
        if (!ok || v < 0)
            fail(QStringLiteral("\"%1\" of <%2> is \"%3\", not a number of 0 or more")
                     .arg(name, m_xml.name(), text(name)));
        return v;
    }

    bool flag(const QString& name) const
    {
        // A missing attribute reads as false. true, false, 1 and 0 are accepted in any case, so
        // "yes" is an error.
        const QString v = text(name, QStringLiteral("false")).trimmed().toLower();
        if (v == u"true" || v == u"1")
            return true;
        if (v == u"false" || v == u"0")
            return false;
        fail(QStringLiteral("\"%1\" of <%2> is \"%3\", not true or false")
                 .arg(name, m_xml.name(), v));
    }

    QColor color(const QString& name, const QColor& fallback = {}) const
    {
        if (!m_xml.attributes().hasAttribute(name))
            return fallback;
        // QColor::fromString accepts colour names and #-hex forms. A missing attribute returns
        // fallback, which by default is an invalid colour meaning none.
        const QColor c = QColor::fromString(text(name).trimmed());
        if (!c.isValid())
            fail(QStringLiteral("\"%1\" of <%2> is \"%3\", not a colour")
                     .arg(name, m_xml.name(), text(name)));
        return c;
    }

    template <typename T>
    T choice(const QString& name, const QHash<QString, T>& values, T fallback) const
    {
        if (!m_xml.attributes().hasAttribute(name))
            return fallback;
        const QString v = text(name).trimmed();
        if (!values.contains(v)) {
            // Keys are sorted so that the message lists the choices in the same order every time,
            // since QHash order is not fixed. Values match case-sensitively.
            QStringList keys = values.keys();
            keys.sort();
            fail(QStringLiteral("\"%1\" of <%2> is \"%3\"; it must be one of: %4")
                     .arg(name, m_xml.name(), v, keys.join(QStringLiteral(", "))));
        }
        return values.value(v);
    }

    ReportExpression expression(const QString& source, qint64 line)
    {
        // A syntax error in the expression becomes a template error at the element's own start
        // line, because after reading text content the reader stands further on.
        try {
            return ReportExpression(source);
        } catch (const std::invalid_argument& e) {
            fail(QString::fromStdString(e.what()), line);
        }
    }

    QPageLayout readPage()
    {
        checkAttributes({QStringLiteral("size"), QStringLiteral("orientation"),
                         QStringLiteral("margins"), QStringLiteral("marginLeft"),
                         QStringLiteral("marginTop"), QStringLiteral("marginRight"),
                         QStringLiteral("marginBottom")});
        static const QHash<QString, QPageSize::PageSizeId> sizes{
            {QStringLiteral("A3"), QPageSize::A3},
            {QStringLiteral("A4"), QPageSize::A4},
            {QStringLiteral("A5"), QPageSize::A5},
            {QStringLiteral("Letter"), QPageSize::Letter},
            {QStringLiteral("Legal"), QPageSize::Legal},
        };
        static const QHash<QString, QPageLayout::Orientation> orientations{
            {QStringLiteral("portrait"), QPageLayout::Portrait},
            {QStringLiteral("landscape"), QPageLayout::Landscape},
        };
        const auto size = choice(QStringLiteral("size"), sizes, QPageSize::A4);
        const auto orientation =
            choice(QStringLiteral("orientation"), orientations, QPageLayout::Portrait);
        // margins sets all four sides, and each marginX overrides one of them: margins="10"
        // marginLeft="25" gives 25, 10, 10, 10.
        const qreal all = number(QStringLiteral("margins"), 0);
        const QMarginsF margins(number(QStringLiteral("marginLeft"), all),
                                number(QStringLiteral("marginTop"), all),
                                number(QStringLiteral("marginRight"), all),
                                number(QStringLiteral("marginBottom"), all));
        QPageLayout layout(QPageSize(size), orientation, QMarginsF(), QPageLayout::Millimeter);
        const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
        // On A4 portrait (210 by 297 mm), left and right margins of 105 each already fail.
        if (margins.left() + margins.right() >= paper.width() ||
            margins.top() + margins.bottom() >= paper.height())
            fail(QStringLiteral("the margins leave no room on the page"));
        // Zero minimum margins let setMargins accept any margins that passed the check above, down
        // to 0.
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(margins);
        // Child elements of <page> are skipped without being read.
        m_xml.skipCurrentElement();
        return layout;
    }

    ReportBand readBand()
    {
        ReportBand band;
        band.line = static_cast<int>(m_xml.lineNumber());
        checkAttributes({QStringLiteral("kind"), QStringLiteral("height"),
                         QStringLiteral("dataset"), QStringLiteral("condition"),
                         QStringLiteral("startNewPage")});
        // A missing kind reads as empty text and fails as an unknown kind.
        const QString kind = text(QStringLiteral("kind"));
        if (!bandKinds().contains(kind))
            fail(QStringLiteral("unknown band kind \"%1\"").arg(kind));
        band.kind = bandKinds().value(kind);
        band.height = number(QStringLiteral("height"), 0, true);
        band.dataset = text(QStringLiteral("dataset")).trimmed();
        band.startNewPage = flag(QStringLiteral("startNewPage"));
        const QString condition = text(QStringLiteral("condition"));
        const bool isGroup = band.kind == ReportBand::Kind::GroupHeader;
        const bool isData = band.kind == ReportBand::Kind::Data;
        // Data bands need a dataset, and only they may name one. Group headers need a non-blank
        // condition, and only they may have condition or startNewPage.
        if (isData && band.dataset.isEmpty())
            fail(QStringLiteral("a data band needs the attribute \"dataset\""));
        if (!isData && !band.dataset.isEmpty())
            fail(QStringLiteral("only a data band names a dataset"));
        if (isGroup && condition.trimmed().isEmpty())
            fail(QStringLiteral("a group header needs the attribute \"condition\""));
        if (!isGroup && (!condition.isEmpty() || band.startNewPage))
            fail(QStringLiteral("only a group header has \"condition\" and \"startNewPage\""));
        if (isGroup) {
            band.condition = expression(condition, band.line);
            // A condition without brackets never changes its value, so it could never start a new
            // group.
            if (band.condition.isLiteral())
                fail(QStringLiteral("the group condition \"%1\" holds no [expression]")
                         .arg(condition));
        }
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"text")
                band.elements << readText();
            else if (m_xml.name() == u"picture")
                band.elements << readPicture();
            else
                fail(QStringLiteral("unknown element <%1> in a band").arg(m_xml.name()));
        }
        return band;
    }

    QRectF readRect()
    {
        // x and y default to 0; width and height must be given.
        return QRectF(number(QStringLiteral("x"), 0), number(QStringLiteral("y"), 0),
                      number(QStringLiteral("width"), 0, true),
                      number(QStringLiteral("height"), 0, true));
    }

    ReportElement startElement(ReportElement::Type type) const
    {
        ReportElement e;
        e.type = type;
        // Keeps the line of the start tag for later messages about the element.
        e.line = static_cast<int>(m_xml.lineNumber());
        return e;
    }
    ReportElement readText();
    ReportElement readPicture();

    void checkBandOrder(const ReportTemplate& t) const;
    void checkFit(const ReportTemplate& t) const;

    QXmlStreamReader m_xml;
    QString m_path;
};

ReportElement Parser::readText()
{
    ReportElement e = startElement(ReportElement::Type::Text);
    checkAttributes({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"),
                     QStringLiteral("height"), QStringLiteral("font"), QStringLiteral("size"),
                     QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("align"),
                     QStringLiteral("valign"), QStringLiteral("color"),
                     QStringLiteral("background"), QStringLiteral("gradientFrom"),
                     QStringLiteral("gradientTo"), QStringLiteral("gradientDirection"),
                     QStringLiteral("frame"), QStringLiteral("format"), QStringLiteral("hideWhen"),
                     QStringLiteral("hideValue")});
    e.rect = readRect();
    // The font family defaults to Arial and the size to 10 points. number already rejects negative
    // sizes, so the check below only adds 0.
    e.font = QFont(text(QStringLiteral("font"), QStringLiteral("Arial")));
    const qreal size = number(QStringLiteral("size"), 10);
    if (size <= 0)
        fail(QStringLiteral("a font size must be above 0"));
    e.font.setPointSizeF(size);
    e.font.setBold(flag(QStringLiteral("bold")));
    e.font.setItalic(flag(QStringLiteral("italic")));
    // Without ligatures a reader can search and copy the words of a PDF report; and
    // Latin text drawn unshaped is faster, which long reports feel.
    e.font.setStyleStrategy(QFont::PreferNoShaping);
    static const QHash<QString, Qt::Alignment> horizontal{
        {QStringLiteral("left"), Qt::AlignLeft},
        {QStringLiteral("center"), Qt::AlignHCenter},
        {QStringLiteral("right"), Qt::AlignRight}};
    static const QHash<QString, Qt::Alignment> vertical{
        {QStringLiteral("top"), Qt::AlignTop},
        {QStringLiteral("center"), Qt::AlignVCenter},
        {QStringLiteral("bottom"), Qt::AlignBottom}};
    // The horizontal and vertical choices are combined into one set of flags; without align and
    // valign the text is left aligned and centred vertically.
    e.alignment = choice(QStringLiteral("align"), horizontal, Qt::Alignment(Qt::AlignLeft)) |
                  choice(QStringLiteral("valign"), vertical, Qt::Alignment(Qt::AlignVCenter));
    e.color = color(QStringLiteral("color"), Qt::black);
    e.background = color(QStringLiteral("background"));
    e.gradientFrom = color(QStringLiteral("gradientFrom"));
    e.gradientTo = color(QStringLiteral("gradientTo"));
    // A gradient needs both colours; giving only one is an error rather than a plain background.
    if (e.gradientFrom.isValid() != e.gradientTo.isValid())
        fail(QStringLiteral("a gradient needs both \"gradientFrom\" and \"gradientTo\""));
    static const QHash<QString, Qt::Orientation> directions{
        {QStringLiteral("vertical"), Qt::Vertical}, {QStringLiteral("horizontal"), Qt::Horizontal}};
    e.gradientDirection = choice(QStringLiteral("gradientDirection"), directions, Qt::Vertical);
    static const QHash<QString, int> sides{{QStringLiteral("none"), ReportElement::FrameNone},
                                           {QStringLiteral("left"), ReportElement::FrameLeft},
                                           {QStringLiteral("top"), ReportElement::FrameTop},
                                           {QStringLiteral("right"), ReportElement::FrameRight},
                                           {QStringLiteral("bottom"), ReportElement::FrameBottom},
                                           {QStringLiteral("all"), 15}};
    // frame is a space-separated list of sides that are OR'ed together: "left top" gives 3, "all"
    // gives 15, and a missing or empty attribute gives no frame. Repeated sides change nothing.
    for (const QString& side : text(QStringLiteral("frame")).split(u' ', Qt::SkipEmptyParts)) {
        if (!sides.contains(side))
            fail(QStringLiteral("frame side \"%1\" is not one of: all, none, left, top, right, "
                                "bottom")
                     .arg(side));
        e.frame |= sides.value(side);
    }
    try {
        // An empty or missing format gives a format of kind None.
        e.format = ReportFormat(text(QStringLiteral("format")));
    } catch (const std::invalid_argument& ex) {
        fail(QStringLiteral("format \"%1\": %2")
                 .arg(text(QStringLiteral("format")), QString::fromStdString(ex.what())));
    }
    static const QHash<QString, ReportElement::HideWhen> rules{
        {QStringLiteral("never"), ReportElement::HideWhen::Never},
        {QStringLiteral("negative"), ReportElement::HideWhen::Negative},
        {QStringLiteral("zero"), ReportElement::HideWhen::Zero}};
    e.hideWhen = choice(QStringLiteral("hideWhen"), rules, ReportElement::HideWhen::Never);
    const QString hideValue = text(QStringLiteral("hideValue"));
    // hideValue is allowed only with a hideWhen other than never, so an explicit hideWhen="never"
    // with a hideValue also fails.
    if (!hideValue.isEmpty() && e.hideWhen == ReportElement::HideWhen::Never)
        fail(QStringLiteral("\"hideValue\" needs \"hideWhen\""));
    e.hideValue = expression(hideValue, e.line);
    // Every attribute is read before this call, since the call moves the reader to the end tag. A
    // child element inside <text> is an XML error.
    const QString content = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (m_xml.hasError())
        fail(QStringLiteral("malformed XML: %1").arg(m_xml.errorString()));
    e.text = expression(content, e.line);
    // The hide rule tests hideValue when one is given and the text otherwise; whichever it tests
    // must hold an expression to give a value.
    if (e.hideWhen != ReportElement::HideWhen::Never &&
        (hideValue.isEmpty() ? e.text : e.hideValue).isLiteral())
        fail(QStringLiteral("a hide rule needs an [expression] to test"), e.line);
    return e;
}

ReportElement Parser::readPicture()
{
    ReportElement e = startElement(ReportElement::Type::Picture);
    checkAttributes({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"),
                     QStringLiteral("height"), QStringLiteral("source"), QStringLiteral("file")});
    e.rect = readRect();
    const QString source = text(QStringLiteral("source"));
    const QString file = text(QStringLiteral("file"));
    // Exactly one of source and file must be given, so both together or neither fails.
    if (source.isEmpty() == file.isEmpty())
        fail(QStringLiteral("a picture needs either source=\"anemometer\" or a \"file\""));
    if (!source.isEmpty() && source != u"anemometer")
        fail(QStringLiteral("unknown picture source \"%1\"; the built-in one is \"anemometer\"")
                 .arg(source));
    if (!file.isEmpty()) {
        // A relative file is looked for beside the template: a template at /r/a.xml with
        // file="logo.png" loads /r/logo.png, while an absolute path is kept as it is.
        const QString imagePath = QFileInfo(m_path).dir().filePath(file);
        e.image = QImage(imagePath);
        if (e.image.isNull())
            fail(QStringLiteral("picture file \"%1\" cannot be read")
                     .arg(QDir::toNativeSeparators(imagePath)));
    }
    // Anything inside a picture element is skipped.
    m_xml.skipCurrentElement();
    return e;
}

void Parser::checkBandOrder(const ReportTemplate& t) const
{
    int titles = 0, headers = 0, footers = 0;
    for (qsizetype i = 0; i < t.bands.size(); ++i) {
        const ReportBand& b = t.bands[i];
        titles += b.kind == ReportBand::Kind::Title;
        headers += b.kind == ReportBand::Kind::PageHeader;
        footers += b.kind == ReportBand::Kind::PageFooter;
        // The counts are checked as they grow, so the message points at the second title, page
        // header or page footer.
        if (titles > 1 || headers > 1 || footers > 1)
            fail(QStringLiteral("a report has at most one title, page header and page footer"),
                 b.line);
        if (b.kind != ReportBand::Kind::GroupHeader)
            continue;
        // Group headers may follow one another, but the run must end at a data band: group, group,
        // data is accepted, while group, pageFooter is not.
        qsizetype next = i + 1;
        while (next < t.bands.size() && t.bands[next].kind == ReportBand::Kind::GroupHeader)
            ++next;
        if (next == t.bands.size() || t.bands[next].kind != ReportBand::Kind::Data)
            fail(QStringLiteral("a group header must be followed by its data band"), b.line);
    }
}

void Parser::checkFit(const ReportTemplate& t) const
{
    // paintRect is the page inside its margins, so A4 portrait with 10 mm margins gives a height
    // of 277 mm.
    const qreal pageHeight = t.page.paintRect(QPageLayout::Millimeter).height();
    qreal fixed = 0;
    qreal title = 0;
    for (const ReportBand& b : t.bands) {
        if (b.kind == ReportBand::Kind::PageHeader || b.kind == ReportBand::Kind::PageFooter)
            fixed += b.height;
        else if (b.kind == ReportBand::Kind::Title)
            title = b.height;
    }
    // The title is counted only in this check; the room left for flowing bands subtracts the page
    // header and footer but not the title.
    if (fixed + title > pageHeight)
        fail(QStringLiteral("the title, page header and page footer are higher than the page"), 0);
    for (const ReportBand& b : t.bands) {
        const bool flowing =
            b.kind == ReportBand::Kind::GroupHeader || b.kind == ReportBand::Kind::Data;
        // For example, 277 mm with a 20 mm header and a 15 mm footer leaves 242 mm, so a 250 mm
        // data band fails.
        if (flowing && b.height > pageHeight - fixed)
            fail(QStringLiteral("the band is higher than the room a page leaves for it"), b.line);
    }
}

} // namespace

namespace ReportTemplateReader {

ReportTemplate load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EReportError(QStringLiteral("Report template \"%1\" cannot be read: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    // Reads the whole file into memory and parses it, keeping path for messages and for finding
    // picture files.
    return parse(file.readAll(), path);
}

ReportTemplate parse(const QByteArray& data, const QString& path)
{
    // Each call uses a new Parser, so separate parses share no state.
    return Parser(data, path).run();
}

} // namespace ReportTemplateReader
