#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/dialogAddPatient.h"
#include "mainwindow/frame/main.h"
#include "platform/widgets/DBNavigator.h"
#include "support/ModalDialogs.h"
#include "support/NamedChild.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using TestSupport::ScriptedMessages;

// A new patient started from the patient list and given up again: the list
// stands on the patient it stood on, and the header's age and the record
// counts on the page buttons are that patient's again, whichever way the
// new row was given up.
class CancelNewPatientTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void givenUpNewPatientShowsThePatientAgain_data();
    void givenUpNewPatientShowsThePatientAgain();
    void viewedPatientShowsItsCountsAndAge();

private:
    // The captions of the page buttons that count this patient's records.
    QStringList CountedCaptions() const;
    QString Age() const;
    // The navigator's insert on the patient list, answered in the real
    // check dialog.
    void StartNewPatient(bool add);
    // A click on a column title of the patient grid.
    void ClickTitle(int column);

    std::unique_ptr<PracticeWindow> m_practice;
    TfmMain* m_window = nullptr;
    int m_pacid = 0;
    int m_other = 0;
};

namespace {
const QStringList PatientCaptions{"Apskate (3)", "Manipulācija (3)", "Samaksa (2)", "Talons (2)"};
const QString UnsavedQuestion = QStringLiteral("Nav saglabātas izmaiņas.\nVai vēlaties saglabāt izmaiņas?");
const QString DeleteQuestion = QStringLiteral("Vai vēlaties dzēst ierakstu?");
} // namespace

void CancelNewPatientTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    m_pacid = m_practice->addPatient("Bērziņa", "Anna");
    m_other = m_practice->addPatient("Ozols", "Jānis");
    m_practice->execute("UPDATE patient SET Dat = ? WHERE Pacid = ?",
        {QDate::currentDate().addYears(-46).addDays(-20), m_pacid});
    for (const char* table :
        {"checkup", "checkup", "checkup", "surgery", "surgery", "surgery", "accounting", "accounting"})
        m_practice->addRecord(table, m_pacid);
    m_practice->execute("INSERT INTO sktalons (Pacid, Talnr) VALUES (?, 'T1'), (?, 'T2')", {m_pacid, m_pacid});
    m_practice->addRecord("checkup", m_other);
    m_window = m_practice->logIn();
    QCOMPARE(m_practice->currentSurname(), QString("Bērziņa"));
    QCOMPARE(CountedCaptions(), PatientCaptions);
    QCOMPARE(Age(), QString("46"));
}

void CancelNewPatientTest::cleanup()
{
    m_window = nullptr;
    m_practice.reset();
}

QStringList CancelNewPatientTest::CountedCaptions() const
{
    QStringList captions;
    for (const int tag : {CheckupPageTag, SurgeryPageTag, AccountingPageTag, 12})
        captions.append(m_window->PageButton(tag)->text());
    return captions;
}

QString CancelNewPatientTest::Age() const
{
    return m_window->findChild<QLabel*>("lbAge")->text();
}

void CancelNewPatientTest::StartNewPatient(bool add)
{
    WhenShown<TfmDlgAddPatient>([add](TfmDlgAddPatient* dialog) {
        TestSupport::typeInto(dialog->edLast, "Kalniņa");
        TestSupport::typeInto(dialog->edFirst, "Ilze");
        (add ? dialog->btAdd : dialog->btCancel)->click();
    });
    Named<TDBNavigator>(m_window, "DBNavigator1")->ButtonWidget(TDBNavigator::nbInsert)->click();
}

void CancelNewPatientTest::ClickTitle(int column)
{
    QHeaderView* titles = m_window->Grid(PatientsPageTag)->horizontalHeader();
    const QPoint at(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2, titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void CancelNewPatientTest::givenUpNewPatientShowsThePatientAgain_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("page");
    QTest::newRow("the check's Atcelt") << "dialog" << QStringList{} << 0 << int(PatientsPageTag);
    QTest::newRow("navigator cancel") << "cancel" << QStringList{} << 0 << int(PatientsPageTag);
    QTest::newRow("navigator delete of the new row")
        << "delete" << QStringList{DeleteQuestion} << int(QMessageBox::Yes) << int(PatientsPageTag);
    QTest::newRow("page switch, not saved")
        << "switch" << QStringList{UnsavedQuestion} << int(QMessageBox::No) << int(CheckupPageTag);
    QTest::newRow("reload, not saved") << "reload" << QStringList{UnsavedQuestion} << int(QMessageBox::No)
                                       << int(PatientsPageTag);
    QTest::newRow("sort, not saved") << "sort" << QStringList{UnsavedQuestion} << int(QMessageBox::No)
                                     << int(PatientsPageTag);
}

void CancelNewPatientTest::givenUpNewPatientShowsThePatientAgain()
{
    QFETCH(QString, way);
    QFETCH(QStringList, questions);
    QFETCH(int, answer);
    QFETCH(int, page);

    StartNewPatient(way != "dialog");
    if (way != "dialog") {
        QCOMPARE(DM1->setPatient->State(), dsInsert);
        // The new row is a patient of its own: no age, nothing counted yet.
        QCOMPARE(Age(), QString());
        QCOMPARE(CountedCaptions(), (QStringList{"Apskate", "Manipulācija", "Samaksa", "Talons"}));
    }

    QSignalSpy header(DM1, &TDM1::patientHeaderChanged);
    ScriptedMessages messages;
    if (answer != 0)
        messages.answerNext(QMessageBox::StandardButton(answer));
    auto* navigator = Named<TDBNavigator>(m_window, "DBNavigator1");
    if (way == "cancel")
        navigator->ButtonWidget(TDBNavigator::nbCancel)->click();
    else if (way == "delete")
        navigator->ButtonWidget(TDBNavigator::nbDelete)->click();
    else if (way == "switch")
        QTest::mouseClick(m_window->PageButton(CheckupPageTag), Qt::LeftButton);
    else if (way == "reload")
        Named<QAction>(m_window, "miReload")->trigger();
    else if (way == "sort")
        ClickTitle(3);
    QCOMPARE(messages.texts(), questions);

    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    QCOMPARE(m_practice->currentSurname(), QString("Bērziņa"));
    QCOMPARE(m_practice->storedValue("SELECT count(*) FROM patient"), QString("2"));
    QCOMPARE(m_window->ActivePageTag(), page);
    QCOMPARE(Age(), QString("46"));
    QCOMPARE(CountedCaptions(), PatientCaptions);
    // Written once for the patient the list went back to, unless the list
    // was read again (which writes it as its open does).
    if (way == "cancel" || way == "switch" || way == "delete")
        QCOMPARE(header.count(), 1);

    // The check-up page lists what its button counts.
    if (page != CheckupPageTag)
        QTest::mouseClick(m_window->PageButton(CheckupPageTag), Qt::LeftButton);
    QCOMPARE(m_window->ActivePageTag(), CheckupPageTag);
    QCOMPARE(m_window->RecordCountShown(), QString("3 ieraksti"));
    QCOMPARE(m_window->PageButton(CheckupPageTag)->text(), QString("Apskate (3)"));
}

void CancelNewPatientTest::viewedPatientShowsItsCountsAndAge()
{
    // The check's "&Skatīt" gives up the new row before it is shown and
    // moves to the patient found: the header is written once, for her.
    QSignalSpy header(DM1, &TDM1::patientHeaderChanged);
    WhenShown<TfmDlgAddPatient>([](TfmDlgAddPatient* dialog) {
        TestSupport::typeInto(dialog->edLast, "Ozol");
        dialog->btFind->click();
        dialog->btView->click();
    });
    Named<QAction>(m_window, "actDBInsert")->trigger();
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    QCOMPARE(m_practice->currentSurname(), QString("Ozols"));
    QCOMPARE(header.count(), 1);
    QCOMPARE(Age(), QString());
    QCOMPARE(CountedCaptions(), (QStringList{"Apskate (1)", "Manipulācija", "Samaksa", "Talons"}));
    QCOMPARE(m_practice->storedValue("SELECT count(*) FROM patient"), QString("2"));
}

ORDIVALE_TEST(CancelNewPatientTest)
#include "tst_cancelnewpatient.moc"
