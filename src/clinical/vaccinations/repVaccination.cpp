/*
 * Prints a patient's vaccination card. PrintVaccinationCard counts the patient's vaccinations and
 * warns and stops at zero. Otherwise it gives qrsb1 one placeholder item per vaccination and
 * prints or previews the card. render first runs QuickRepBeforePrint, which fills the title, reads
 * the birth date, loads every row sorted by type and date, and resets the row cursor. For each
 * item, qrsb1BeforePrint moves the cursor to the next row and shows the type's heading only when
 * the type changes. The child band's qrcb1BeforePrint then prints that same row's line.
 */
#include "clinical/vaccinations/repVaccination.h"

#include "core/data/datamod.h"
#include "core/print/FormLayout.h"
#include "core/print/repfunkc.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/SqlDialect.h"
#include "platform/widgets/AppMessageBox.h"

// Shown by PrintVaccinationCard when the count is zero, and declared extern in the header.
const char* const NoVaccinationsText = "Pacientam nav nevienas vakcinācijas.";

namespace VaccinationCardLayout {

constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TPlaceKind Caption = TPlaceKind::Caption;
constexpr TPlaceKind Value = TPlaceKind::Value;
constexpr TPlaceKind Line = TPlaceKind::Line;

// Band numbers in the order given to BuildFormLayout: bndTitle, qrsb1, qrcb1.
enum { InTitle, InHeading, InLine };

constexpr double TitlePointSize = 16;

// A4 portrait with 10 mm margins: 190 mm between them.
constexpr double AgeLeft = 0;
// Each column starts 1 mm after the one before it ends: 0+16 → 17, 17+22 → 40, 40+62 → 103, 103+36
// → 140. The last ends at 140+50 = 190, the full width.
constexpr double AgeWidth = 16;
constexpr double DateLeft = 17;
constexpr double DateWidth = 22;
constexpr double InfoLeft = 40;
constexpr double InfoWidth = 62;
constexpr double SurnameLeft = 103;
constexpr double SurnameWidth = 36;
constexpr double NotesLeft = 140;
constexpr double NotesWidth = 50;

const TFormPlace Places[] = {
    {"qrlTitle", InTitle, Caption, 0, 0, 190, C, "POTĒŠANAS PASE", 0, TitlePointSize},
    {"qrlNameCaption", InTitle, Caption, 0, 14, 34, L, "Vārds, uzvārds"},
    {"qrlName", InTitle, Value, 35, 14, 155, L, " "},
    {"qrlSocsecCaption", InTitle, Caption, 0, 20, 34, L, "Personas kods"},
    {"qrlSocsec", InTitle, Value, 35, 20, 155, L, " "},

    {"qrlHeading", InHeading, Caption, 0, 4, 190, L, " "},
    {"qrlAgeCaption", InHeading, Caption, AgeLeft, 10, AgeWidth, L, "Vecums"},
    {"qrlDateCaption", InHeading, Caption, DateLeft, 10, DateWidth, L, "Datums"},
    {"qrlInfoCaption", InHeading, Caption, InfoLeft, 10, InfoWidth, L, "Devas, sērija, izgatavotājs"},
    {"qrlSurnameCaption", InHeading, Caption, SurnameLeft, 10, SurnameWidth, L, "Med. darb. uzvārds"},
    {"qrlNotesCaption", InHeading, Caption, NotesLeft, 10, NotesWidth, L, "Piezīmes"},
    {"qrsHeadingRule", InHeading, Line, 0, 14.5, 190, L, ""},

    {"qrlAge", InLine, Value, AgeLeft, 0.5, AgeWidth, L, " "},
    {"qrlDate", InLine, Value, DateLeft, 0.5, DateWidth, L, " "},
    {"qrlInfo", InLine, Value, InfoLeft, 0.5, InfoWidth, L, " "},
    {"qrlSurname", InLine, Value, SurnameLeft, 0.5, SurnameWidth, L, " "},
    {"qrlNotes", InLine, Value, NotesLeft, 0.5, NotesWidth, L, " "},
};

const QString DatePattern = QStringLiteral("dd'.'MM'.'yyyy");

} // namespace VaccinationCardLayout

TqrVaccination::TqrVaccination(THdbc* hdbc, PatientFieldReader patient)
    : m_hdbc(hdbc)
    , m_patient(std::move(patient))
{
    paper = PaperSize::A4;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Potēšanas pase");

    // The title band prints once. The 16 mm heading band takes one item per vaccination, and the 5
    // mm child band carries each vaccination's line.
    bndTitle = addBand(BandType::Title, 28);
    bndTitle->name = QStringLiteral("bndTitle");
    qrsb1 = addBand(BandType::Strings, 16);
    qrsb1->name = QStringLiteral("qrsb1");
    qrcb1 = addChildBand(qrsb1, 5);
    qrcb1->name = QStringLiteral("qrcb1");
    BuildFormLayout({bndTitle, qrsb1, qrcb1}, VaccinationCardLayout::Places);

    qrlName = find<QrLabel>(QStringLiteral("qrlName"));
    qrlSocsec = find<QrLabel>(QStringLiteral("qrlSocsec"));
    qrlHeading = find<QrLabel>(QStringLiteral("qrlHeading"));
    qrlAge = find<QrLabel>(QStringLiteral("qrlAge"));
    qrlDate = find<QrLabel>(QStringLiteral("qrlDate"));
    qrlInfo = find<QrLabel>(QStringLiteral("qrlInfo"));
    qrlSurname = find<QrLabel>(QStringLiteral("qrlSurname"));
    qrlNotes = find<QrLabel>(QStringLiteral("qrlNotes"));
    // Long texts wrap within their column and the line grows.
    for (QrLabel* label : {qrlInfo, qrlSurname, qrlNotes}) {
        label->setWordWrap(true);
        label->autoStretch = true;
    }
    qrsb1->beforePrint = [this](QrBand&) { return qrsb1BeforePrint(); };
    qrcb1->beforePrint = [this](QrBand&) { return qrcb1BeforePrint(); };
}

PageModel TqrVaccination::render()
{
    // Runs before the base layout on every render, so a second render reloads the rows and starts
    // again from the first one.
    QuickRepBeforePrint();
    return QrReport::render();
}

void TqrVaccination::QuickRepBeforePrint()
{
    qrlName->setCaption(PatientFullName(m_patient));
    qrlSocsec->setCaption(PatientFieldText(m_patient, "Socsec"));
    // The birth date is taken as a date-time first, then as a plain date. If neither is valid, the
    // age column stays blank.
    const QVariant birth = m_patient(QStringLiteral("Dat"));
    m_birth = birth.toDateTime().date();
    if (!m_birth.isValid())
        m_birth = birth.toDate();

    // Sorting by type and then date keeps each type's rows together. This is needed because the
    // heading check only compares with the previous row's type.
    const QList<QVariantList> rows = Sql::Rows(m_hdbc,
        QStringLiteral("SELECT Type, Dat, Info, Surname, Notes FROM vaccination WHERE Pacid = :pacid"
                       " ORDER BY Type COLLATE LV, Dat"),
        {{QStringLiteral("pacid"), m_patient(QStringLiteral("Pacid"))}});
    m_rows.clear();
    for (const QVariantList& row : rows) {
        m_rows.append({row.value(0).toString(), SqlDialect::ParseDateTime(row.value(1)).date(), row.value(2).toString(),
            row.value(3).toString(), row.value(4).toString()});
    }
    // Clearing the heading makes the first row's type always print.
    m_next = 0;
    m_current = nullptr;
    qrlHeading->setCaption(QString());
}

bool TqrVaccination::qrsb1BeforePrint()
{
    // Each item consumes one row. Once the rows run out, the band stays hidden.
    m_current = m_next < m_rows.size() ? &m_rows[m_next++] : nullptr;
    if (!m_current)
        return false;
    // Compared upper-cased, so two adjacent types that differ only in case share one heading.
    const QString heading = m_current->Type.toUpper();
    // For a repeated type, only the heading is hidden; m_current already points at this row for
    // the line band.
    if (heading == qrlHeading->caption())
        return false;
    qrlHeading->setCaption(heading);
    return true;
}

bool TqrVaccination::qrcb1BeforePrint()
{
    // No row is left for this item, so no line prints.
    if (!m_current)
        return false;
    // The age is counted from birth to the vaccination's date, not to today.
    qrlAge->setCaption(m_birth.isValid() ? TDM1::AgeText(m_birth, m_current->Date) : QString());
    qrlDate->setCaption(m_current->Date.toString(VaccinationCardLayout::DatePattern));
    qrlInfo->setCaption(u' ' + m_current->Info);
    qrlSurname->setCaption(u' ' + m_current->Surname);
    qrlNotes->setCaption(u' ' + m_current->Notes);
    return true;
}

bool PrintVaccinationCard(bool print, QWidget* owner, THdbc* hdbc, const PatientFieldReader& patient)
{
    // Same WHERE clause as the row query in QuickRepBeforePrint, so the item count matches the
    // rows that will be read.
    const int count = Sql::Scalar(hdbc, QStringLiteral("SELECT COUNT(*) FROM vaccination WHERE Pacid = :pacid"),
        {{QStringLiteral("pacid"), patient(QStringLiteral("Pacid"))}})
                          .toInt();
    if (count == 0) {
        AppMessageBox::warning(QString::fromUtf8(NoVaccinationsText), owner);
        return false;
    }
    TqrVaccination card(hdbc, patient);
    card.owner = owner;
    ApplyPrintFontSize(&card);
    // Placeholder items: only their number matters, because the band handlers never read the item
    // text.
    card.qrsb1->items = QStringList(count, QStringLiteral("1"));
    // Returns PrintOrPreview's result, which tells whether the card went out.
    return PrintOrPreview(print, &card);
}
