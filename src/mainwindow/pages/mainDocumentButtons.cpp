/*
 * Connects the Info page's medical card button to btMedKarteClick when the object is constructed,
 * so the window's InfoPage must exist first. A click opens the outpatient card over the window,
 * run through RunGuarded.
 */
#include "mainwindow/pages/mainDocumentButtons.h"

#include "core/errors/ApplicationErrors.h"
#include "documents/dialogAmbMedKarte.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/pages/InfoPage.h"

#include <QAbstractButton>

TDocumentCommands::TDocumentCommands(TfmMain* window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("DocumentCommands"));
    connect(window->InfoPage->MedicalCard(), &QAbstractButton::clicked, this,
        [this] { RunGuarded([this] { btMedKarteClick(); }); });
}

void TDocumentCommands::btMedKarteClick()
{
    OpenAmbMedKarte(m_window);
}
