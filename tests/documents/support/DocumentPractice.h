#pragma once

#include "core/print/repfunkc.h"
#include "platform/db/TOEDataSet.h"

#include <QApplication>
#include <QList>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class TDM1;
class TOEDataSet;

// A practice database made from the program's template in a temporary
// folder, with the data module pointed at it, one patient current and the
// doctor's print settings given. The document pages' data sets are open on
// the current patient. Their new-row events are taken off, so that a test
// starts a new row as the data module's opener has it when it opens a
// dialog; a test of the openers themselves puts the events back.
class DocumentPractice {
public:
    DocumentPractice();
    ~DocumentPractice();
    DocumentPractice(const DocumentPractice&) = delete;
    DocumentPractice& operator=(const DocumentPractice&) = delete;

    bool isValid() const { return m_valid; }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Runs one statement with its values bound in order.
    void exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid value.
    QVariant value(const QString& sql, const QVariantList& values = {});
    int count(const QString& table, int pacid);

    int addPatient(const QString& first, const QString& last, const QString& socsec, const QString& address = QString(),
        const QString& city = QString(), const QString& zip = QString());
    // Makes the patient current and reopens the document data sets on it.
    void showPatient(int pacid);
    // Starts a new row of a document data set as the insert command does.
    void startNew(TOEDataSet* dataSet);
    // A referral row of the patient, its key returned.
    int addReferral(int pacid, int number, const QVariant& date, const QString& diagnosis = QString());
    // Starts a new referral row as the insert command does.
    void startNewReferral();
    // Gives the document data sets their new-row events again: an insert
    // opens the dialog through the data module's openers.
    void openDialogsOnInsert();

    // The first of the lines that starts with the text, or empty text.
    static QString lineStarting(const QStringList& lines, const QString& start);
    // Presses a print button with a PDF file as the printer, keeps the PDF
    // for looking under the name when one is given, and returns its lines.
    QStringList printLines(QAbstractButton* button, const QString& look = QString());
    // Answers the printer set-up with a PDF file as the printer.
    static void printToPdf(const QString& path);
    // Copies a printed PDF to the folder named by ORDIVALE_LOOK_DIR, when it
    // is set, so that a person can look at the forms the tests print.
    static void keepForLooking(const QString& pdf, const QString& name);

    int Pacid = 0;
    PrintSettings Settings;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDM1> m_ownModule;
    // The document data sets' new-row events, paused until openDialogsOnInsert.
    std::vector<std::unique_ptr<TOEDataSet::Event::Pause>> m_newRowPauses;
    bool m_valid = false;
};

// Runs the steps on the modal document dialog of that class once its modal
// loop shows it; a failed step still closes the dialog, so that the test
// goes on to report the failure.
template <class Dialog>
void WhenDialogShown(const std::function<void(Dialog*)>& steps)
{
    QTimer::singleShot(0, [steps] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        steps(dialog);
    });
}
