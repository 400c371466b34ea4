/*
 * Connects the Info page's medical card button to btMedKarteClick, which opens the outpatient card
 * dialog for the host's data module. The handler runs through RunGuarded, and the object is
 * parented to the host's dialog owner.
 */
#include "mainwindow/commands/mainDocumentButtons.h"

#include "core/errors/ApplicationErrors.h"
#include "documents/dialogAmbMedKarte.h"
#include "mainwindow/commands/DocumentCommandsHost.h"
#include "mainwindow/pages/InfoPage.h"

#include <QAbstractButton>

TDocumentCommands::TDocumentCommands(TDocumentCommandsHost& host)
    : QObject(host.DialogOwner())
    , m_host(host)
{
    setObjectName(QStringLiteral("DocumentCommands"));
    connect(host.PatientInfo().MedicalCard(), &QAbstractButton::clicked, this,
        [this] { RunGuarded([this] { btMedKarteClick(); }); });
}

void TDocumentCommands::btMedKarteClick()
{
    OpenAmbMedKarte(m_host.Module(), m_host.DialogOwner());
}
