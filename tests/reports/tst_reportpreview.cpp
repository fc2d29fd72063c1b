/*
 * Tests ReportPreview over one all-units engine that initTestCase prepares once; three event rows
 * for three units give three pages. Each test builds a fresh preview on that shared engine. The
 * tests check the printer's page layout taken from the template, printing a chosen page range
 * through the paintRequested signal, Save as PDF through a replaceable path chooser, and the error
 * dialog for a path that cannot be written. Page texts are read back from the PDFs with pdfPages,
 * and ScriptedDialogs records the dialogs the preview raises.
 */
#include "PdfText.h"
#include "ScriptedDialogs.h"

#include "platform/Clock.h"
#include "reports/ReportEngine.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRows.h"
#include "reports/ReportTemplateReader.h"
#include "settings/CrnConstTypes.h"

#include <QAction>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

class TstReportPreview : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // m_rows is declared before m_engine, so it is destroyed after the engine. initTestCase hands
    // the engine the address of these rows.
    ReportRows m_rows{{"DownLoad", "PeakSpeed", "ErrorStr", "DateTime", "SetLimit", "DownLoad",
                       "CraneID", "Description"}};
    std::unique_ptr<ReportEngine> m_engine;

private slots:
    void initTestCase()
    {
        Clock::setSource([] { return QDateTime(QDate(2025, 6, 1), QTime(9, 30, 15)); });
        // Unit n gets CraneID 500+n, so the third page shows serial number 503. Every row has
        // SetLimit -1.
        for (int unit = 1; unit <= 3; ++unit)
            m_rows.append({unit, 12.5, QStringLiteral("Peak of unit %1").arg(unit),
                           QDateTime(QDate(2024, 3, unit), QTime(10, 0)), -1, unit,
                           QString::number(500 + unit), QStringLiteral("Crane %1").arg(unit)});
        m_engine = std::make_unique<ReportEngine>(ReportTemplateReader::load(
            QStringLiteral(GUSTREL_BIN_DIR "/") + CrnConst::allUnitsReportFileName()));
        m_engine->setDataset("EventQueryDataSet", &m_rows);
        m_engine->setVariable("FromDate", 0);
        m_engine->setVariable("ToDate", 0);
        // If initTestCase fails, QtTest skips every other test, so none of them runs on an
        // unprepared engine.
        QCOMPARE(m_engine->prepare(), 3);
    }
    void cleanupTestCase() { Clock::setSource({}); }

    void printerTakesTheTemplatePage()
    {
        ReportPreview preview(*m_engine);
        const QPageLayout layout = preview.printer()->pageLayout();
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        QCOMPARE(layout.orientation(), QPageLayout::Portrait);
        // The printer takes A4 portrait with 5 mm margins from the template page.
        QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(5, 5, 5, 5));
        QVERIFY(preview.findChild<QToolBar*>()->actions().contains(preview.saveAsPdfAction()));
        QCOMPARE(preview.saveAsPdfAction()->text(), QStringLiteral("Save as PDF"));
    }

    void printsThePagesAskedFor_data()
    {
        // 0 for both ends means no range is set, so every page prints; other values are 1-based
        // page numbers.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("footers");
        QTest::newRow("all pages")
            << 0 << 0 << QStringList{"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"};
        QTest::newRow("pages 2 to 3") << 2 << 3 << QStringList{"Page 2 of 3", "Page 3 of 3"};
        QTest::newRow("page 2 alone") << 2 << 2 << QStringList{"Page 2 of 3"};
    }
    void printsThePagesAskedFor()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, footers);
        ReportPreview preview(*m_engine);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = m_dir.filePath(QStringLiteral("printed-%1-%2.pdf").arg(from).arg(to));
        printer.setOutputFileName(path);
        printer.setPageLayout(m_engine->pageLayout());
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        // Emitting the signal directly runs the preview's print handler on this printer.
        emit preview.paintRequested(&printer);
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), footers.size());
        for (int i = 0; i < pages.size(); ++i)
            QVERIFY2(pages[i].contains(footers[i]), qPrintable(pages[i]));
    }

    void saveAsPdfWritesTheChosenFile()
    {
        ReportPreview preview(*m_engine);
        const QString path = m_dir.filePath("saved.pdf");
        // The chooser stands in for asking the user and returns the path to write.
        preview.setPdfPathChooser([&] { return path; });
        preview.saveAsPdfAction()->trigger();
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages[2].contains("Serial Number: 503"));
    }

    void saveAsPdfCancelledWritesNothing()
    {
        ScriptedDialogs dialogs;
        ReportPreview preview(*m_engine);
        // An empty path from the chooser counts as a cancel, and no dialog is shown.
        preview.setPdfPathChooser([] { return QString(); });
        preview.saveAsPdfAction()->trigger();
        QVERIFY(dialogs.shown().isEmpty());
    }

    void unwritablePdfIsToldToTheUser()
    {
        ScriptedDialogs dialogs;
        ReportPreview preview(*m_engine);
        const QString path = m_dir.filePath("no/such/folder/report.pdf");
        // saveAsPdf returns false when the folder does not exist, and shows one error that names
        // the path with native separators.
        QVERIFY(!preview.saveAsPdf(path));
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown()[0].kind, Dialogs::Kind::Error);
        QVERIFY2(dialogs.shown()[0].text.contains(QDir::toNativeSeparators(path)),
                 qPrintable(dialogs.shown()[0].text));
    }
};

QTEST_MAIN(TstReportPreview)
#include "tst_reportpreview.moc"
