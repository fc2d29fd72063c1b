#pragma once

#include "reports/EventReports.h"

#include <QDialog>
#include <functional>

class DBNavigator;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportEngine;
class TdmDataBase;

// "Select Report": one unit by plant ID or all registered units, a date range or all
// dates. Created once and shown modally on each "&Print"; "No Date (All)" and the
// grouping stay as the user left them.
class TReportSelectWS : public QDialog
{
    Q_OBJECT

public:
    // dataModule is not owned; appPath is the program's folder with a trailing separator.
    TReportSelectWS(TdmDataBase& dataModule, const QString& appPath, QWidget* parent = nullptr);
    ~TReportSelectWS() override;

    // Shows a prepared report; by default in the modal preview window. Tests replace it.
    void setPreviewer(std::function<void(ReportEngine&)> previewer);

    // Index of the selected grouping: 0 one unit ("..Equipment ID"), 1 all units.
    int ReportGroupingIndex() const;

    void FormShow();
    void ReportGroupingRGClick();
    void NoDateRangeCBClick();
    void PlantID_EDTExit();
    void DBAdvGlowNavigator1Click();
    void PrintGBClick();
    void ClosePrintGBClick();
    void ReportByPlantID();
    void ReportAllData();

    // --- Controls, by their component names ---
    QGroupBox* AdvGroupBox1;
    QDateEdit* FromDateTimePicker;
    QLabel* Label1;
    QDateEdit* ToDateTimePicker;
    QCheckBox* NoDateRangeCB;
    QGroupBox* ReportGroupingRG;
    QRadioButton* ReportGroupingItems[2];
    QGroupBox* AdvGroupBox2;
    QLineEdit* PlantID_EDT;
    QLineEdit* DBAdvEdit4;
    QLineEdit* DBAdvEdit1;
    DBNavigator* DBAdvGlowNavigator1;
    QPushButton* PrintGB;
    QPushButton* ClosePrintGB;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void showOneUnitControls();
    void lookUpUnit();
    EventReports::Range range() const;
    // Makes the report and shows it; a template it cannot use is told to the user.
    void runReport(const std::function<std::unique_ptr<ReportEngine>()>& make);

    TdmDataBase& m_dm;
    EventReports m_reports;
    QButtonGroup* m_grouping;
    std::function<void(ReportEngine&)> m_previewer;
};
