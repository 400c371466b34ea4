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
    // The main window's constructor must not touch the data module, which
    // follows it.
    m_main = std::make_unique<TfmMain>(m_mainWindowSystem);
    fmMain = m_main.get();
    m_dataModule = std::make_unique<TDM1>();
    DM1 = m_dataModule.get();
    RegisterDocumentDialogs(*DM1);
    RegisterSickfundDialogs(DM1->Openers);
    RegisterClinicalOpeners(DM1);
    m_options = std::make_unique<TfmOptions>(fmMain);
    fmOptions = m_options.get();
    m_photos = std::make_unique<TfmPhotos>();
    fmPhotos = m_photos.get();
    ServeRecordPhotos(*m_photos, *fmMain);
    m_diagTree = std::make_unique<TfmDialogDiagTree>(fmMain);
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
