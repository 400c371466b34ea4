#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include "platform/db/TOEDataSet.h"

#include <QObject>
#include <QPointer>

// Links bound controls, grids and detail data sets to one data set and
// relays its notices.
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(TOEDataSet* dataSet = nullptr, QObject* parent = nullptr);

    TOEDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TOEDataSet* dataSet);
    TDataSetState State() const { return m_dataSet ? m_dataSet->State() : dsInactive; }

signals:
    // The record moved or was read anew; a field of it changed.
    void recordChanged();
    void fieldChanged(TField* field);
    void stateChanged();
    void updateData();
    void dataSetChanged();

private:
    void relayRecord();
    void relayField(TField* field);
    void relayState();

    QPointer<TOEDataSet> m_dataSet;
};
