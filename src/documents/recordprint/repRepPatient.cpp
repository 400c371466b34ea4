/*
 * Builds the patient section as four bands, one per block, each holding its print flag by pointer.
 * Each block's lines come from a layout table and take their values through PatientValue, which
 * joins first name and surname for the name line. The section prints only when the patient's data
 * set has a row and at least one block was asked for.
 */
#include "documents/recordprint/repRepPatient.h"

#include "platform/report/QrLabel.h"

namespace RepPatientLayout {

using F = TSectionFormat;
// Not a column: first name, a blank and surname.
const QString NameField = QStringLiteral("PatientName");

const TSectionLine Name[] = {
    {{"Pacients:", "PatientName", F::Text, true}},
};
const TSectionLine Patient[] = {
    {{"Personas kods:", "Socsec"}, {"Dz. datums:", "Dat", F::Date}},
    {{"Telefons:", "Phone"}, {"Mob. telefons:", "Mobphone"}},
    {{"Fakss:", "Fax"}, {"E-pasts:", "Email"}},
    {{"Adrese:", "Address"}, {"Pilsēta:", "City"}},
    {{"Pasta indekss:", "Zip"}, {"Reģistrācijas #:", "Pregnr"}},
};
// Work on the left, the spouse on the right.
const char* const WorkHeading = "Darbs:";
const char* const SpouseHeading = "Dzīvesbiedrs:";
const TSectionLine Info[] = {
    {{"Profesija:", "Occup"}, {"Vārds:", "Spname"}},
    {{"Darba devējs:", "Emp"}, {"Profesija:", "Spoccup"}},
    {{"Telefons:", "Bphone"}, {"Darba devējs:", "Spemp"}},
    {{"Adrese:", "Baddress"}},
    {{"Uzziņu avots:", "Rsource"}},
    {{"Piezīme:", "Note"}},
};
const char* const InsuranceHeading = "Apdrošināšana:";
// Primary insurer in the left column, secondary in the right, row for row.
const TSectionLine Insurance[] = {
    {{"Primārā sab.:", "Picomp"}, {"Sekundārā sab.:", "Sicomp"}},
    {{"Grupas #:", "Pgroup"}, {"Grupas #:", "Sgroup"}},
    {{"Polises #:", "Ppolicyid"}, {"Polises #:", "Spolicyid"}},
    {{"Apdroš. vārds:", "Pinsured"}, {"Apdroš. vārds:", "Sinsured"}},
    {{"Līdz:", "Phlong", F::Date}, {"Līdz:", "Shlong", F::Date}},
};

} // namespace RepPatientLayout

TqrRepPatient::TqrRepPatient(TOEDataSet& printedPatient, bool name, bool patient, bool info, bool insurance)
    : TRecordSectionReport(QStringLiteral("Pacients"), printedPatient)
    , m_name(name)
    , m_patient(patient)
    , m_info(info)
    , m_insurance(insurance)
{
    namespace L = RepPatientLayout;
    auto strings = [this](const char* bandName) {
        QrBand* band = addBand(BandType::Strings, 0);
        band->name = QLatin1String(bandName);
        return band;
    };
    bndName = strings("bndName");
    AddBlock(bndName, L::Name, &m_name, false);
    bndPatient = strings("bndPatient");
    AddBlock(bndPatient, L::Patient, &m_patient, true);

    bndInfo = strings("bndInfo");
    // The work and spouse headings use the report's font made italic and underlined; the insurance
    // heading keeps the default font.
    ReportFont headingFont = font;
    headingFont.italic = true;
    headingFont.underline = true;
    // Adding the rule and headings first leaves bndInfo with printables, so AddBlock puts the info
    // lines on a child band below it.
    AddRule(bndInfo);
    AddHeading(bndInfo, QString::fromUtf8(L::WorkHeading), SeparatedTop())->setFont(headingFont);
    AddHeading(bndInfo, QString::fromUtf8(L::SpouseHeading), SeparatedTop(), true)->setFont(headingFont);
    AddBlock(bndInfo, L::Info, &m_info, false);

    bndInsurance = strings("bndInsurance");
    AddRule(bndInsurance);
    AddHeading(bndInsurance, QString::fromUtf8(L::InsuranceHeading), SeparatedTop());
    AddBlock(bndInsurance, L::Insurance, &m_insurance, false);
}

void TqrRepPatient::AddBlock(QrBand* first, std::span<const TSectionLine> lines, const bool* flag, bool separated)
{
    // A block with a heading starts its lines on the band under it.
    QrBand* start = first->printables().empty() ? first : addChildBand(first, 0);
    std::vector<QrBand*> bands = AddLines(
        start, lines, [this](const QString& field) { return PatientValue(field); }, separated);
    // The heading band joins the list so that it hides together with its lines when the flag is
    // off.
    if (start != first)
        bands.insert(bands.begin(), first);
    // The flag is read through its pointer when the band is about to print, not copied when the
    // band is built.
    for (QrBand* band : bands)
        band->beforePrint = [flag](QrBand&) { return *flag; };
}

// For PatientName, First "A" and Last "B" give "A B"; any other field returns the column's raw
// value from the current row.
QVariant TqrRepPatient::PatientValue(const QString& field) const
{
    if (field == RepPatientLayout::NameField)
        return m_rows.FieldByName(QStringLiteral("First"))->AsString() + u' '
            + m_rows.FieldByName(QStringLiteral("Last"))->AsString();
    return m_rows.FieldByName(field)->Value();
}

bool TqrRepPatient::QuickRepBeforePrint()
{
    return m_rows.Active() && !m_rows.IsEmpty() && (m_name || m_patient || m_info || m_insurance);
}
