#pragma once

#include "core/print/repfunkc.h"
#include "platform/report/QrLabel.h"
#include "platform/report/QrReport.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;
class THdbc;

// The patient's vaccination card ("POTĒŠANAS PASE"), A4 portrait: the
// patient's name and personal code, then the vaccinations grouped by type,
// each type headed once with its columns, one line per vaccination.
class TqrVaccination : public QrReport {
public:
    // The connection that holds the patient's vaccinations (the data
    // module's Hdbc1 in the program).
    TqrVaccination(THdbc* hdbc, PatientFieldReader patient);

    QrBand* bndTitle = nullptr;
    QrBand* qrsb1 = nullptr; // one item per vaccination: the type's heading
    QrBand* qrcb1 = nullptr; // its child: the vaccination's line

    QrLabel* qrlName = nullptr;
    QrLabel* qrlSocsec = nullptr;
    QrLabel* qrlHeading = nullptr;
    QrLabel* qrlAge = nullptr;
    QrLabel* qrlDate = nullptr;
    QrLabel* qrlInfo = nullptr;
    QrLabel* qrlSurname = nullptr;
    QrLabel* qrlNotes = nullptr;

    // Reads the patient and its vaccinations, then lays out.
    PageModel render() override;

    // The title and the rows, read before the pages are laid out.
    void QuickRepBeforePrint();
    // The next vaccination; its type's heading prints only when the type
    // differs from the one before.
    bool qrsb1BeforePrint();
    // The vaccination's line: age on that day, date, doses, worker, notes.
    bool qrcb1BeforePrint();

private:
    struct Row {
        QString Type;
        QDate Date;
        QString Info;
        QString Surname;
        QString Notes;
    };
    THdbc* m_hdbc;
    PatientFieldReader m_patient;
    QDate m_birth;
    QList<Row> m_rows;
    qsizetype m_next = 0;
    const Row* m_current = nullptr;
};

// The vaccination page's print command: the card with one item per
// vaccination of the patient, printed after the printer set-up or
// previewed; a patient without vaccinations gets a warning and nothing
// prints. True when the card went out.
bool PrintVaccinationCard(bool print, QWidget* owner, THdbc* hdbc, const PatientFieldReader& patient);
extern const char* const NoVaccinationsText;
