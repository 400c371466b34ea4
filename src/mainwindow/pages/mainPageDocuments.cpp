// The pathohistology page, whose result is written on the page itself, and
// the columns of the document pages' grids, whose rows open in their
// dialogs.
#include "mainwindow/frame/main.h"

#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"
#include "platform/widgets/NamedChild.h"

#include <QGridLayout>
#include <QGroupBox>

namespace DocumentPageTexts {
// Group-box title of the result editors on the pathohistology sheet.
const QString PatoHistGroup = QStringLiteral(" Izmeklējuma rezultāts ");

// The date and time editors both bind Izmdattim, one as a date and one as a time, so they edit the
// same stored moment. The number, date and time share row 0. The description and conclusion take
// rows 1 and 2, each with a trailing 3 that the layout code reads along with the row and column.
const TEditorSpec PatoHistResult[] = {
    {"DBEditIzmnr", "Izmnr", "Izmeklējuma &Nr.", TEditorKind::Edit, 0, 0},
    {"edPHIzmDat", "Izmdattim", "Izmeklēts &datumā", TEditorKind::DateOfTime, 0, 1},
    {"edPHIzmTim", "Izmdattim", "&laikā", TEditorKind::Time, 0, 2},
    {"DBMemoPHApraksts", "Apraksts", "&Apraksts", TEditorKind::Memo, 1, 0, 3},
    {"DBEditPHSledziens", "Sledziens", "&Slēdziens", TEditorKind::Edit, 2, 0, 3},
};

// Each document grid: the page's Tag and its columns (number, date, and
// the diagnosis or addressee a doctor looks for).
struct DocumentColumns {
    // The key that m_grids and the page tables use. Every tag listed in Documents needs a grid
    // registered under it before SetDocumentGridColumns runs.
    int Tag;
    // A view over one of the static arrays below. They live for the whole program, so the span
    // stays valid after the table is built.
    std::span<const TColumnSpec> Columns;
};
// Each spec is the data field, the column heading and the width. For example, Startdiag is shown
// as "Diagnoze" at 220.
const TColumnSpec DnlColumns[] = {
    {"Nr", "Nr.", 70},
    {"Code", "Veids", 45},
    {"Dat", "Datums", 80},
    {"Datfrom", "No", 80},
    {"Datto", "Līdz", 80},
    {"Startdiag", "Diagnoze", 220},
    {"Turpnr", "Turpinājums", 90},
    {"Doc1", "Ārsts", 140},
};
// The referral's grid shows whom it is for (Where) and why (Why) next to the diagnosis.
const TColumnSpec NosutijumsColumns[] = {
    {"Nosnr", "Nr.", 40},
    {"Dat", "Datums", 80},
    {"Where", "Kam", 200},
    {"Diag", "Diagnoze", 220},
    {"Why", "Mērķis", 220},
};
const TColumnSpec IzrakstsColumns[] = {
    {"Izrnr", "Nr.", 40},
    {"Dat", "Datums", 80},
    {"Where", "Kam", 200},
    {"Datiest", "Iestājās", 80},
    {"Datizr", "Izrakstīts", 80},
    {"Diag", "Diagnoze", 260},
};
// MedIzzina uses the same Kam field as Izzina for the addressee.
const TColumnSpec IzzinaColumns[] = {
    {"Dat", "Datums", 80},
    {"Kam", "Kam", 200},
    {"Diag", "Diagnoze", 220},
    {"Datfrom", "No", 80},
    {"Dattill", "Līdz", 80},
};
const TColumnSpec MedIzzinaColumns[] = {
    {"Dat", "Datums", 80},
    {"Kam", "Kam", 200},
    {"Slimibas", "Slimības", 220},
    {"Sledziens", "Slēdziens", 200},
};
const TColumnSpec SKTalonsColumns[] = {
    // A coupon is dated with the time it was written.
    {"Talnr", "Talona Nr.", 90},
    {"Dat", "Datums", 120},
    {"Diagpamat", "Pamatdiagnoze", 100},
    {"Diagblakus", "Blakusdiagnoze", 100},
    {"Datfrom", "No", 80},
    {"Dattill", "Līdz", 80},
    {"Atsk_men", "Atskaites mēnesis", 110},
};
const TColumnSpec DEAKColumns[] = {
    {"Dat", "Datums", 80},
    {"Pamatsl", "Pamatslimība", 240},
    {"Blakussl", "Blakusslimības", 200},
    {"Grupa", "Grupa", 50},
};
// The grid repeats the result fields that BuildPatoHistPage puts in editors (Izmnr, Izmdattim,
// Sledziens), so they can be compared across rows.
const TColumnSpec PatoHistColumns[] = {
    {"Phnr", "Nr.", 40},
    {"Dat", "Datums", 80},
    {"Opdat", "Operācijas datums", 110},
    {"Diagnosis", "Diagnoze", 220},
    {"Izmnr", "Izmeklējuma Nr.", 100},
    {"Izmdattim", "Izmeklēts", 120},
    {"Sledziens", "Slēdziens", 220},
};
// A register request and a smear are numbered by their keys.
const TColumnSpec NarkoPsihoColumns[] = {
    {"Narid", "Nr.", 40},
    {"Dat", "Datums", 80},
    {"Tips_calc", "Reģistrs", 160},
    {"Doctips_calc", "Pieprasītājs", 160},
    {"Pamatojums", "Pamatojums", 260},
};
// The answer text gets the widest column, 400.
const TColumnSpec UztriepeColumns[] = {{"Uztid", "Nr.", 40}, {"Dat", "Datums", 80}, {"Atbilde", "Atbilde", 400}};
const TColumnSpec CitologColumns[] = {
    {"Citnr", "Nr.", 40},
    {"Dat", "Datums", 80},
    {"Diagn", "Diagnoze", 220},
    {"Result", "Rezultāts", 300},
};
// One entry per document grid. Literal tags and named constants alike must equal the keys that
// m_grids holds for those pages. The columns are applied in this order.
const DocumentColumns Documents[] = {
    {6, DnlColumns},
    {8, NosutijumsColumns},
    {9, IzrakstsColumns},
    {10, IzzinaColumns},
    {11, MedIzzinaColumns},
    {12, SKTalonsColumns},
    {13, DEAKColumns},
    {PatoHistPageTag, PatoHistColumns},
    {NarkoPsihoPageTag, NarkoPsihoColumns},
    {UztriepePageTag, UztriepeColumns},
    {CitologPageTag, CitologColumns},
};
} // namespace DocumentPageTexts

// Runs once over the whole table, handing each grid its column view. A grid that is absent from
// m_grids at this point is not skipped.
void TfmMain::SetDocumentGridColumns()
{
    for (const auto& document : DocumentPageTexts::Documents)
        m_grids.value(document.Tag)->SetColumnSpecs(document.Columns);
}

// Builds the result group on the pathohistology sheet. The editors are bound to dsPatoHist and
// laid in a grid. The date and time editors are kept in Controls, and the finished group is handed
// to PlaceEditorPanel for that page.
void TfmMain::BuildPatoHistPage()
{
    namespace T = DocumentPageTexts;
    QWidget* sheet = m_pageSheets.value(PatoHistPageTag);
    auto* group = new QGroupBox(T::PatoHistGroup, sheet);
    group->setObjectName(QStringLiteral("gbPatoHist"));
    auto* editors = new QGridLayout(group);
    AddPageEditors(editors, group, "dsPatoHist", T::PatoHistResult);
    // Found by the object names given in PatoHistResult, so a name changed there must change here
    // too.
    Controls.edPHIzmDat = NamedChild<QWidget>(group, "edPHIzmDat");
    Controls.edPHIzmTim = NamedChild<QWidget>(group, "edPHIzmTim");
    // Only the odd layout columns stretch. Spec column k puts its editor at layout column 2k+1, as
    // the surgery page's headings at 2*i+1 show. For example, the time editor (spec column 2)
    // lands at layout column 5, and the captions keep their natural width.
    editors->setColumnStretch(1, 1);
    editors->setColumnStretch(3, 1);
    editors->setColumnStretch(5, 1);
    PlaceEditorPanel(PatoHistPageTag, group);
}
