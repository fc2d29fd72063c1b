// The main window's controls, as the user sees them at start. Behaviour lives in the
// other TMainFrm files.
#include "BuildInfo.h"
#include "app/CaptionDataLabel.h"
#include "app/TMainFrm.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sets the Qt object name from a Latin-1 C string and returns the same pointer with its own type,
// so one expression can create, name and assign a widget.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Gives the tab page an empty vertical layout; the page builders later call layout()->addWidget on
// it, so a page without this layout could not take its content.
QWidget* page(const char* name)
{
    auto* w = named(new QWidget, name);
    new QVBoxLayout(w);
    return w;
}

// The font is scaled from the label's inherited point size, e.g. scale 1.6 on a 9 pt font gives
// 14.4 pt. The geometry is in the parent's coordinates.
QLabel* rightLabel(QWidget* parent, const char* name, const QString& text, qreal scale, bool bold,
                   const QRect& where)
{
    auto* label = named(new QLabel(text, parent), name);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * scale);
    f.setBold(bold);
    label->setFont(f);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(where);
    return label;
}

} // namespace

void TMainFrm::buildMenu()
{
    // One "DataBase" menu with two actions, split by a separator; each action is wired to its
    // click handler on the main window.
    MainMenu = named(new QMenuBar(this), "MainMenu");
    DataBase1 = named(MainMenu->addMenu(QStringLiteral("DataBase")), "DataBase1");
    ClearOldRecords =
        named(DataBase1->addAction(QStringLiteral("Clear Old Records")), "ClearOldRecords");
    DataBase1->addSeparator();
    LoadDatabaseFile1 =
        named(DataBase1->addAction(QStringLiteral("&Load Database File")), "LoadDatabaseFile1");
    setMenuBar(MainMenu);
    connect(ClearOldRecords, &QAction::triggered, this, &TMainFrm::ClearOldRecordsClick);
    connect(LoadDatabaseFile1, &QAction::triggered, this, &TMainFrm::LoadDatabaseFile1Click);
}

void TMainFrm::buildTopPanel()
{
    // TopPanel gets no parent here; buildPages puts it into the central layout. Its fixed height
    // of 114 holds the group place, which starts at y 2 and is 108 high and so ends at 110, plus a
    // 4 px margin.
    TopPanel = named(new QWidget, "TopPanel");
    TopPanel->setFixedHeight(114);

    // The two group boxes share one place; page changes switch between them.
    const QRect groupPlace(4, 2, 340, 108);
    DownloadGB = named(new QGroupBox(QStringLiteral(" Data Logger "), TopPanel), "DownloadGB");
    DownloadGB->setGeometry(groupPlace);
    DownloadLBL =
        named(new CaptionDataLabel(QStringLiteral("Unit Description"), QStringLiteral(":"),
                                   QStringLiteral("Data"), DownloadGB),
              "DownloadLBL");
    DownloadLBL->setGeometry(12, 24, 316, 20);
    PrintBtn = named(new QPushButton(QStringLiteral("&Print"), DownloadGB), "PrintBtn");
    PrintBtn->resize(100, 30);
    // Only the size of PrintBtn is set here, so it sits at the group box's origin.
    connect(PrintBtn, &QPushButton::clicked, this, &TMainFrm::PrintSelectClick);

    LogFileGB = named(new QGroupBox(QStringLiteral("Log File"), TopPanel), "LogFileGB");
    LogFileGB->setGeometry(groupPlace);
    ReadingFileLBL = named(new CaptionDataLabel(QStringLiteral("Reading File"), QStringLiteral(":"),
                                                QStringLiteral("---"), LogFileGB),
                           "ReadingFileLBL");
    ReadingFileLBL->setGeometry(12, 22, 316, 18);
    ReadLogFileBTN =
        named(new QPushButton(QStringLiteral("R&ead Log File"), LogFileGB), "ReadLogFileBTN");
    ReadLogFileBTN->setGeometry(12, 48, 120, 30);
    DeleteOnReadCB = named(new QCheckBox(QStringLiteral("Delete DataFile on Read"), LogFileGB),
                           "DeleteOnReadCB");
    DeleteOnReadCB->setGeometry(144, 46, 190, 24);
    BackupOnReadCB = named(new QCheckBox(QStringLiteral("Backup DataFile on Read"), LogFileGB),
                           "BackupOnReadCB");
    BackupOnReadCB->setGeometry(144, 72, 190, 24);
    connect(ReadLogFileBTN, &QPushButton::clicked, this, &TMainFrm::ReadLogFileBTNClick);
    connect(DeleteOnReadCB, &QCheckBox::clicked, this, &TMainFrm::DeleteOnReadCBClick);
    connect(BackupOnReadCB, &QCheckBox::clicked, this, &TMainFrm::BackupOnReadCBClick);

    // The logo frame starts at x 350, 6 px right of the group place's edge at 4 + 340 = 344, and
    // it reaches x 677.
    auto* logo = named(new QFrame(TopPanel), "LogoPanel");
    logo->setFrameShape(QFrame::StyledPanel);
    logo->setGeometry(350, 6, 327, 104);
    LogoPanel = logo;
    LogoImage = named(new QLabel(LogoPanel), "LogoImage");
    LogoImage->setGeometry(6, 4, 84, 96);
    // Any pixmap set later is stretched to the label's 84×96 box, not shown at its own size.
    LogoImage->setScaledContents(true);
    Title2 = rightLabel(LogoPanel, "Title2", QStringLiteral("Gustrel"), 1.6, true,
                        QRect(92, 6, 226, 34));
    Title3 = rightLabel(LogoPanel, "Title3", QStringLiteral("Data Viewing Package"), 1.15, false,
                        QRect(92, 42, 226, 24));
    // Takes the last four characters of the build's release date string as the year, so that
    // string must end with the year.
    const QString releaseYear = QString::fromUtf8(buildinfo::ReleaseDate).right(4);
    YearsLBL = rightLabel(LogoPanel, "YearsLBL",
                          QStringLiteral("Copyright \u00a9 Orvanta 2016 - ") + releaseYear, 0.9,
                          false, QRect(92, 74, 226, 20));
}

void TMainFrm::buildPages()
{
    // The tab order fixes the index that PageCtrlChange receives: 0 is the viewer, 1 the log file
    // list, 2 the unit register.
    PageCtrl = named(new QTabWidget, "PageCtrl");
    DBViewerSHT = page("DBViewerSHT");
    LogFileListSHT = page("LogFileListSHT");
    UnitRegisterSHT = page("UnitRegisterSHT");
    PageCtrl->addTab(DBViewerSHT, QStringLiteral("Database Viewer"));
    PageCtrl->addTab(LogFileListSHT, QStringLiteral("Log File List"));
    PageCtrl->addTab(UnitRegisterSHT, QStringLiteral("Unit Register"));
    // The connection is made after the tabs are added, so the currentChanged that the first addTab
    // emits does not reach PageCtrlChange.
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TMainFrm::PageCtrlChange);
    buildLogFilePage();
    buildImportMenus();

    auto* central = named(new QWidget, "MainPanel");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(TopPanel);
    // With stretch 1 the page control takes all spare height, while TopPanel keeps its fixed 114
    // px.
    layout->addWidget(PageCtrl, 1);
    setCentralWidget(central);
}

void TMainFrm::buildStatusBar()
{
    StatusBar = named(new QStatusBar, "StatusBar");
    StatusBar->setSizeGripEnabled(false);
    // The panel widths were set for a narrower status bar font than the desktop's
    // default; a smaller one lets "Ver: " and the release date fit.
    QFont small = StatusBar->font();
    // QFontInfo gives the pixel size the font actually resolves to, even when it is set in points;
    // 75% of it, rounded, becomes the new size, e.g. 16 px gives 12 px.
    small.setPixelSize(qRound(QFontInfo(small).pixelSize() * 0.75));
    // The widths of the five panels, in pixels and in order; only the last one is a minimum, not a
    // fixed width.
    static constexpr int widths[5] = {155, 150, 65, 170, 40};
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel;
        panel->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
        panel->setFont(small);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        // Panels 2 and 4 are centred; the others keep the label's default alignment.
        if (i == 2 || i == 4)
            panel->setAlignment(Qt::AlignCenter);
        // The last panel reaches to the window's edge, as a status bar's last panel does.
        if (i == 4) {
            panel->setMinimumWidth(widths[i]);
            // Stretch 1 lets this panel take all the width the fixed panels leave.
            StatusBar->addWidget(panel, 1);
        } else {
            panel->setFixedWidth(widths[i]);
            StatusBar->addWidget(panel);
        }
        // Other code reaches each panel by index, e.g. the update messages go to panel 1.
        StatusBarPanel[i] = panel;
    }
    setStatusBar(StatusBar);
}
