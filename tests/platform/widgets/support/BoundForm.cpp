/*
 * Builds a shown window holding one unbound edit over a patient file, a data set on its connection
 * and a data source on that set. The set is opened only when the file exists and the window was
 * exposed, and isReady reports that same condition.
 */
#include "BoundForm.h"

#include <QApplication>
#include <QLayout>
#include <QTest>
#include <QVBoxLayout>

BoundForm::BoundForm(const QStringList& rows)
    : file(rows)
    , set(file.hdbc())
    , source(&set)
    , form(std::make_unique<QWidget>())
{
    set.TableName = QStringLiteral("patient");
    set.SetSQL(QStringLiteral("SELECT * FROM patient ORDER BY Pacid"));
    form->setLayout(new QVBoxLayout);
    other = new QLineEdit(form.get());
    form->layout()->addWidget(other);
    form->show();
    m_ready = file.isValid() && QTest::qWaitForWindowExposed(form.get());
    QApplication::setActiveWindow(form.get());
    if (m_ready)
        set.Open();
}

BoundForm::~BoundForm()
{
    // The controls go before the data set they show.
    form.reset();
}

void BoundForm::placeWidget(QWidget* control)
{
    form->layout()->addWidget(control);
    control->show();
}

// Read through the file's separate connection, so it reflects the file, not the data set's edit
// buffer.
QVariant BoundForm::Stored(const QString& field, int pacid)
{
    return file.value(QStringLiteral("SELECT %1 FROM patient WHERE Pacid = %2").arg(field).arg(pacid));
}
