#pragma once

#include "core/errors/ApplicationErrors.h"
#include "mainwindow/search/FindQuery.h"

#include <QDialog>
#include <exception>

class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TOEDataSet;
class TPatientSearchHost;

// The patient search ("Meklēt"): conditions on the columns of the patient
// record and of fifteen kinds of records, built in a tree (a group per
// kind, a line per column, conditions joined by "un" or "vai" on a line),
// load the patients that meet them into the main window's patient list,
// which stays read-only until it is reloaded. It stays open to refine the
// search. While it is open its own error handler is in force.
class TfmDlgFind : public QDialog {
    Q_OBJECT
public:
    // patientList is the window's patient list, which the search closes
    // and the window opens on the result.
    TfmDlgFind(TPatientSearchHost* owner, TOEDataSet& patientList, const QString& sortField);
    ~TfmDlgFind() override;

    // The tree's columns: the line's caption, then a condition's words.
    enum TreeColumn { tcCaption, tcConnector, tcOperator, tcValue, tcCount };
    // What a tree line stands for (its data in the caption column).
    enum LineKind { lkGroup = 1, lkColumn, lkRecords, lkCondition };
    static constexpr int KindRole = Qt::UserRole;
    static constexpr int GroupRole = Qt::UserRole + 1;
    static constexpr int ColumnRole = Qt::UserRole + 2;

    QTreeWidget* ptvFind = nullptr;
    QCheckBox* cbMatchCase = nullptr;
    QPushButton* btFind = nullptr;
    QPushButton* btCancel = nullptr;

    // ---- handlers -----------------------------------------------------------
    // A double click or Enter on a column line: a new condition on it.
    void ptvFindDblClick(QTreeWidgetItem* line);
    bool ptvFindKeyPress(int key);
    // The words a connector, operator or "Ir"/"Nav" word may take.
    QStringList ptvFindParamList(QTreeWidgetItem* line, int column) const;
    // A word or value changed: the value rules.
    void ptvFindParamChanged(QTreeWidgetItem* line, int column, const QString& text, bool dateChecked = true);
    void btFindClick();
    void SearchExceptionFilter(const std::exception_ptr& error);

    QTreeWidgetItem* GroupNode(int n) const;
    QTreeWidgetItem* ColumnNode(int group, int column) const;
    QTreeWidgetItem* RecordsNode(int group) const;
    int CountParamLinks(QTreeWidgetItem* line) const;
    // The conditions the tree holds now.
    FindQuery::Search CurrentSearch() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildTree();
    void PlaceBesideOwner();
    FindCriteria::ValueType TypeOf(const QTreeWidgetItem* condition) const;
    void ShowResult(const FindQuery::Filter& filter);
    // A typed value that is no number: said so, and not taken.
    void RefuseValue(const QString& text);

    TPatientSearchHost* m_owner;
    TOEDataSet& m_patientList;
    QString m_sortField;
    ApplicationErrorHandler m_previousHandler;
};
