/*
 * Tests the anamnesis questionnaire dialog TfmHistory against a practice database that
 * RecordPractice builds afresh in init and drops in cleanup. Most tests first arm OnNextModal with
 * a callback that drives the modal form, then call OpenPatientHistory to raise it. After the
 * dialog returns, the checks read the history and patient rows back with SQL. The caption tests
 * build TfmHistory directly and answer its caption question through SetInputQueryResponder, which
 * cleanup clears. Order matters: OnNextModal and answerCaption must be set before the call that
 * raises the dialog or the question, or nothing answers it.
 */
#include "clinical/history/HistoryCaptions.h"
#include "clinical/history/dialogHistory.h"
#include "core/common/InputQuery.h"
#include "core/data/datamod.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/RecordPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Answers the caption question with the text (or cancels without one).
void answerCaption(std::optional<QString> answer, QStringList* prompts = nullptr)
{
    // The lambda holds copies of the optional answer and of the prompts pointer, so the list must
    // outlive any question raised while this responder is set. Each call appends "caption | prompt
    // | value", with the value as it stood before being replaced.
    SetInputQueryResponder([answer, prompts](const QString& caption, const QString& prompt, QString& value) {
        if (prompts)
            prompts->append(caption + " | " + prompt + " | " + value);
        // An empty optional returns false and leaves value untouched;
        // cancelledCaptionQuestionChangesNothing relies on this to stand for the user cancelling.
        if (!answer)
            return false;
        value = *answer;
        return true;
    });
}

// Looks the control up by object name, such as "B7" or "A3", and reads its caption through
// TfmHistory::ControlCaption. A name with no matching child passes nullptr.
QString historyCaption(TfmHistory& form, const QString& name)
{
    return TfmHistory::ControlCaption(form.findChild<QWidget*>(name));
}

} // namespace

// The anamnesis questionnaire opened as the patient page's label opens it,
// on a real practice database: the first save, the allergy lines, the
// shared captions and "&Notīrīt".
class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstQuestionnaireShowsDefaultsAndMarksThePatient();
    void answersAreKeptAndCancelDiscardsEdits();
    void allergyLinesFollowTheBoxes();
    void tooLongAllergyTextKeepsTheDialogOpen();
    void failedPatientWriteStoresNoAnamnesis_data();
    void failedPatientWriteStoresNoAnamnesis();
    void sharedCaptionRenamedAndEmptied_data();
    void sharedCaptionRenamedAndEmptied();
    void cancelledCaptionQuestionChangesNothing();
    void captionsFromTheMenuAndDoubleClick();
    void clearingKeepsTheAllergyText();

private:
    // Replaced in init and released in cleanup, so each test function starts on a new database;
    // its Pacid is the patient the questionnaire is opened for.
    std::unique_ptr<RecordPractice> m_practice;
};

void HistoryTest::init()
{
    m_practice = std::make_unique<RecordPractice>();
    QVERIFY(m_practice->isValid());
}

void HistoryTest::cleanup()
{
    // Clearing the responder before the practice goes away keeps a caption answer from one test
    // out of the next.
    SetInputQueryResponder({});
    m_practice.reset();
}

void HistoryTest::firstQuestionnaireShowsDefaultsAndMarksThePatient()
{
    // A second patient with a higher key: the row must go in under the
    // current patient's key, not the next free number.
    const int other = m_practice->addPatient("Ieva", "Kalna");
    // Makes Pacid the shown patient, the one OpenPatientHistory works on, with the other patient
    // holding the higher key.
    m_practice->showPatient(m_practice->Pacid);
    QStringList captions;
    QDate shown;
    // Runs while the dialog is modal. It records the date field and six captions, then saves,
    // which ends the dialog.
    OnNextModal([&](QWidget* modal) {
        auto* form = qobject_cast<TfmHistory*>(modal);
        QVERIFY(form);
        shown = form->edDate->Date();
        // Names pair a letter group with a 1-based number, as the default captions checked below
        // show: B7 reads "Jautājums (Jā/Nē) 7" and A14 reads "Alerģija 14".
        for (const char* name : {"B7", "A3", "S2", "I5", "B40", "A14"})
            captions.append(historyCaption(*form, name));
        QCOMPARE(form->lbName->text(), QString("Jānis Bērziņš"));
        form->btSave->click();
    });
    // OpenPatientHistory returns true after a save and false after Cancel. ModalActionRan confirms
    // the callback really ran and did not pass vacuously.
    QVERIFY(OpenPatientHistory(*DM1, nullptr));
    QVERIFY(ModalActionRan());
    QCOMPARE(shown, QDate::currentDate());
    QCOMPARE(captions,
        (QStringList{"Jautājums (Jā/Nē) 7", "Alerģija 3", "Jautājums 2", "Gads 5", "Jautājums (Jā/Nē) 40",
            "Alerģija 14"}));
    // Exactly one history row exists, under the current patient's key. A row filed under the next
    // free number would fail the first count while passing the second.
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM history WHERE Pacid = ?", {m_practice->Pacid}), 1);
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM history"), 1);
    QCOMPARE(m_practice->value("SELECT date(Dat) FROM history").toString(), QDate::currentDate().toString(Qt::ISODate));
    // Ishistory becomes 1 only for the patient that was saved; the other patient keeps 0.
    QCOMPARE(m_practice->count("SELECT Ishistory FROM patient WHERE Pacid = ?", {m_practice->Pacid}), 1);
    QCOMPARE(m_practice->count("SELECT Ishistory FROM patient WHERE Pacid = ?", {other}), 0);
    // The history dataset is left closed once the dialog returns.
    QCOMPARE(DM1->setHistory->Active(), false);
}

void HistoryTest::answersAreKeptAndCancelDiscardsEdits()
{
    OnNextModal([](QWidget* modal) {
        auto* form = qobject_cast<TfmHistory*>(modal);
        // edS, edI and B are 0-based arrays over 1-based columns: edS[0] is S1, edI[1] is I2 and
        // B[6] is B7, as the SELECT below reads them.
        form->edS[0]->setText("Apendektomija 1998. gadā");
        form->edI[1]->setText("1998");
        form->B[6]->setChecked(true);
        // A leap day shows the date goes into Dat unshifted; SQLite's date() reads it back as
        // 2024-02-29.
        form->edDate->setDate(QDate(2024, 2, 29));
        form->btSave->click();
    });
    QVERIFY(OpenPatientHistory(*DM1, nullptr));
    // Joining the columns with "|" compares all four in one string; the ticked box is stored as 1.
    QCOMPARE(m_practice->value("SELECT S1 || '|' || I2 || '|' || B7 || '|' || date(Dat) FROM history").toString(),
        QString("Apendektomija 1998. gadā|1998|1|2024-02-29"));

    OnNextModal([](QWidget* modal) {
        auto* form = qobject_cast<TfmHistory*>(modal);
        QCOMPARE(form->edS[0]->text(), QString("Apendektomija 1998. gadā"));
        QVERIFY(form->B[6]->isChecked());
        QCOMPARE(form->edDate->Date(), QDate(2024, 2, 29));
        form->B[6]->setChecked(false);
        form->edS[0]->setText("cits");
        form->btCancel->click();
    });
    // Cancel makes OpenPatientHistory return false, and the row keeps the values saved earlier,
    // not the edits made before Cancel.
    QVERIFY(!OpenPatientHistory(*DM1, nullptr));
    QVERIFY(ModalActionRan());
    QCOMPARE(m_practice->value("SELECT S1 || '|' || B7 FROM history").toString(),
        QString("Apendektomija 1998. gadā|1"));
}

void HistoryTest::allergyLinesFollowTheBoxes()
{
    // A3 and A5 get the captions "Penicilīns" and "Lateks". A box adds or removes its caption as a
    // line of the allergy text, so A5 already matches a line typed by hand.
    StoreHistoryCaptionRow(DM1->Hdbc1, "A3", "Penicilīns");
    StoreHistoryCaptionRow(DM1->Hdbc1, "A5", "Lateks");
    // The stored text uses CRLF, while every result below uses LF with a trailing newline, so a
    // save rewrites the line breaks.
    m_practice->exec("UPDATE patient SET Allergy = ? WHERE Pacid = ?",
        {QString("Putekļi\r\nLateks"), m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    // Each call opens the dialog again, ticks A3 (A[2]) and A5 (A[4]) as given and saves.
    const auto saveWith = [](bool penicillin, bool latex) {
        OnNextModal([=](QWidget* modal) {
            auto* form = qobject_cast<TfmHistory*>(modal);
            QCOMPARE(TfmHistory::ControlCaption(form->A[2]), QString("Penicilīns"));
            form->A[2]->setChecked(penicillin);
            form->A[4]->setChecked(latex);
            form->btSave->click();
        });
        QVERIFY(OpenPatientHistory(*DM1, nullptr));
    };
    const auto allergy = [this] {
        return m_practice->value("SELECT Allergy FROM patient WHERE Pacid = ?", {m_practice->Pacid}).toString();
    };
    // The first save appends Penicilīns once and does not add a second Lateks. Saving again with
    // the same boxes leaves the text unchanged.
    saveWith(true, true);
    QCOMPARE(allergy(), QString("Putekļi\nLateks\nPenicilīns\n"));
    saveWith(true, true);
    QCOMPARE(allergy(), QString("Putekļi\nLateks\nPenicilīns\n"));
    // Unticking A3 removes the Penicilīns line. Unticking A5 as well removes Lateks, although that
    // line was typed before the box had that caption, leaving only Putekļi.
    saveWith(false, true);
    QCOMPARE(allergy(), QString("Putekļi\nLateks\n"));
    saveWith(false, false);
    QCOMPARE(allergy(), QString("Putekļi\n"));
    // The patient dataset in memory carries the same text as the database row.
    QCOMPARE(DM1->setPatient->FieldByName("Allergy")->AsString(), QString("Putekļi\n"));
}

void HistoryTest::tooLongAllergyTextKeepsTheDialogOpen()
{
    StoreHistoryCaptionRow(DM1->Hdbc1, "A3", "Penicilīns");
    // The text is 245 characters. Ticking A3 would make it 245 + 1 newline + 10 for "Penicilīns" +
    // 1 newline = 257 characters, the number the message must show.
    const QString typed = QString(245, u'x');
    m_practice->exec("UPDATE patient SET Allergy = ? WHERE Pacid = ?", {typed, m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    TestSupport::ScriptedMessages messages;
    OnNextModal([&](QWidget* modal) {
        auto* form = qobject_cast<TfmHistory*>(modal);
        form->edS[0]->setText("Vērtīga atbilde");
        form->A[2]->setChecked(true);
        form->btSave->click();
        // The refused save leaves the dialog open and shows one message. No history row is written
        // either, so the answer is not stored ahead of the allergy check.
        QVERIFY(form->isVisible());
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.texts().first().contains("257"));
        QCOMPARE(m_practice->count("SELECT COUNT(*) FROM history"), 0);
        // Nothing typed is lost: the user unticks and saves.
        QCOMPARE(form->edS[0]->text(), QString("Vērtīga atbilde"));
        form->A[2]->setChecked(false);
        form->btSave->click();
    });
    QVERIFY(OpenPatientHistory(*DM1, nullptr));
    QCOMPARE(m_practice->value("SELECT S1 FROM history").toString(), QString("Vērtīga atbilde"));
    // With the box unticked the text only gains its trailing newline, 246 characters, and the
    // answer is saved.
    QCOMPARE(m_practice->value("SELECT Allergy FROM patient WHERE Pacid = ?", {m_practice->Pacid}).toString(),
        typed + "\n");
}

void HistoryTest::failedPatientWriteStoresNoAnamnesis_data()
{
    QTest::addColumn<bool>("stored");
    // Without a stored row the save must insert one; with a stored row it must replace that row's
    // values. Both paths must leave nothing behind when the patient write fails.
    QTest::newRow("first questionnaire") << false;
    QTest::newRow("stored questionnaire") << true;
}

void HistoryTest::failedPatientWriteStoresNoAnamnesis()
{
    QFETCH(bool, stored);
    if (stored) {
        m_practice->exec("INSERT INTO history (Pacid, S1, Dat) VALUES (?, 'Iepriekšējā', '2020-01-02 00:00:00')",
            {m_practice->Pacid});
    }
    m_practice->showPatient(m_practice->Pacid);
    // The patient's row cannot be written, after the anamnesis row was.
    m_practice->exec("CREATE TRIGGER refuse_patient BEFORE UPDATE ON patient BEGIN"
                     " SELECT RAISE(ABORT, 'pacientu nevar ierakstīt'); END");
    const QString anamnesis = "SELECT COUNT(*) FROM history WHERE S1 = 'Apendektomija'";
    TestSupport::ScriptedMessages messages;
    bool keptOpen = false;
    // -1 means "not measured", so a callback that never ran cannot pass the check below that
    // expects 0.
    int storedAfterFailure = -1;
    OnNextModal([&](QWidget* modal) {
        auto* form = qobject_cast<TfmHistory*>(modal);
        form->edS[0]->setText("Apendektomija");
        form->btSave->click();
        keptOpen = form->isVisible();
        // Counted inside the callback, after the refused save and before the second one.
        storedAfterFailure = m_practice->count(anamnesis);
        // Once the patient's row can be written, the same questionnaire saves both.
        m_practice->exec("DROP TRIGGER refuse_patient");
        // The second click on the same open form must store both rows, with nothing typed again.
        form->btSave->click();
    });
    QVERIFY(OpenPatientHistory(*DM1, nullptr));
    QVERIFY(ModalActionRan());
    QVERIFY(keptOpen);
    QCOMPARE(storedAfterFailure, 0);
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.texts().first().contains("pacientu nevar ierakstīt"), qPrintable(messages.texts().first()));
    QCOMPARE(m_practice->count(anamnesis), 1);
    // One history row in both data rows: with a stored questionnaire it was updated, not
    // duplicated, and Ishistory is set once the save succeeds.
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM history"), 1);
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM history WHERE Pacid = ?", {m_practice->Pacid}), 1);
    QCOMPARE(m_practice->count("SELECT Ishistory FROM patient WHERE Pacid = ?", {m_practice->Pacid}), 1);
}

void HistoryTest::sharedCaptionRenamedAndEmptied_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("defaultCaption");
    // Each row pairs a control name with its default caption and a new caption. The apostrophe
    // tests SQL quoting, and the ampersand tests a box caption, where "&" can be taken as a
    // shortcut marker.
    QTest::newRow("yes/no question") << "B7"
                                     << "Vai smēķējat?"
                                     << "Jautājums (Jā/Nē) 7";
    QTest::newRow("apostrophe") << "S2"
                                << "Pacienta 'galvenā' sūdzība"
                                << "Jautājums 2";
    QTest::newRow("ampersand on a box") << "A1"
                                        << "Zemesrieksti & lazdu rieksti"
                                        << "Alerģija 1";
    QTest::newRow("year") << "I5"
                          << "Pēdējā vakcinācija pret stingumkrampjiem"
                          << "Gads 5";
}

void HistoryTest::sharedCaptionRenamedAndEmptied()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, defaultCaption);
    {
        TfmHistory form(*DM1);
        QStringList prompts;
        // The answer has blanks at both ends; the caption is stored and shown trimmed.
        answerCaption("  " + caption + " ", &prompts);
        form.EditHistoryCaption(form.findChild<QWidget*>(name));
        // Exactly one question was asked, with the default caption as its starting value.
        QCOMPARE(prompts, QStringList{"Mainīt jautājumu | Jautājums: | " + defaultCaption});
        QCOMPARE(historyCaption(form, name), caption);
    }
    // The caption is kept in temp_resource under Type 'history_fields' and the control's name, not
    // per patient.
    QCOMPARE(m_practice->value("SELECT Des FROM temp_resource WHERE Type = 'history_fields' AND Name = ?", {name})
                 .toString(),
        caption);
    // Every patient's questionnaire reads the same caption.
    const int other = m_practice->addPatient("Ieva", "Kalna");
    m_practice->showPatient(other);
    {
        TfmHistory form(*DM1);
        QCOMPARE(historyCaption(form, name), caption);
        // An answer of only blanks trims to empty. That removes the shared row and brings back the
        // default caption.
        answerCaption(QString("   "));
        form.EditHistoryCaption(form.findChild<QWidget*>(name));
        QCOMPARE(historyCaption(form, name), defaultCaption);
    }
    // No history_fields rows remain at all, not just none for this name.
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM temp_resource WHERE Type = 'history_fields'"), 0);
    // A new form also shows the default, so the removed caption is not held anywhere.
    TfmHistory again(*DM1);
    QCOMPARE(historyCaption(again, name), defaultCaption);
}

void HistoryTest::cancelledCaptionQuestionChangesNothing()
{
    StoreHistoryCaptionRow(DM1->Hdbc1, "B3", "Vai lietojat medikamentus?");
    TfmHistory form(*DM1);
    // First the question is cancelled, then answered with the caption already stored. Neither
    // changes the control or adds a second row.
    answerCaption(std::nullopt);
    form.EditHistoryCaption(form.B[2]);
    answerCaption(QString("Vai lietojat medikamentus?"));
    form.EditHistoryCaption(form.B[2]);
    QCOMPARE(TfmHistory::ControlCaption(form.B[2]), QString("Vai lietojat medikamentus?"));
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM temp_resource WHERE Type = 'history_fields'"), 1);
}

void HistoryTest::captionsFromTheMenuAndDoubleClick()
{
    StoreHistoryCaptionRow(DM1->Hdbc1, "A7", "Jods");
    // X9 names no control on the form; the form must still open with such a row present.
    StoreHistoryCaptionRow(DM1->Hdbc1, "X9", "Nav tāda jautājuma");
    TfmHistory form(*DM1);
    form.show();
    QCOMPARE(TfmHistory::ControlCaption(form.A[6]), QString("Jods"));
    // S1MouseUp with A[6] picks the control that the popup's actions then work on. pmiDelete
    // removes A7's row and restores the default caption.
    form.S1MouseUp(form.A[6]);
    form.pmiDelete->trigger();
    QCOMPARE(TfmHistory::ControlCaption(form.A[6]), QString("Alerģija 7"));
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM temp_resource WHERE Name = 'A7'"), 0);

    answerCaption(QString("Iepriekšējās operācijas"));
    // The same popup path with pmiEdit raises the caption question for B1.
    form.S1MouseUp(form.B[0]);
    form.pmiEdit->trigger();
    QCOMPARE(TfmHistory::ControlCaption(form.B[0]), QString("Iepriekšējās operācijas"));

    answerCaption(QString("Hroniskās slimības"));
    // A double click on S[0] raises the caption question too, and the answer is stored under the
    // name S1.
    QTest::mouseDClick(form.S[0], Qt::LeftButton);
    QCOMPARE(form.S[0]->text(), QString("Hroniskās slimības"));
    QCOMPARE(m_practice->value("SELECT Des FROM temp_resource WHERE Name = 'S1'").toString(),
        QString("Hroniskās slimības"));
}

void HistoryTest::clearingKeepsTheAllergyText()
{
    m_practice->exec("UPDATE patient SET Allergy = 'Penicilīns' WHERE Pacid = ?", {m_practice->Pacid});
    m_practice->showPatient(m_practice->Pacid);
    // Saving with nothing changed still creates the history row.
    OnNextModal([](QWidget* modal) { qobject_cast<TfmHistory*>(modal)->btSave->click(); });
    QVERIFY(OpenPatientHistory(*DM1, nullptr));
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM history"), 1);
    // Clearing deletes the row and resets Ishistory, but keeps the allergy text, which the earlier
    // save left with a trailing newline.
    ClearPatientHistory(*DM1);
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM history"), 0);
    QCOMPARE(m_practice->count("SELECT Ishistory FROM patient WHERE Pacid = ?", {m_practice->Pacid}), 0);
    QCOMPARE(m_practice->value("SELECT Allergy FROM patient WHERE Pacid = ?", {m_practice->Pacid}).toString(),
        QString("Penicilīns\n"));
    // The patient dataset is back in browse state, and its Ishistory field agrees with the table.
    QCOMPARE(DM1->setPatient->State(), dsBrowse);
    QVERIFY(!DM1->setPatient->FieldByName("Ishistory")->AsBoolean());
}

ORDIVALE_TEST(HistoryTest)
#include "tst_history.moc"
