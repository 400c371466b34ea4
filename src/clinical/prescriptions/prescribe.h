#pragma once

#include "clinical/prescriptions/prescribeBlanks.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class THdbc;
class TMyDateTimePicker;
class TOEDataSet;
class TSectionListBox;

// The prescription writer: the text typed or taken from the grouped
// templates, printed on a blank type of the user's plugins folder one
// character per box; after a real print the check-up can take it. The
// templates are the practice database's; the patient and the check-up are
// the current rows of the patient list and of the check-ups.
class TfmPrescribe : public QDialog {
    Q_OBJECT
public:
    TfmPrescribe(THdbc& practice, const TOEDataSet& patients, TOEDataSet& checkups, QWidget* owner);
    ~TfmPrescribe() override;

    // Lists the blank types of the plugins folder; true when there is one.
    bool LoadPrescriptionTypes();
    TPrescriptionBlanks Blanks;
    // The ".rec" file chosen for "Pievienot"; empty when none was chosen.
    // A seam to the desktop's file chooser, which tests answer.
    std::function<QString()> ChooseBlankFile;

    // ---- handlers --------------------------------------------------------
    void FormShow();
    void FormClose();
    // Ctrl+S in any control; true when the key was taken.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void btPrintClick(bool print);
    void miPrescribeClick(QAction* item);
    void pmPrescribePopup();
    void slbTempSubItemDblClk(int section, int item);
    void btFindClick();
    void edFindEnter(bool entering);
    void asgFindDblClickCell(int row, int column);
    bool asgFindKeyPress(QKeyEvent* event);
    void pcPrescribeChange(int page);
    void lbTypeKeyUp(QKeyEvent* event);
    void pmTypePopup();
    void miTypeAddClick();
    void miTypeDeleteClick();
    bool HotKeyDown(QWidget* control, QKeyEvent* event);

    // ---- controls ---------------------------------------------------------
    QListWidget* lbType = nullptr;
    QMenu* pmType = nullptr;
    QAction* miTypeAdd = nullptr;    // "Pievienot"
    QAction* miTypeDelete = nullptr; // "Dzēst"
    QPlainTextEdit* Memo1 = nullptr;
    TMyDateTimePicker* dtpValid = nullptr;
    QLineEdit* edDgCode = nullptr;
    QComboBox* edDisc = nullptr;
    QTabWidget* pcPrescribe = nullptr;
    QWidget* tsTree = nullptr;
    QWidget* tsFind = nullptr;
    TSectionListBox* slbTemp = nullptr;
    QMenu* pmPrescribe = nullptr;
    QAction* miEdit = nullptr;     // "&Rediģēt"
    QAction* miSave = nullptr;     // "&Saglabāt"
    QAction* miAddGroup = nullptr; // "Pielikt &grupu"
    QAction* miAddSub = nullptr;   // "Pielikt &apakš"
    QAction* miDelete = nullptr;   // "&Dzēst"
    QLineEdit* edFind = nullptr;
    QPushButton* btFind = nullptr;
    QComboBox* cbFind = nullptr;
    QTableWidget* asgFind = nullptr;
    QPushButton* btPrint = nullptr;
    QPushButton* btPreview = nullptr;
    QPushButton* btClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The application's focus notice, followed for the search box; broken
    // off before the dialog's parts go.
    QMetaObject::Connection m_focusFollower;
    THdbc& m_practice;
    const TOEDataSet& m_patients;
    TOEDataSet& m_checkups;

    QWidget* BuildTypeAndText();
    QWidget* BuildTemplatePages();
    void ShowBlankTypes(int selected);
    int SelectedType() const;
    void LoadTemplate(const QString& name);
    void FollowSearchRow();
    void SaveTemplateText();
    void AddTemplateGroup();
    void AddTemplate(int section);
    void RenameTemplateGroup(int section);
    void RenameTemplate(int section, int item);
    void DeleteTemplateGroup(int section);
    void DeleteTemplate(int section, int item);
    void AddPrescriptionToCheckup();
    bool m_shown = false;
};
