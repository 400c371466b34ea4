#pragma once

#include "mainwindow/frame/CommandHost.h"

#include <QVariantMap>

class QString;

// What the patient search asks of the window whose list it loads: the
// dialog reaches no further into the window.
class TPatientSearchHost : public TCommandHost {
public:
    // An edit still open saved or given up, as the user says; false when
    // the user keeps it.
    virtual bool QuerySaveChanges() = 0;
    // Opens the patient list on the rows that meet the condition, ordered
    // by the field; the list stays so until it is reloaded.
    virtual void OpenFoundPatients(const QString& orderField, const QString& condition, const QVariantMap& params) = 0;
};
