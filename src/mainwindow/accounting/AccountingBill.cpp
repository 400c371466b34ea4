/*
 * Lays out one payment's bill on a receipt blank from a layout file. The margins follow the
 * placement offsets, the band gets a fixed height, and each layout section named in billFields
 * becomes a label that carries one bill value.
 */
#include "mainwindow/accounting/AccountingBill.h"

#include "core/print/DateWords.h"
#include "core/print/repBlanka.h"
#include "core/print/repfunkc.h"
#include "platform/report/LayoutIni.h"

namespace AccountingBillTexts {
const QString LayoutFile = QStringLiteral("kviits.plg");
const QString Missing = QStringLiteral("Nevar atrast kvīts pluginu.");
} // namespace AccountingBillTexts

namespace AccountingBillLayout {
constexpr int HeightTaken = 190;
constexpr int WidthTaken = 80;
constexpr int BandHeightPixels = 400;
const QString DayMonthPattern = QStringLiteral("dd'. 'mmmm");
// The layout's own caption stays on this field.
const char* const CaptionOnly = "Prescript";

struct BillField {
    const char* Section;
    QString Text;
};

QList<BillField> billFields(const TBillValues& v)
{
    const QString year = QString::number(v.Today.year());
    // The paid amount fills three sections: Paid, Sum and AllSum. DocInfo joins the practice name,
    // the address and the doctor's code with CRLF breaks, and Year4 receives only the year's last
    // digit.
    return {
        {"DocInfo",
            v.PracticeName + QStringLiteral("\r\n") + v.PracticeAddress + QStringLiteral("\r\n") + v.DoctorCode},
        {"PatientName", v.PatientName},
        {"PatientAddress", v.PatientAddress},
        {"PatientPCode", v.PatientCode},
        {"Service", v.Service},
        {"Paid", v.Paid},
        {"Sum", v.Paid},
        {"AllSum", v.Paid},
        {"Year4", year.right(1)},
        {"Day+Month", FormatDateLv(v.Today, DayMonthPattern)},
    };
}
} // namespace AccountingBillLayout

void FillBill(TqrBlanka& form, const LayoutIni& layout, const TBillPlacement& placement, const TBillValues& values)
{
    using namespace AccountingBillLayout;
    form.margins.top = placement.Top;
    // The margins are the 190 by 80 mm area less the offsets: a top of 20 gives a bottom of 170,
    // and a left of 10 gives a right of 70.
    form.margins.bottom = HeightTaken - placement.Top;
    form.margins.left = placement.Left;
    form.margins.right = WidthTaken - placement.Left;
    form.bndMain->height = screenPixelsToMm(BandHeightPixels);
    // The caption section gets a label, but its text stays as the layout sets it.
    CreateLabelFromIni(QLatin1String(CaptionOnly), layout, form.bndMain);
    for (const BillField& field : billFields(values)) {
        // A null label, from a section that is missing or not placed, is skipped, and the
        // remaining fields still print.
        if (QrLabel* label = CreateLabelFromIni(QLatin1String(field.Section), layout, form.bndMain))
            label->setCaption(field.Text);
    }
}
