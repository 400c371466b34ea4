#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class THdbc;
class TOEDataSet;

// The territory of the patient's address ("Teritoriju kodi"): the classifier
// of administrative territories from the reference database as a tree,
// each level read when it is first opened. OK writes the chosen
// territory's code into the current patient's address code; the patient
// row is left in edit mode for the page to save.
class TfmDlgTeritorijuKodi : public QDialog {
    Q_OBJECT
public:
    TfmDlgTeritorijuKodi(THdbc& reference, TOEDataSet& patients, QWidget* owner = nullptr);

    QTreeWidget* tlTeritor = nullptr;
    QPushButton* btOK = nullptr;     // "&Labi"
    QPushButton* btCancel = nullptr; // "Atcelt"

    // How many levels have been read from the database.
    int LevelsRead = 0;

    void FormShow();
    // Reads the children of a node (the top level with none) and adds them
    // below it; a territory with sub-territories gets an empty placeholder.
    void LoadTerritoryLevel(QTreeWidgetItem* node);
    void tlTeritorExpanding(QTreeWidgetItem* node);
    // OK with a node chosen: its code into the patient's address code.
    void FormClose(int result);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    THdbc& m_reference;
    TOEDataSet& m_patients;
    bool m_shown = false;
};

// A node's text: territory "&" code "&" key.
QString TerritoryNodeText(const QString& territory, const QString& code, const QString& id);
