#pragma once

#include "platform/db/TRecordEdit.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;
class TDM1;
class TMyDateTimePicker;

// The patient's anamnesis ("Medicīniskā vēsture"): 40 yes/no questions, 14
// allergies, 10 text and 5 year answers and a date, on the anamnesis data
// set's row. Every question's caption is edited in place ("Rediģēt",
// "Dzēst", or a double click on a question label) and stored at once for
// every patient. "&Saglabāt" posts the row and merges the ticked allergies
// into the patient's allergy text. The rows are the module's.
class TfmHistory : public QDialog {
    Q_OBJECT
public:
    explicit TfmHistory(TDM1& module, QWidget* owner = nullptr);

    static constexpr int YesNoCount = 40;
    static constexpr int AllergyCount = 14;
    static constexpr int TextCount = 10;
    static constexpr int YearCount = 5;
    static constexpr int FirstPageYesNo = 5;

    QTabWidget* pcHistory = nullptr;
    QScrollArea* sbPage1 = nullptr;
    QScrollArea* sbPage2 = nullptr;
    QLabel* lbName = nullptr;
    TMyDateTimePicker* edDate = nullptr;
    QLabel* S[TextCount] = {};
    QLineEdit* edS[TextCount] = {};
    QLabel* I[YearCount] = {};
    QLineEdit* edI[YearCount] = {};
    QCheckBox* B[YesNoCount] = {};
    QCheckBox* A[AllergyCount] = {};
    QMenu* pmHistory = nullptr;
    QAction* pmiEdit = nullptr;   // "Rediģēt"
    QAction* pmiDelete = nullptr; // "Dzēst"
    QPushButton* btSave = nullptr;
    QPushButton* btCancel = nullptr;

    // ---- captions ------------------------------------------------------------
    // The stored captions onto their controls, then the default caption on
    // every question still captioned with its own name.
    void ApplyHistoryCaptions();
    void StoreHistoryCaption(QWidget* control, const QString& text);
    void ResetHistoryCaption(QWidget* control);
    // Asks for the caption ("Mainīt jautājumu"): unchanged does nothing, an
    // empty answer puts the default back, another text is stored.
    void EditHistoryCaption(QWidget* control);
    // The control the question menu was opened on.
    QWidget* PopupControl = nullptr;
    void S1MouseUp(QWidget* control);
    void pmiHistoryClick(QAction* item);

    // A question's caption as the user reads it (a check box's "&" kept).
    static QString ControlCaption(const QWidget* control);
    static void SetControlCaption(QWidget* control, const QString& caption);

    // "&Saglabāt": posts the row and brings the patient's allergy text and
    // anamnesis mark up to date. False, with the dialog left open, when the
    // merged allergy lines would not fit the patient's allergy column.
    bool SaveHistory();
    // The anamnesis row's edit and the patient's, written together.
    TRecordEdit RecordEdit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildFirstPage();
    QWidget* BuildSecondPage();
    QWidget* BuildAllergyPage();
    QCheckBox* MakeQuestionBox(QWidget* parent, const QString& name);
    QLabel* MakeQuestionLabel(QWidget* parent, const QString& name);
    void WatchQuestion(QWidget* control);
    QList<QWidget*> QuestionControls() const;

    TDM1& m_module;
};

// Opens the current patient's questionnaire as the "Medicīniskā vēsture"
// label does: a pending patient edit is posted first; the patient's row is
// edited, or a new one begun. True when it was saved.
bool OpenPatientHistory(TDM1& module, QWidget* owner);
// "&Notīrīt" on that label: deletes the patient's anamnesis and clears its
// mark; the allergy text stays. The patient row is posted.
void ClearPatientHistory(TDM1& module);
