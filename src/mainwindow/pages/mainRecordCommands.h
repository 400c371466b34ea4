#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QAction;
class QComboBox;
class TDM1;
class TfmMain;
class TOEDataSet;

// What the record pages share: the code look-up when a diagnosis or
// manipulation text of the check-up or manipulation page is left, the
// record grids' drawing and the voice-note finder ("&Meklēt skaņu"). One
// object, a child of the main window, connects them to the controls of the
// pages that place them.
class TRecordPageCommands : public QObject {
    Q_OBJECT
public:
    explicit TRecordPageCommands(TfmMain* window);

    QAction* miFindSounds = nullptr; // "&Meklēt skaņu"

    // Leaving a diagnosis text (DBLUCombo1, DBLUCombo2) or a manipulation
    // text (DBLUCombo3 to DBLUCombo6): its code from the classifiers when
    // the option asks for it and the row has none yet.
    void DiagComboBoxExit(QComboBox* combo);
    void ManipComboBoxExit(QComboBox* combo);
    void miFindSoundsClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectLookUps();
    void ConnectDataModule();
    void InstallGridDrawing();
    void AddFindSoundsItem();
    QComboBox* CheckupDiagnosis() const;
    QComboBox* SurgeryDiagnosis() const;

    TfmMain* m_window;
    QPointer<TDM1> m_connectedModule;
};
