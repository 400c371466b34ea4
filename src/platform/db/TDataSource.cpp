/*
 * Passes on one data set's notices as its own signals, so listeners stay connected when the data
 * set is changed.
 */
#include "platform/db/TDataSource.h"

TDataSource::TDataSource(TOEDataSet* dataSet, QObject* parent)
    : QObject(parent)
{
    SetDataSet(dataSet);
}

void TDataSource::SetDataSet(TOEDataSet* dataSet)
{
    // The same data set returns early, so nothing is connected twice; after a change, listeners
    // hear dataSetChanged, then the state, then the record.
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &TOEDataSet::recordChanged, this, &TDataSource::relayRecord);
        connect(dataSet, &TOEDataSet::fieldChanged, this, &TDataSource::relayField);
        connect(dataSet, &TOEDataSet::stateChanged, this, &TDataSource::relayState);
        connect(dataSet, &TOEDataSet::updateData, this, &TDataSource::updateData);
    }
    emit dataSetChanged();
    relayState();
    relayRecord();
}

void TDataSource::relayRecord()
{
    emit recordChanged();
}

void TDataSource::relayField(TField* field)
{
    emit fieldChanged(field);
}

void TDataSource::relayState()
{
    emit stateChanged();
}
