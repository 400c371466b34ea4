/*
 * Builds the smear form 218/u as one title band on A5 portrait. From Layout it places a header,
 * the patient, a ruled results table and a signature line. The table's rectangles and texts are
 * all derived from TableTop, RowHeight and the column widths, so changing any of these moves the
 * whole grid together. The constructor then looks up the labels to be filled. The examination
 * names among them are fetched in a loop over their numbered names.
 */
#include "documents/reports/repUztriepe.h"

#include "core/print/FormLayout.h"

namespace UztriepeLayout {

using enum TPlaceKind;
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TPlaceFrame U = TPlaceFrame::Under;

// A5 portrait with 10 mm margins: 128 mm between them.
constexpr double Width = 128;
constexpr double ValueLeft = 31;
constexpr double ValueHeight = 5;
// The ruled table: a heading row, then the examinations in two groups of four.
constexpr double TableTop = 60;
// Each row is 6.5 mm. The heading row takes 60 to 66.5, and the first examination starts directly
// under it.
constexpr double RowHeight = 6.5;
// This extra space goes between the fourth and fifth examinations, splitting the eight rows into
// two groups of four.
constexpr double GroupGap = 2;
constexpr double NameWidth = 50;
// The two result columns share what the name column leaves: (128 - 50) / 2 = 39 mm each, so the
// grid ends at 50 + 39 + 39 = 128.
constexpr double ResultWidth = (Width - NameWidth) / 2;
// This moves a caption or name down inside its 6.5 mm cell, away from the cell's top edge.
constexpr double TextInset = 1.3;
constexpr double exam(int n)
{
    // exam(0) = 66.5 and exam(3) = 86. From n = 4 on, the 2 mm gap is added, so exam(4) = 86 + 6.5
    // + 2 = 94.5 and exam(7) = 114.
    return TableTop + RowHeight * (n + 1) + (n >= 4 ? GroupGap : 0);
}
// The signature sits 10 mm under the last row's bottom edge (114 + 6.5 = 120.5), giving 130.5.
constexpr double SignTop = exam(7) + RowHeight + 10;

// Each name text starts 2 mm inside its cell and is 47 mm wide, ending 1 mm before the cell's
// right edge. The result cells hold only rectangles.
const TFormPlace Layout[] = {
    // the practice header, the form's number, the title and the date
    {"qrlPracticeName", 0, Header, 0, 0, 62, C, " "},
    {"qrmPracticeAddress", 0, HeaderMemo, 0, 4.5, 62, C, " "},
    {"qrlMedDok", 0, Caption, 66, 0, 62, C, "MEDICĪNISKĀ DOKUMENTĀCIJA"},
    {"qrlFormNr", 0, Caption, 66, 4.5, 62, C, "Veidlapa Nr. 218/u"},
    {"qrlTitle", 0, Title, 0, 26, Width, C, "UZTRIEPE Nr. _____", 0, 14},
    {"qrlDate", 0, Value, 0, 33.5, Width, C, " "},
    // the patient and who sends the smear
    {"qrlNameCaption", 0, Caption, 0, 42, 30, L, "Vārds, uzvārds"},
    {"qrlName", 0, Value, ValueLeft, 42, Width - ValueLeft, L, " ", ValueHeight, 0, U},
    {"qrlSenderCaption", 0, Caption, 0, 49, 30, L, "Nosūtītājs"},
    {"qrlSender", 0, Value, ValueLeft, 49, Width - ValueLeft, L, " ", ValueHeight, 0, U},
    // the table's heading row
    {"qrsHeadName", 0, Rect, 0, TableTop, NameWidth, L, "", RowHeight},
    {"qrsHeadCervix", 0, Rect, NameWidth, TableTop, ResultWidth, L, "", RowHeight},
    {"qrlHeadCervix", 0, Caption, NameWidth, TableTop + TextInset, ResultWidth, C, "Dzemdes kakls"},
    {"qrsHeadUrethra", 0, Rect, NameWidth + ResultWidth, TableTop, ResultWidth, L, "", RowHeight},
    {"qrlHeadUrethra", 0, Caption, NameWidth + ResultWidth, TableTop + TextInset, ResultWidth, C, "Uretra"},
    // one row per examination: the name, and the laboratory's two cells
    {"qrsName1", 0, Rect, 0, exam(0), NameWidth, L, "", RowHeight},
    {"qrlExamination1", 0, Text, 2, exam(0) + TextInset, NameWidth - 3, L, "Leikocīti"},
    {"qrsCervix1", 0, Rect, NameWidth, exam(0), ResultWidth, L, "", RowHeight},
    {"qrsUrethra1", 0, Rect, NameWidth + ResultWidth, exam(0), ResultWidth, L, "", RowHeight},
    {"qrsName2", 0, Rect, 0, exam(1), NameWidth, L, "", RowHeight},
    {"qrlExamination2", 0, Text, 2, exam(1) + TextInset, NameWidth - 3, L, "Eritrocīti"},
    {"qrsCervix2", 0, Rect, NameWidth, exam(1), ResultWidth, L, "", RowHeight},
    {"qrsUrethra2", 0, Rect, NameWidth + ResultWidth, exam(1), ResultWidth, L, "", RowHeight},
    {"qrsName3", 0, Rect, 0, exam(2), NameWidth, L, "", RowHeight},
    {"qrlExamination3", 0, Text, 2, exam(2) + TextInset, NameWidth - 3, L, "Epitēlijs"},
    {"qrsCervix3", 0, Rect, NameWidth, exam(2), ResultWidth, L, "", RowHeight},
    {"qrsUrethra3", 0, Rect, NameWidth + ResultWidth, exam(2), ResultWidth, L, "", RowHeight},
    {"qrsName4", 0, Rect, 0, exam(3), NameWidth, L, "", RowHeight},
    {"qrlExamination4", 0, Text, 2, exam(3) + TextInset, NameWidth - 3, L, "Mikroflora"},
    {"qrsCervix4", 0, Rect, NameWidth, exam(3), ResultWidth, L, "", RowHeight},
    {"qrsUrethra4", 0, Rect, NameWidth + ResultWidth, exam(3), ResultWidth, L, "", RowHeight},
    {"qrsName5", 0, Rect, 0, exam(4), NameWidth, L, "", RowHeight},
    {"qrlExamination5", 0, Text, 2, exam(4) + TextInset, NameWidth - 3, L, "Gļotas"},
    {"qrsCervix5", 0, Rect, NameWidth, exam(4), ResultWidth, L, "", RowHeight},
    {"qrsUrethra5", 0, Rect, NameWidth + ResultWidth, exam(4), ResultWidth, L, "", RowHeight},
    {"qrsName6", 0, Rect, 0, exam(5), NameWidth, L, "", RowHeight},
    {"qrlExamination6", 0, Text, 2, exam(5) + TextInset, NameWidth - 3, L, "Gonokoki"},
    {"qrsCervix6", 0, Rect, NameWidth, exam(5), ResultWidth, L, "", RowHeight},
    {"qrsUrethra6", 0, Rect, NameWidth + ResultWidth, exam(5), ResultWidth, L, "", RowHeight},
    {"qrsName7", 0, Rect, 0, exam(6), NameWidth, L, "", RowHeight},
    {"qrlExamination7", 0, Text, 2, exam(6) + TextInset, NameWidth - 3, L, "Trihomonas"},
    {"qrsCervix7", 0, Rect, NameWidth, exam(6), ResultWidth, L, "", RowHeight},
    {"qrsUrethra7", 0, Rect, NameWidth + ResultWidth, exam(6), ResultWidth, L, "", RowHeight},
    {"qrsName8", 0, Rect, 0, exam(7), NameWidth, L, "", RowHeight},
    {"qrlExamination8", 0, Text, 2, exam(7) + TextInset, NameWidth - 3, L, "Sēnītes"},
    {"qrsCervix8", 0, Rect, NameWidth, exam(7), ResultWidth, L, "", RowHeight},
    {"qrsUrethra8", 0, Rect, NameWidth + ResultWidth, exam(7), ResultWidth, L, "", RowHeight},
    // the signature
    {"qrlSignCaption", 0, Caption, 50, SignTop, 17, L, "Paraksts"},
    {"qrsSign", 0, Line, 68, SignTop + 3.6, Width - 68, L, ""},
};

} // namespace UztriepeLayout

TqrUztriepe::TqrUztriepe()
{
    using namespace UztriepeLayout;
    paper = PaperSize::A5;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Uztriepe");
    // SignTop + 6 = 136.5 mm covers the signature line at SignTop + 3.6 = 134.1.
    QrBand* band = addBand(BandType::Title, SignTop + 6);
    band->name = QStringLiteral("bndForm");
    // Every Layout entry names band 0, which is this band.
    BuildFormLayout({band}, Layout);

    // The lambda takes a QString because the examination names are built with arg.
    auto label = [this](const QString& name) { return find<QrLabel>(name); };
    qrlPracticeName = label(QStringLiteral("qrlPracticeName"));
    qrmPracticeAddress = find<QrMemo>(QStringLiteral("qrmPracticeAddress"));
    qrlTitle = label(QStringLiteral("qrlTitle"));
    qrlDate = label(QStringLiteral("qrlDate"));
    qrlName = label(QStringLiteral("qrlName"));
    qrlSender = label(QStringLiteral("qrlSender"));
    // Layout numbers the examinations from 1, so slot i gets the name ending in i + 1. Slot 0 is
    // therefore the Leikocīti row.
    for (size_t i = 0; i < qrlExamination.size(); ++i)
        qrlExamination[i] = label(QStringLiteral("qrlExamination%1").arg(i + 1));
}
