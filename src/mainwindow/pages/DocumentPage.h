#pragma once

#include "mainwindow/pages/RecordPage.h"

// A document page: the patient's documents of one kind in the page's grid,
// written and read in their dialogs; a double click on a row opens it.
// Which document a page holds and the grid's columns come from the page's
// row of one table.
class TDocumentPage : public TRecordPage {
    Q_OBJECT
public:
    TDocumentPage(int tag, TRecordPageHost& host);

    void BuildControls() override;
};

// Whether the page of that tag holds documents.
bool IsDocumentPage(int tag);

// A double click on a document page's grid: opens the page's current
// document in its dialog; nothing for a page that is no document page.
void OpenPageDocument(TDM1& module, int tag);
