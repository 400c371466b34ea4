#pragma once

#include <QObject>

class TfmMain;

// The record pages' commands that open the print-only documents: "Ambulatorā
// karte" on the Info page (the outpatient medical card). One object, a
// child of the main window, connects them to the controls the pages place
// under their objectNames.
class TDocumentCommands : public QObject {
    Q_OBJECT
public:
    explicit TDocumentCommands(TfmMain* window);

    void btMedKarteClick();

private:
    TfmMain* m_window;
};
