#pragma once

#include <QObject>

class QAction;
class TRecordPageCommandsHost;

// What the record pages share: the record grids' drawing and the
// voice-note finder ("&Meklēt skaņu"). One object, a child of the main
// window, gives them to the pages' grids and the "&Dati" menu.
class TRecordPageCommands : public QObject {
    Q_OBJECT
public:
    explicit TRecordPageCommands(TRecordPageCommandsHost& host);

    QAction* miFindSounds = nullptr; // "&Meklēt skaņu"

    void miFindSoundsClick();

private:
    void InstallGridDrawing();
    void AddFindSoundsItem();

    TRecordPageCommandsHost& m_host;
};
