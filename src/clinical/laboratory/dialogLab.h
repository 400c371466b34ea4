#pragma once

#include "clinical/laboratory/LabCatalogue.h"
#include "clinical/laboratory/repLab.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;
class THdbc;
class TLabOrderTable;
class TMovableTree;
class TMyDateTimePicker;
class TOEDataSet;

// The laboratory order ("Analīzes"): analyses picked from the practice's
// catalogue tree into the order grid, the times the samples were taken, the
// payer and the diagnosis, for the patient list's current patient; the order
// sheet printed or previewed; "&Saglabāt"
// closes with OK and the data module writes one row per named analysis.
// The catalogue is edited, reordered by drag and drop, stored and reset from
// the tree's menu; order grids can be kept as named templates. The
// catalogue and the templates are the practice database's.
class TfmDialogLab : public QDialog {
    Q_OBJECT
public:
    TfmDialogLab(THdbc& practice, const TOEDataSet& patients, QWidget* owner = nullptr);

    // ---- catalogue ---------------------------------------------------------
    TMovableTree* tlLab = nullptr;
    QMenu* pmLab = nullptr;
    QAction* pmiLabEdit = nullptr;     // "&Rediģēt"
    QAction* pmiLabAdd = nullptr;      // "&Pievienot"
    QAction* pmiLabAddChild = nullptr; // "Pievienot &Apakš"
    QAction* pmiLabDelete = nullptr;   // "&Dzēst"
    QAction* pmiLabSave = nullptr;     // "&Saglabāt Izmaiņas"
    QAction* pmiLabDefault = nullptr;  // "&Pēc Noklusēšanas"

    // ---- order -------------------------------------------------------------
    QComboBox* cbLabTemp = nullptr;
    QToolButton* sbLabTempGet = nullptr;
    QToolButton* sbLabTempAdd = nullptr;
    QToolButton* sbLabTempDel = nullptr;
    TLabOrderTable* asgLab = nullptr;
    TMyDateTimePicker* dtp[3] = {};
    QLineEdit* edHour[3] = {};
    QComboBox* edInsurance = nullptr;
    QComboBox* cbDiag = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btPrint = nullptr;
    QPushButton* btPreview = nullptr;
    QPushButton* btCancel = nullptr;

    // ---- handlers ----------------------------------------------------------
    void FormShow();
    void tlLabDblClick(QTreeWidgetItem* node);
    void edHourExit(int sample);
    void dtpChange(int sample);
    // "&Drukāt" prints after the printer set-up, "&Apskatīt" previews; the
    // dialog stays open. True when the sheet went out.
    bool btPrintClick(QObject* sender);
    void sbLabTempGetClick();
    void sbLabTempAddClick();
    void sbLabTempDelClick();
    void pmLabPopup();
    void pmiLabClick(QAction* item);

    // ---- the catalogue as nodes --------------------------------------------
    QList<TLabCatalogueLine> CatalogueLines() const;
    void ShowCatalogue(const QList<TLabCatalogueLine>& lines);

    // What the opener writes after OK: the grid's data rows (name, number,
    // colour, price), the price given with "." when it is a number.
    QList<QStringList> OrderRows() const;
    // What the sheet prints now.
    TLabPrintTexts PrintTexts() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCatalogue(QWidget* parent);
    QWidget* BuildOrder(QWidget* parent);
    QWidget* BuildSamples(QWidget* parent);
    void LoadCatalogue();
    void EnableTemplateButtons(bool on);
    void CatalogueChanged();
    void EditNode(QTreeWidgetItem* node);
    void AddNode(bool asChild);
    void SaveCatalogue();
    void RestoreDefaultCatalogue();

    THdbc& m_practice;
    PatientFieldReader m_patient;
    bool m_shown = false;
    bool m_sampleTaken[3] = {};
    QString m_catalogueProblem; // told once the dialog is on screen
};
