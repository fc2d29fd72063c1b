/*
 * Keeps one dataset in view, set either directly or taken from a data source, and re-emits the
 * dataset's scroll, open and close signals as changed(). follow() is the one place that moves the
 * dataset connections, so at most one dataset and one source are connected at a time.
 */
#include "app/DataLink.h"

DataLink::DataLink(QObject* parent)
    : QObject(parent)
{}

void DataLink::setDataSource(TDataSource* source)
{
    // Drops the previous source's connection so its later dataset changes no longer redirect this
    // link.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source)
        connect(source, &TDataSource::dataSetChanged, this,
                [this] { follow(m_source ? m_source->dataSet() : nullptr); });
    // Takes the source's current dataset at once instead of waiting for its next change.
    follow(source ? source->dataSet() : nullptr);
}

void DataLink::setDataSet(TDataSet* dataSet)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = nullptr;
    follow(dataSet);
}

void DataLink::follow(TDataSet* dataSet)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &TDataSet::afterScroll, this, &DataLink::changed);
        connect(dataSet, &TDataSet::afterOpen, this, &DataLink::changed);
        connect(dataSet, &TDataSet::afterClose, this, &DataLink::changed);
    }
    // Emitted even when the same dataset is followed again, so listeners always re-read the state.
    emit dataSetChanged();
    emit changed();
}
