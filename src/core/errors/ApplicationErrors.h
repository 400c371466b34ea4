#pragma once

#include "platform/widgets/HandlerErrors.h"

#include <QApplication>

// The program's application class; Qt's own texts, the default locale and
// the locale Qt takes for the machine's are Latvian from its start.
// Every event it delivers runs through notify(): an exception that a handler
// let escape still reaches the handler in force there, though Qt's frames it
// passed through have skipped their clean-ups.
class TGuardedApplication : public QApplication {
    Q_OBJECT
public:
    TGuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
