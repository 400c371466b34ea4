#pragma once

#include <QObject>

class TDocumentCommandsHost;

// The record pages' commands that open the print-only documents: "Ambulatorā
// karte" on the Info page (the outpatient medical card). One object, a
// child of the main window, connects them to the controls the pages place
// under their objectNames.
class TDocumentCommands : public QObject {
    Q_OBJECT
public:
    explicit TDocumentCommands(TDocumentCommandsHost& host);

    void btMedKarteClick();

private:
    TDocumentCommandsHost& m_host;
};
