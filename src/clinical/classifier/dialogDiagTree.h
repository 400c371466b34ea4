#pragma once

#include "clinical/classifier/dialogDiagTreeQueries.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class THdbc;

// The diagnosis and procedure classifier: two trees filled level by level
// as they are opened, and a text search. One object lives for the whole
// run; it is shown modally and closes with Accepted as soon as something is
// picked. Callers then read the result members:
//   IsDiagnosis  - true after a diagnosis, false after a procedure;
//   ResultName   - the picked row's name;
//   ResultCode   - its code (empty for a diagnosis group);
//   ResultPoints - a procedure's points (kept from the last procedure pick).
// The members keep the previous pick between shows; nothing clears them.
class TfmDialogDiagTree : public QDialog {
    Q_OBJECT
public:
    // The classifier is read from the reference database.
    explicit TfmDialogDiagTree(THdbc& reference, QWidget* parent = nullptr);

    bool IsDiagnosis = true;
    QString ResultName;
    QString ResultCode;
    int ResultPoints = 0;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsSearch = nullptr;
    QWidget* tsDiag = nullptr;
    QWidget* tsManip = nullptr;
    QLineEdit* edFind = nullptr;
    QPushButton* Button1 = nullptr;
    QComboBox* cbWhere = nullptr;
    QTableWidget* asgDiag = nullptr;
    QTreeWidget* tlDiag = nullptr;
    QTreeWidget* tlManip = nullptr;
    QMenu* pmTree = nullptr; // the popup menu of both trees: "Ievietot"

    // The connection to the reference database.
    THdbc* Connection() const;

    void FormShow();
    void Button1Click();
    void asgDiagDblClickCell(int row, int column);
    void tlDiagDblClick(QTreeWidgetItem* item);
    void tlManipDblClick(QTreeWidgetItem* item);
    void TreeListExpanding(QTreeWidgetItem* item);
    void miDiagClick();

    // Fills one level of a tree below the parent (the top level when none).
    void LoadClassifierLevel(QTreeWidget* tree, QTreeWidgetItem* parent);
    void PickDiagnosis(const QString& name, const QString& code);
    void PickProcedure(const QString& name, const QString& code, const QString& points);

    // Saves the placement on every close.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildSearchPage();
    QTreeWidget* BuildTree(QWidget* page, const char* name, const QStringList& titles, const QList<int>& widths);
    void LoadTopLevels();
    void PickNode(QTreeWidget* tree, QTreeWidgetItem* item);
    void ShowHits(const QList<TClassifierHit>& hits);

    THdbc& m_reference;
    int m_lastWidth = 0;
};

extern TfmDialogDiagTree* fmDialogDiagTree;
