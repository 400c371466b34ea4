#pragma once

#include <QObject>
#include <QString>

// The short date format in which grids and date pickers show dates (Qt
// letters; "dd.MM.yyyy" until the program sets the user's). A change
// reaches every grid model and picker at once.
QString DisplayDateFormat();
void SetDisplayDateFormat(const QString& format);

// Announces a new display date format to the grids and pickers.
class TDisplayDateFormat : public QObject {
    Q_OBJECT
public:
    static TDisplayDateFormat* Notifier();

signals:
    void changed();
};
