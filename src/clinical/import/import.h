#pragma once

#include "clinical/import/ImportGrid.h"
#include "clinical/import/ImportPatients.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class THdbc;
class TImportGridModel;
class TOEDataSet;

// The patient import wizard ("Datu importēšana"): a workbook (".xls") or a
// delimited text file is read into a grid, each column given one of the
// fourteen patient-column captions, unwanted rows and columns removed, and
// the rows added to the register unless the patient is there already.
// The rows go into the practice database; the patient list is opened
// anew after an import that added some.
class TfmImport : public QDialog {
    Q_OBJECT
public:
    TfmImport(THdbc& practice, TOEDataSet& patients, QWidget* owner = nullptr);
    ~TfmImport() override;

    enum Page { pgFirst, pgFile, pgDelimiter, pgColumns, pgStart, pgDone };

    QStackedWidget* nbImport = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit* edImport = nullptr;
    QToolButton* btBrowse = nullptr;
    QButtonGroup* rbDelim = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTableView* asgCSV = nullptr;
    QTableView* asgImport = nullptr;
    QMenu* pmImport = nullptr;
    QProgressBar* pbImport = nullptr;
    QLabel* lbAddedYes = nullptr;
    QLabel* lbAddedNo = nullptr;
    QLabel* lbAddedSum = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btBack = nullptr;
    QPushButton* btNext = nullptr;

    // The file dialog of "...": a seam to the desktop's file chooser, which
    // tests answer.
    std::function<QString()> AskFileName;

    TImportGrid ImportGrid;
    TImportGrid PreviewGrid;
    ImportPatients::Counts Result;

    // ---- handlers ----------------------------------------------------------
    void FormShow();
    void btNextClick();
    void btBackClick();
    void btBrowseClick();
    void rbDelimClick();
    // A right click on a cell: its column is selected and the captions offered.
    void asgImportRightClickCell(int row, int column, const QPoint& at = QPoint());
    // Item i of the popup: a caption for the chosen column, or "&Dzēst".
    void miImportClick(int item);
    // Delete on the grid: the current row goes.
    void DeleteCurrentRow();

    // The delimiter of a radio item and the "cits" text; null: detect it.
    static QChar ChosenDelimiter(int item, const QString& other);
    QChar PreviewDelimiter() const;

    void PreviewDelimited();
    bool ValidateImportColumns();
    bool ValidateImportNames();
    bool ValidateImportLengths();
    bool ImportRows();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildFirstPage();
    QWidget* BuildFilePage();
    QWidget* BuildDelimiterPage();
    QWidget* BuildColumnsPage();
    QWidget* BuildStartPage();
    QWidget* BuildDonePage();
    void BuildPopup();
    void GoToPage(int page);
    bool LoadFilePage();
    bool LoadDelimitedIntoGrid();
    void SelectCell(const TGridCell& cell);
    bool MayClose();
    QString FileName() const;

    THdbc& m_practice;
    TOEDataSet& m_patients;
    TImportGridModel* m_importModel = nullptr;
    TImportGridModel* m_previewModel = nullptr;
    int m_menuColumn = -1;
    bool m_finished = false;
};
