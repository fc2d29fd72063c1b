#pragma once

#include <QObject>
#include <QPointer>

class TDataSet;

// A data source: ties a dataset to the grids, edits and reports that show it, and can be
// switched off.
class TDataSource : public QObject
{
    Q_OBJECT
public:
    explicit TDataSource(const QString& componentName, QObject* parent = nullptr);

    // The dataset shown through this source (not owned); null when none.
    TDataSet* dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet* dataSet);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void dataSetChanged();
    void enabledChanged(bool enabled);

private:
    QPointer<TDataSet> m_dataSet;
    bool m_enabled = true;
};
