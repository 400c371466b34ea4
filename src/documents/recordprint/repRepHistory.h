#pragma once

#include "documents/recordprint/RecordSection.h"

#include <QStringList>

class QrLabel;
class THdbc;

// The anamnesis of the patient-record printout: under the heading "Vēsture"
// each question the practice has worded, with the patient's answer; a
// question of the first five answered "Jā" has a second line with what and
// when. It reads the patient's row of the anamnesis data set and the
// questions' wording from the practice database.
class TqrRepHistory : public TRecordSectionReport {
public:
    TqrRepHistory(TOEDataSet& history, THdbc* hdbc);

    QrBand* bndTitle = nullptr;
    QrBand* bndQuestion = nullptr;
    QrBand* bndDetails = nullptr; // the second line of B1 to B5

    // The question names in printing order: S1-S5, B1-B40, A1-A14.
    static QStringList QuestionOrder();

protected:
    bool QuickRepBeforePrint() override;

private:
    bool bndQuestionBeforePrint(QrBand& band);
    bool bndDetailsBeforePrint(QrBand& band);
    // 1 to 5 for B1 to B5 (the questions with a second line), else 0.
    static int DetailedQuestion(const QString& name);

    THdbc* m_hdbc;
    QStringList m_names;
    QStringList m_captions;
    QrLabel* qrlCaption = nullptr;
    QrLabel* qrlAnswer = nullptr;
    QrLabel* qrlDetailText = nullptr;
    QrLabel* qrlDetailYear = nullptr;
};
