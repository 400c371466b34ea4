#include "app/ProgramObjects.h"

#include "clinical/ClinicalOpeners.h"
#include "clinical/classifier/dialogDiagTree.h"
#include "clinical/photos/photos.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/options/options.h"
#include "documents/DocumentDialogs.h"
#include "mainwindow/frame/main.h"
#include "mainwindow/media/PhotoSlots.h"
#include "sickfund/SickfundDialogs.h"

TProgramObjects::TProgramObjects()
{
    // The data module connects nothing when it is made; every window is
    // handed it.
    m_dataModule = std::make_unique<TDM1>();
    DM1 = m_dataModule.get();
    m_main = std::make_unique<TfmMain>(*m_dataModule, m_mainWindowSystem);
    fmMain = m_main.get();
    RegisterDocumentDialogs(*DM1);
    RegisterSickfundDialogs(*DM1);
    RegisterClinicalOpeners(*DM1);
    m_options = std::make_unique<TfmOptions>(m_dataModule.get(), fmMain);
    fmOptions = m_options.get();
    m_recordPhotos = std::make_unique<TShownRecordPhotos>(*fmMain);
    m_photos = std::make_unique<TfmPhotos>(*m_recordPhotos, *DM1->setPatient);
    fmPhotos = m_photos.get();
    m_diagTree = std::make_unique<TfmDialogDiagTree>(*DM1->HdbcDati, fmMain);
    fmDialogDiagTree = m_diagTree.get();
}

TProgramObjects::~TProgramObjects()
{
    m_dataModule->CloseDown();
    // The forms the main window owns as well go before it; each global
    // before its object.
    fmDialogDiagTree = nullptr;
    m_diagTree.reset();
    fmPhotos = nullptr;
    m_photos.reset();
    fmOptions = nullptr;
    m_options.reset();
    fmMain = nullptr;
    m_main.reset();
    DM1 = nullptr;
    m_dataModule.reset();
}
