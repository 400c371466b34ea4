#pragma once

#include "mainwindow/frame/PageTable.h"
#include "mainwindow/pages/RecordPage.h"

#include <QList>
#include <utility>

class QAbstractButton;
class QComboBox;
class QPlainTextEdit;

// The check-up page "Apskate": the patient's check-ups in DBGrid2 and the
// editors of the current one in gbCheckup, with its photos, templates and
// commands.
class TCheckupPage : public TRecordPage {
    Q_OBJECT
public:
    static constexpr int PageTag = CheckupPageTag;
    explicit TCheckupPage(TRecordPageHost& host);

    void BuildControls() override;
    // After the switch the controls follow the rows, the suggestions and
    // templates are read afresh.
    void Prepare(bool switched) override;
    // The photos, the date, "&Recepte" and the consultant's conclusion.
    void EnableAll(bool on) override;
    // "&Recepte": the prescription writer.
    void sbPrescribeClick();

    // The controls the window's commands and rules act on.
    QWidget* Group() const { return m_group; }              // gbCheckup
    QComboBox* Diagnosis() const { return m_diagnosis; }    // DBLUCombo1
    QPlainTextEdit* Text() const { return m_text; }         // DBMemo2
    QWidget* PhotoDisk() const { return m_photoDisk; }      // DBEdit32
    const TPhotoLabels& Photos() const { return m_photos; } // lbCPhoto1 ...
    const TTemplateRow& Templates() const { return m_templates; }
    QAbstractButton* Classifier() const { return m_classifier; }        // sbDiagKatalogs
    TPageCommand* ConsultantConclusion() const { return m_conclusion; } // btKonsSleedz
    TPageCommand* Sound() const { return m_sound; }                     // sbSoundCheckup

private:
    QWidget* m_group = nullptr;
    QComboBox* m_diagnosis = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QWidget* m_photoDisk = nullptr;
    QWidget* m_date = nullptr; // edCheckDate
    TPhotoLabels m_photos{};
    TTemplateRow m_templates;
    QAbstractButton* m_classifier = nullptr;
    TPageCommand* m_prescribe = nullptr; // sbPrescribe
    TPageCommand* m_conclusion = nullptr;
    TPageCommand* m_sound = nullptr;
    // The suggestion combos and the column each takes its list from.
    QList<std::pair<QComboBox*, QString>> m_suggestionCombos;
};
