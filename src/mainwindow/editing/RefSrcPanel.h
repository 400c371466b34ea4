#pragma once

#include <QGroupBox>
#include <QString>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TDM1;
class THdbc;
class TOEDataSet;
class TSectionListBox;

// The reference sources on the patient's Info page: the patient's own
// source and its answered mark, the list of sources in their groups with its
// popup commands, and the reply to the patient's source through the letter
// editor. Works on the data module's patient list and table `temp_ref_src`.
class TRefSrcPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TRefSrcPanel(QWidget* parent = nullptr);

    // Each login's data module: the patient's source field and mark bound
    // to its patient list, whose database holds the sources.
    void Bind(TDM1& module);

    // ---- handlers --------------------------------------------------------
    // One handler for the four popup items, told apart by the item.
    void miRSClick(QAction* item);
    void slbRefSrcDblClick();
    // Enables the popup's items for the list's selection.
    void pmRefSrcPopup();
    void slbRefSrcMouseUp(const QPoint& globalPosition);
    void sbReplayToRefSrcClick();

    TSectionListBox* slbRefSrc = nullptr;
    QMenu* pmRefSrc = nullptr;
    QAction* miRSEdit = nullptr;     // "&Rediģēt"
    QAction* miRSAddGroup = nullptr; // "&Pielikt Grupu"
    QAction* miRSAddSub = nullptr;   // "Pielikt &Apakš"
    QAction* miRSDelete = nullptr;   // "&Dzēst"
    QLineEdit* DBEditRsource = nullptr;
    QCheckBox* DBCheckBoxRsourcereplied = nullptr;
    QPushButton* sbReplayToRefSrc = nullptr;

private:
    void AddGroup();
    void AddSource();
    void EditGroup(int section);
    void EditSource(int section, int item);
    void DeleteGroup(int section);
    void DeleteSource(int section, int item);
    TOEDataSet* Patients() const;
    THdbc* Database() const;
    // Puts the patient row into edit mode unless it is being edited already.
    static bool EditPatient(TOEDataSet* patients);
    bool AskGroupName(QString& name, bool renaming, const QString& oldName);

    TDM1* m_module = nullptr;
};
