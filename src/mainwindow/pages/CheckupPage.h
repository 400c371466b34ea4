#pragma once

#include "mainwindow/frame/PageTable.h"
#include "mainwindow/pages/RecordPage.h"

#include <QList>
#include <utility>

class QAbstractButton;
class QComboBox;
class TCodeLookups;
class TPhotoSlots;
class TTextTemplates;

// The check-up page "Apskate": the patient's check-ups in DBGrid2 and the
// editors of the current one in gbCheckup, with its photos, templates and
// commands.
class TCheckupPage : public TRecordPage {
    Q_OBJECT
public:
    static constexpr int PageTag = CheckupPageTag;
    explicit TCheckupPage(TRecordPageHost& host);

    void BuildControls() override;
    // The photo slots and the code look-up follow the module's check-ups too.
    void Bind(TDM1& module) override;
    // After the switch the controls follow the rows, the suggestions and
    // templates are read afresh.
    void Prepare(bool switched) override;
    // The photos, the date, "&Recepte" and the consultant's conclusion.
    void EnableAll(bool on) override;
    // The data module moved to another check-up, or back to one after a
    // cancel or a delete: its photos shown.
    void CheckupAfterScroll();
    // "&Recepte": the prescription writer.
    void sbPrescribeClick();
    // "Kodi": a diagnosis from the classifier into the row.
    void sbDiagKatalogsClick();
    // "Konsultanta slēdziens": the row's consultant's conclusion, printed.
    void btKonsSleedzClick();

    TPhotoSlots* PhotoSlots() const { return m_photoSlots; }
    // The controls the window's commands and rules act on.
    QWidget* Group() const { return m_group; }           // gbCheckup
    QComboBox* Diagnosis() const { return m_diagnosis; } // DBLUCombo1
    QWidget* PhotoDisk() const { return m_photoDisk; }   // DBEdit32
    TPageCommand* Sound() const { return m_sound; }      // sbSoundCheckup

private:
    QWidget* m_group = nullptr;
    QComboBox* m_diagnosis = nullptr;
    QWidget* m_photoDisk = nullptr;
    QWidget* m_date = nullptr; // edCheckDate
    TPhotoLabels m_photos{};
    TPhotoSlots* m_photoSlots = nullptr;
    TTextTemplates* m_templates = nullptr;
    TCodeLookups* m_codeLookups = nullptr;
    QAbstractButton* m_classifier = nullptr;
    TPageCommand* m_prescribe = nullptr; // sbPrescribe
    TPageCommand* m_conclusion = nullptr;
    TPageCommand* m_sound = nullptr;
    // The suggestion combos and the column each takes its list from.
    QList<std::pair<QComboBox*, QString>> m_suggestionCombos;
};
