#pragma once

#include "mainwindow/frame/PageTable.h"
#include "mainwindow/pages/RecordPage.h"

class TTextTemplates;

// The laboratory page "Laboratorija": the patient's analyses in DBGrid5
// and the result of the current one. New rows come from the laboratory
// order, which the insert command opens.
class TLaboratoryPage : public TRecordPage {
    Q_OBJECT
public:
    static constexpr int PageTag = LaboratoryPageTag;
    explicit TLaboratoryPage(TRecordPageHost& host);

    void BuildControls() override;
    // The result templates follow the module too.
    void Bind(TDM1& module) override;
    // After the switch the result templates are read afresh.
    void Prepare(bool switched) override;

    // The dates usable only while the page has a row.
    QWidget* OrderDate() const { return m_orderDate; } // edLabDate
    QWidget* DoneDate() const { return m_doneDate; }   // edLabRealDate

private:
    QWidget* m_orderDate = nullptr;
    QWidget* m_doneDate = nullptr;
    TTextTemplates* m_templates = nullptr;
    TPageCommand* m_order = nullptr; // btLabOrder
};
