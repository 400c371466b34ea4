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

// The small commands beside the record pages' editors: the classifier
// buttons "Kodi" of the check-up and the manipulation, the code look-up
// when a diagnosis or manipulation text is left, the check-up and
// laboratory result templates, the points sum of a period ("Aprēķins"),
// the printed consultant's conclusion, the record grids' drawing and the
// voice-note finder ("&Meklēt skaņu"). One object, a child of the main
// window, connects them to the controls the pages keep in the window's
// Controls.
class TRecordPageCommands : public QObject {
    Q_OBJECT
public:
    explicit TRecordPageCommands(TfmMain* window);

    QAction* miFindSounds = nullptr; // "&Meklēt skaņu"

    // The classifier into the check-up (diagnoses only) and into the
    // manipulation (a diagnosis, or a procedure into the slot that has the
    // focus, else slot A).
    void sbDiagKatalogsClick();
    void sbDiagKatalogs1Click();
    // Leaving a diagnosis text (DBLUCombo1, DBLUCombo2) or a manipulation
    // text (DBLUCombo3 to DBLUCombo6): its code from the classifiers when
    // the option asks for it and the row has none yet.
    void DiagComboBoxExit(QComboBox* combo);
    void ManipComboBoxExit(QComboBox* combo);
    void btPunktiClick();
    void btKonsSleedzClick();
    void miFindSoundsClick();

    // The templates of a kind: read one into the text, save the text as a
    // new one, delete one.
    struct TTemplateTarget;
    void TemplateGetClick(const TTemplateTarget& target);
    void TemplateAddClick(const TTemplateTarget& target);
    void TemplateDelClick(const TTemplateTarget& target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Handler>
    void ConnectCommand(QAbstractButton* button, Handler handler);
    void ConnectTemplates();
    void ConnectLookUps();
    void ConnectDataModule();
    void InstallGridDrawing();
    void AddFindSoundsItem();
    // The slot (0 = A ... 3 = D) the keyboard focus is in; A when none.
    int FocusedSurgerySlot() const;
    QComboBox* CheckupDiagnosis() const;

    TfmMain* m_window;
    QPointer<TDM1> m_connectedModule;
};
