#pragma once

#include "mainwindow/frame/PageTable.h"
#include "mainwindow/pages/DocumentPage.h"

// The pathohistology page: the referrals in DBGrid10, and under them the
// examination's result, written on the page itself once it arrives.
class TPatoHistPage : public TDocumentPage {
    Q_OBJECT
public:
    static constexpr int PageTag = PatoHistPageTag;
    explicit TPatoHistPage(TRecordPageHost& host);

    void BuildControls() override;
    // The examination's date and time usable while the page has a row.
    void Bind(TDM1& module) override;

private:
    QWidget* m_date = nullptr; // edPHIzmDat
    QWidget* m_time = nullptr; // edPHIzmTim
};
