#pragma once

#include "database/TDataSet.h"
#include "database/TDataSource.h"

#include <QObject>
#include <QPointer>

// What ties a data-aware control to its data: follows the dataset of a data source (or one
// given directly) and tells when that dataset is replaced, opened, closed or moved.
class DataLink : public QObject
{
    Q_OBJECT

public:
    explicit DataLink(QObject* parent = nullptr);

    // Follows source's dataset from now on, whenever it changes (source not owned).
    void setDataSource(TDataSource* source);
    // Follows this dataset (not owned), and no source.
    void setDataSet(TDataSet* dataSet);
    // The dataset followed; null when none.
    TDataSet* dataSet() const { return m_dataSet; }
    // True when there is a dataset and it is open.
    bool active() const { return m_dataSet && m_dataSet->active(); }

signals:
    // Another dataset (or none) is followed.
    void dataSetChanged();
    // The dataset was replaced, opened, closed, or its current row moved.
    void changed();

private:
    void follow(TDataSet* dataSet);

    QPointer<TDataSource> m_source;
    QPointer<TDataSet> m_dataSet;
};
