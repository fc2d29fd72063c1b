/*
 * Tests the report template reader on the two shipped templates, on an inline template that uses
 * most element attributes, and on a table of broken templates. Shipped templates are loaded from
 * the folder named by GUSTREL_BIN_DIR and checked for page setup and band order. The inline case
 * goes through parse, which takes a name for messages directly. Each faulty case is written to a
 * temporary file and loaded, and the thrown EReportError must name both the native path and the
 * expected problem. The helper report() wraps bands in a valid report with an A4 page, so each
 * fault row differs only in the part under test.
 */
#include "Errors.h"
#include "reports/ReportTemplateReader.h"
#include "settings/CrnConstTypes.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A template around the given bands, with the usual page.
QByteArray report(const QByteArray& bands)
{
    // The page is A4 with 5 mm margins on every side, so a fault row built with this helper fails
    // only because of its bands.
    return "<?xml version=\"1.0\"?>\n<report>\n<page size=\"A4\" margins=\"5\"/>\n" + bands +
           "\n</report>\n";
}

// A minimal valid data band with one text field that reads a dataset field; it is appended after a
// group header because the header must be followed by a data band.
const QByteArray kData = "<band kind=\"data\" height=\"5\" dataset=\"Events\">"
                         "<text width=\"20\" height=\"5\">[Events.\"ErrorStr\"]</text></band>";

} // namespace

class TstReportTemplate : public QObject
{
    Q_OBJECT

private slots:
    // Each row names one shipped template file, and both are expected to share the same page and
    // band layout.
    void shippedTemplatesLoad_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("one unit") << CrnConst::oneUnitReportFileName();
        QTest::newRow("all units") << CrnConst::allUnitsReportFileName();
    }
    void shippedTemplatesLoad()
    {
        QFETCH(QString, file);
        // load throws EReportError on any fault, which fails the test here instead of returning a
        // partial template.
        const ReportTemplate t =
            ReportTemplateReader::load(QStringLiteral(GUSTREL_BIN_DIR "/") + file);
        QCOMPARE(t.page.pageSize().id(), QPageSize::A4);
        QCOMPARE(t.page.orientation(), QPageLayout::Portrait);
        QCOMPARE(t.page.margins(QPageLayout::Millimeter), QMarginsF(5, 5, 5, 5));
        QList<ReportBand::Kind> kinds;
        for (const ReportBand& b : t.bands)
            kinds << b.kind;
        using K = ReportBand::Kind;
        // The band order must be title, page header, group header, data, page footer; the index 3
        // used next relies on this order.
        QCOMPARE(kinds,
                 (QList<K>{K::Title, K::PageHeader, K::GroupHeader, K::Data, K::PageFooter}));
        QCOMPARE(t.bands[3].dataset, QStringLiteral("EventQueryDataSet"));
    }

    void readsWhatItIsGiven()
    {
        // The &quot; entities put quoted field names inside the bracketed expressions, and
        // "inline.fr3" is only the name used in messages, so no file is needed.
        const ReportTemplate t = ReportTemplateReader::parse(
            "<report><page size=\"Letter\" orientation=\"landscape\" margins=\"10\" "
            "marginTop=\"12\"/>"
            "<band kind=\"groupHeader\" height=\"8\" condition=\"[Events.&quot;Unit&quot;]\" "
            "startNewPage=\"true\"><text x=\"1.5\" y=\"2\" width=\"50\" height=\"6\" "
            "font=\"Courier\" size=\"12\" bold=\"true\" align=\"right\" valign=\"bottom\" "
            "color=\"#102030\" frame=\"top bottom\" format=\"%2.1fm/s\" hideWhen=\"negative\">"
            "Limit [Events.&quot;Limit&quot;]</text></band>" +
                kData + "</report>",
            "inline.fr3");
        QCOMPARE(t.page.pageSize().id(), QPageSize::Letter);
        QCOMPARE(t.page.orientation(), QPageLayout::Landscape);
        // margins="10" sets all four sides and marginTop="12" then overrides the top only, giving
        // left 10, top 12, right 10, bottom 10 in QMarginsF order.
        QCOMPARE(t.page.margins(QPageLayout::Millimeter), QMarginsF(10, 12, 10, 10));
        const ReportBand& group = t.bands[0];
        QVERIFY(group.startNewPage);
        // The condition's first part holds the bare field name, with its quotes removed.
        QCOMPARE(group.condition.parts()[0].field, QStringLiteral("Unit"));
        const ReportElement& e = group.elements[0];
        // x, y, width and height form the element's rect inside the band, and fractional values
        // such as 1.5 are kept.
        QCOMPARE(e.rect, QRectF(1.5, 2, 50, 6));
        QCOMPARE(e.font.pointSizeF(), 12.0);
        QVERIFY(e.font.bold());
        QCOMPARE(e.alignment, Qt::AlignRight | Qt::AlignBottom);
        QCOMPARE(e.color, QColor(0x10, 0x20, 0x30));
        // frame lists sides separated by spaces, and they are combined as flags.
        QCOMPARE(e.frame, ReportElement::FrameTop | ReportElement::FrameBottom);
        // A pattern with one %f conversion is classed as a number format; the "bad format" row
        // shows that two conversions are rejected.
        QCOMPARE(e.format.kind(), ReportFormat::Kind::Number);
        QCOMPARE(e.hideWhen, ReportElement::HideWhen::Negative);
        // "Limit [Events."Limit"]" splits into the literal "Limit " and one expression, so there
        // are two parts.
        QCOMPARE(e.text.parts().size(), 2);
    }

    // Each row holds template bytes and a piece of text that the error message must contain.
    void faultsAreReportedWithFileAndProblem_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("problem");
        QTest::newRow("malformed XML")
            << report("<band kind=\"data\" height=\"5\" dataset=\"E\">") << "malformed XML";
        QTest::newRow("not a report") << QByteArray("<page/>") << "not <report>";
        // An empty file gets its own message, distinct from a file whose root element is wrong.
        QTest::newRow("empty file") << QByteArray() << "no <report> element";
        QTest::newRow("unknown band kind")
            << report("<band kind=\"summary\" height=\"5\"/>") << "unknown band kind \"summary\"";
        QTest::newRow("unknown element") << report("<line/>") << "unknown element <line>";
        QTest::newRow("unknown element in band")
            << report("<band kind=\"title\" height=\"5\"><memo/></band>")
            << "unknown element <memo>";
        // "hight" is misspelt, and an unknown attribute is an error rather than being ignored.
        QTest::newRow("unknown attribute")
            << report("<band kind=\"title\" hight=\"5\"/>") << "unknown attribute \"hight\"";
        QTest::newRow("band without height")
            << report("<band kind=\"title\"/>") << "needs the attribute \"height\"";
        // A height of 0 is allowed; only negative values fail.
        QTest::newRow("negative height")
            << report("<band kind=\"title\" height=\"-4\"/>") << "not a number of 0 or more";
        QTest::newRow("data band without dataset")
            << report("<band kind=\"data\" height=\"5\"/>") << "needs the attribute \"dataset\"";
        // A group header needs a data band after it, and the next row shows that the condition is
        // also required even when that band is present.
        QTest::newRow("group header alone")
            << report("<band kind=\"groupHeader\" height=\"5\" condition=\"[E.&quot;F&quot;]\"/>")
            << "followed by its data band";
        QTest::newRow("group header without condition")
            << report("<band kind=\"groupHeader\" height=\"5\"/>" + kData)
            << "needs the attribute \"condition\"";
        QTest::newRow("two titles") << report("<band kind=\"title\" height=\"5\"/>"
                                              "<band kind=\"title\" height=\"5\"/>")
                                    << "at most one title";
        // 400 exceeds the height of an A4 page even before margins (297 mm less 10 mm of margins
        // leaves 287).
        QTest::newRow("band higher than the page")
            << report("<band kind=\"data\" height=\"400\" dataset=\"E\"/>") << "higher than";
        QTest::newRow("unknown page size")
            << QByteArray("<report><page size=\"B7\"/></report>") << "\"size\" of <page> is \"B7\"";
        // Margins of 150 on each side leave no printable area on the page.
        QTest::newRow("margins fill the page")
            << QByteArray("<report><page margins=\"150\"/></report>") << "no room on the page";
        QTest::newRow("bad colour")
            << report("<band kind=\"title\" height=\"5\"><text width=\"5\" height=\"5\" "
                      "color=\"blurple\">x</text></band>")
            << "not a colour";
        QTest::newRow("bad format")
            << report("<band kind=\"title\" height=\"5\"><text width=\"5\" height=\"5\" "
                      "format=\"%2.1f %2.1f\">x</text></band>")
            << "format \"%2.1f %2.1f\"";
        // The expression opens a [ but never closes it.
        QTest::newRow("bad expression")
            << report("<band kind=\"title\" height=\"5\"><text width=\"5\" height=\"5\">"
                      "Page [Page</text></band>")
            << "unclosed [";
        // A hide rule needs an expression to test, and plain literal text has none.
        QTest::newRow("hide rule with nothing to test")
            << report("<band kind=\"title\" height=\"5\"><text width=\"5\" height=\"5\" "
                      "hideWhen=\"zero\">From Date</text></band>")
            << "needs an [expression]";
        // Only gradientFrom is set, but both ends of a gradient are required.
        QTest::newRow("one gradient colour")
            << report("<band kind=\"title\" height=\"5\"><text width=\"5\" height=\"5\" "
                      "gradientFrom=\"grey\">x</text></band>")
            << "needs both";
        // An unreadable picture file is reported when the template is loaded.
        QTest::newRow("missing picture file")
            << report("<band kind=\"title\" height=\"5\"><picture width=\"5\" height=\"5\" "
                      "file=\"nowhere.png\"/></band>")
            << "nowhere.png\" cannot be read";
        QTest::newRow("unknown picture source")
            << report("<band kind=\"title\" height=\"5\"><picture width=\"5\" height=\"5\" "
                      "source=\"logo\"/></band>")
            << "unknown picture source \"logo\"";
    }
    void faultsAreReportedWithFileAndProblem()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        // The temporary file carries a shipped template's file name, and QTemporaryDir removes it
        // with its folder when the test ends.
        const QString path = dir.filePath(CrnConst::allUnitsReportFileName());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(xml);
        // Closing flushes the bytes before load opens the same path.
        file.close();
        try {
            ReportTemplateReader::load(path);
            // Reaching this line means a faulty template was accepted.
            QFAIL("the template was accepted");
        } catch (const EReportError& e) {
            QCOMPARE(e.className(), QStringLiteral("EReportError"));
            // The path must appear in native separator form, for example with backslashes on
            // Windows.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
            QVERIFY2(e.message().contains(problem), qPrintable(e.message()));
        }
    }

    void missingFileIsReported()
    {
        QTemporaryDir dir;
        // The file is never created, so load reaches the unreadable-file case instead of a parse
        // fault.
        const QString path = dir.filePath("absent.fr3");
        try {
            ReportTemplateReader::load(path);
            QFAIL("a missing file was accepted");
        } catch (const EReportError& e) {
            QVERIFY2(e.message().contains("absent.fr3\" cannot be read"), qPrintable(e.message()));
        }
    }
};

// QTEST_MAIN creates a GUI application object here, unlike the GUI-less main used by the settings
// tests.
QTEST_MAIN(TstReportTemplate)
#include "tst_reporttemplate.moc"
