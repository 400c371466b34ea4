#pragma once

#include "PatientFile.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TOEDataSet.h"

#include <QLineEdit>
#include <QWidget>

#include <memory>

// A shown form over an open, editable patient list ("SELECT * FROM patient
// ORDER BY Pacid") for bound-control tests; `other` is an unbound edit to
// move the focus to.
class BoundForm {
public:
    explicit BoundForm(const QStringList& rows);
    ~BoundForm();

    // The file is made and the form shown and active.
    bool isReady() const { return m_ready; }
    // Puts a control on the form, shown, ready for the focus.
    template <class W>
    W* Place(W* control)
    {
        placeWidget(control);
        return control;
    }
    // A column of one patient as stored in the file.
    QVariant Stored(const QString& field, int pacid = 1);

    PatientFile file;
    TOEDataSet set;
    TDataSource source;
    std::unique_ptr<QWidget> form;
    QLineEdit* other = nullptr;

private:
    void placeWidget(QWidget* control);
    bool m_ready = false;
};
