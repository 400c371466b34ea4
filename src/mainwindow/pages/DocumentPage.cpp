/*
 * Maps each document page's tag to the record dialog its rows open in and to the columns of its
 * grid, in one table that every function here searches by tag. The constructor ties the grid's
 * double click to OpenPageDocument with the page's own tag, run through RunGuarded. BuildControls
 * takes the columns from the tag's row, and IsDocumentPage reports whether a tag has a row at all.
 * OpenPageDocument asks the module to edit a record in the row's dialog and does nothing for a tag
 * with no row.
 */
#include "mainwindow/pages/DocumentPage.h"

#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "mainwindow/frame/PageTable.h"

#include <algorithm>

namespace DocumentPageTexts {

// Each spec names the field shown, its heading and a width; the order here is the grid's column
// order.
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
const TColumnSpec UztriepeColumns[] = {{"Uztid", "Nr.", 40}, {"Dat", "Datums", 80}, {"Atbilde", "Atbilde", 400}};
const TColumnSpec CitologColumns[] = {
    {"Citnr", "Nr.", 40},
    {"Dat", "Datums", 80},
    {"Diagn", "Diagnoze", 220},
    {"Result", "Rezultāts", 300},
};

// Each document page: its tag, the dialog its rows open in, and the grid's
// columns (number, date, and the diagnosis or addressee a doctor looks for).
struct DocumentKind {
    // Matched against the page's tag by DocumentOf; the first row with a given tag is the one
    // found.
    int Tag;
    // The dialog OpenPageDocument passes to the module's EditRecord.
    TRecordDialog Dialog;
    // A view of one of the column arrays above, which live for the whole program.
    std::span<const TColumnSpec> Columns;
};
const DocumentKind Documents[] = {
    {6, TRecordDialog::DNL, DnlColumns},
    {8, TRecordDialog::Nosutijums, NosutijumsColumns},
    {9, TRecordDialog::Izraksts, IzrakstsColumns},
    {10, TRecordDialog::Izzina, IzzinaColumns},
    {11, TRecordDialog::MedIzzina, MedIzzinaColumns},
    {12, TRecordDialog::SKTalons, SKTalonsColumns},
    {13, TRecordDialog::DEAK, DEAKColumns},
    {PatoHistPageTag, TRecordDialog::PatoHist, PatoHistColumns},
    {NarkoPsihoPageTag, TRecordDialog::NarkoPsiho, NarkoPsihoColumns},
    {UztriepePageTag, TRecordDialog::Uztriepe, UztriepeColumns},
    {CitologPageTag, TRecordDialog::Citolog, CitologColumns},
};

// Linear search over the table that returns null for a tag with no row. For tag 8 it returns the
// row holding the Nosutijums dialog and its five columns.
const DocumentKind* DocumentOf(int tag)
{
    const auto* found
        = std::find_if(std::begin(Documents), std::end(Documents), [tag](const auto& d) { return d.Tag == tag; });
    return found == std::end(Documents) ? nullptr : found;
}

} // namespace DocumentPageTexts

TDocumentPage::TDocumentPage(int tag, TRecordPageHost& host)
    : TRecordPage(tag, host)
{
    // The clicked index is not read: the dialog is chosen by the captured tag, and the module
    // edits its record.
    connect(Grid(), &QAbstractItemView::doubleClicked, this,
        [this, tag] { RunGuarded([&] { OpenPageDocument(Module(), tag); }); });
}

void TDocumentPage::BuildControls()
{
    // The lookup's result is used unchecked, so the page's tag must have a row in the table.
    Grid()->SetColumnSpecs(DocumentPageTexts::DocumentOf(Tag())->Columns);
}

bool IsDocumentPage(int tag)
{
    return DocumentPageTexts::DocumentOf(tag) != nullptr;
}

void OpenPageDocument(TDM1& module, int tag)
{
    const DocumentPageTexts::DocumentKind* document = DocumentPageTexts::DocumentOf(tag);
    if (document)
        module.EditRecord(document->Dialog);
}
