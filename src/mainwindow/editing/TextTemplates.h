#pragma once

#include "mainwindow/pages/PageForms.h"

#include <QObject>
#include <QString>

class QGridLayout;
class QPlainTextEdit;
class TDM1;
class TOEDataSet;

// The templates of a record's text ("&Paraugs" in the row above it): one
// read into the text, the text saved as a new one, one deleted. The text
// shows a field of one of the data module's data sets; templates of the
// kind are the rows of the table of that name.
class TTextTemplates : public QObject {
    Q_OBJECT
public:
    // Puts the row in `row` of the text's grid of editors.
    TTextTemplates(QGridLayout* grid, int row, QPlainTextEdit* text, const TTemplateNames& names, const QString& kind,
        TOEDataSet* TDM1::*dataSet, const QString& field);

    // Each login's data module, whose database holds the templates and
    // whose data set the text shows.
    void Bind(TDM1& module);
    // The names read afresh from the login's database.
    void Refresh();

    void GetClick();
    void AddClick();
    void DelClick();

private:
    TTemplateRow m_row;
    QPlainTextEdit* m_text;
    const QString m_kind;
    TOEDataSet* TDM1::*m_dataSet;
    const QString m_field;
    TDM1* m_module = nullptr;
};
