#pragma once

#include "mainwindow/pages/DocumentPage.h"

// A page whose rows come from their document dialogs but whose answers are
// typed on the page itself, once they arrive: the register's reply to a
// request, the laboratory's answer to a smear and the cytology result (which
// the patient's next cytology referral takes over as the previous one).
class TAnswerPage : public TDocumentPage {
    Q_OBJECT
public:
    TAnswerPage(int tag, TRecordPageHost& host);

    void BuildControls() override;
};

// Whether the page of that tag takes answers.
bool IsAnswerPage(int tag);
