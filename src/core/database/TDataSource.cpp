/*
 * Holds a guarded pointer to a dataset and an enabled flag; each setter emits its signal only when
 * the value actually changes.
 */
#include "database/TDataSource.h"

#include "database/TDataSet.h"

TDataSource::TDataSource(const QString& componentName, QObject* parent)
    : QObject(parent)
{
    setObjectName(componentName);
}

void TDataSource::setDataSet(TDataSet* dataSet)
{
    if (m_dataSet == dataSet)
        return;
    m_dataSet = dataSet;
    emit dataSetChanged();
}

void TDataSource::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}
