/*
 * Lays out and fills the outpatient coupon form on A5. AllPlaces expands the fixed texts in Texts
 * and the box rows in Groups, once, into a list of named places. The TqrSKTalons constructor hands
 * these places to BuildFormLayout on a single title band. FillTalonReport then finds the labels
 * again by name, with one-character boxes reached through Boxes(group) and numbered suffixes, and
 * writes the coupon's values into them. PrintTalon collects patient and option values with
 * CurrentTalonPrintSources and passes FillTalonReport, wrapped in a lambda, to DocumentPrintFlow
 * with the print flag.
 */
#include "sickfund/repSKTalons.h"

#include "core/options/UserSettings.h"
#include "core/print/FormLayout.h"
#include "sickfund/dialogSKTalons.h"

#include <deque>
#include <string>

namespace SKTalonsLayout {

using enum TPlaceKind;
// Short aliases for the alignment column of the tables below.
constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;

// A5 portrait with 10 mm margins: 128 mm wide; the band stops short of the
// footer line.
constexpr double BandHeight = 186;
constexpr double BoxSize = 4; // a one-character box
constexpr double BoxFont = 9;
constexpr double DashGap = 2.5; // the printed "-" inside a code's boxes

// The rows of the form, top to bottom.
constexpr double RowSeries = 18;
// Row tops in millimetres from the band's top. RowDiagnosisBoxes sits 4 below RowDiagnoses so the
// diagnosis boxes fall under their small captions.
constexpr double RowMonth = 26;
constexpr double RowEpisode = 31.5;
constexpr double RowDoctor = 37;
constexpr double RowDoctorCodes = 42.5;
constexpr double RowUnit = 48;
constexpr double RowPatient = 53.5;
constexpr double RowCategory = 59;
constexpr double RowSex = 64.5;
constexpr double RowAddress = 70;
constexpr double RowDiagnoses = 75.5;
constexpr double RowDiagnosisBoxes = 79.5;
constexpr double RowReferrer = 85;
constexpr double RowReferrerCodes = 90.5;
constexpr double RowReason = 96;
constexpr double RowReasonLegend = 101;
constexpr double RowVisits = 109.5;
// The three visit rows are VisitStep apart: 115, 120 and 125.
constexpr double RowVisit1 = 115;
constexpr double VisitStep = 5;
constexpr double RowHelp = 130.5;
constexpr double RowCodes = 136.5;
// Code pairs start at 141.5 and go down in steps of 4.2. The fifth row's top is 141.5 + 4 × 4.2 =
// 158.3, and its 4 mm boxes end at 162.3, above RowSent at 163.5.
constexpr double RowCodePairs = 141.5;
constexpr double CodePairStep = 4.2;
// Five columns 25.6 apart span the 128 mm width. The last column starts at 102.4, and its code and
// count boxes end at 102.4 + 16 + 6 = 124.4.
constexpr double CodeColumnStep = 25.6;
constexpr double CodeBoxWidth = 16;
constexpr double CountBoxWidth = 6;
constexpr double RowSent = 163.5;
constexpr double RowSignature = 169;
constexpr double RowSubstitute = 175;
constexpr double RowSubstituteCode = 181.8;
// Vertical step between the lines of a multi-line small legend.
constexpr double LegendLine = 2.5;

// The form's own texts and rules, and its line fields.
const TFormPlace Texts[] = {
    {"qrlPracticeName", 0, Header, 0, 0, 62, L, " "},
    {"qrlMedDok", 0, Caption, 66, 0, 62, C, "MEDICĪNISKĀ DOKUMENTĀCIJA"},
    {"qrlFormNr", 0, Caption, 66, 4.5, 62, C, "Veidlapa Nr. 024/u"},
    {"qrlApproved", 0, Small, 66, 9, 62, C, "Apstiprināta ar MK 2006. gada 4. aprīļa noteikumiem Nr. 265"},
    {"qrlTitle", 0, Title, 0, 12.5, 128, C, "AMBULATORĀ PACIENTA TALONS"},

    {"qrlSerijaCaption", 0, Text, 0, RowSeries + 1.5, 12, L, "Sērija"},
    {"qrlSerija", 0, Value, 12, RowSeries + 1.5, 16, L, " "},
    {"qrlNrCaption", 0, Text, 30, RowSeries + 1.5, 7, L, "Nr."},
    {"qrlNr", 0, Value, 37, RowSeries - 1, 40, L, " ", 7, 16},
    {"qrlMaksCaption", 0, Text, 80, RowSeries, 20, L, "Maksātājs"},
    {"qrlMaksLegend", 0, Small, 80, RowSeries + 4.5, 48, L, "0-slimokase; 1-pacients; 2-trešā persona"},

    {"qrl1", 0, Caption, 0, RowMonth, 5, L, "1."},
    {"qrlMonthCaption", 0, Text, 5, RowMonth, 28, L, "Atskaites mēnesis"},
    {"qrlFromCaption", 0, Text, 0, RowEpisode, 38, L, "Aprūpes epizodes sākums"},
    {"qrlTillCaption", 0, Text, 66, RowEpisode, 12, L, "beigas"},

    {"qrl2", 0, Caption, 0, RowDoctor, 5, L, "2."},
    {"qrlDoctorCaption", 0, Caption, 5, RowDoctor, 40, L, "Ārstniecības persona"},
    {"qrlDocPkCaption", 0, Text, 46, RowDoctor, 24, L, "Personas kods"},
    {"qrlDocSpecCaption", 0, Text, 5, RowDoctorCodes, 20, L, "Specialitāte"},
    {"qrlDocIestCaption", 0, Text, 52, RowDoctorCodes, 22, L, "Iestādes kods"},
    {"qrlStruktCaption", 0, Text, 5, RowUnit, 25, L, "Struktūrvienība"},
    {"qrlStruktLegend", 0, Small, 36, RowUnit + 0.8, 92, L,
        "1-uzņemšanas nodaļa; 2-traumpunkts; 3-NP stacija; 4-dienas stac.; 5-dežūrārsts; 0-cita"},

    {"qrlPatientCaption", 0, Caption, 0, RowPatient, 16, L, "Pacients"},
    {"qrl3", 0, Caption, 17, RowPatient, 5, L, "3."},
    {"qrlNameCaption", 0, Text, 22, RowPatient, 25, L, "Vārds, Uzvārds"},
    {"qrlPatient", 0, Value, 47, RowPatient, 81, L, " ", 0, 0, TPlaceFrame::Under},
    {"qrlKategCaption", 0, Text, 0, RowCategory, 30, L, "Iemaksu kategorija"},
    {"qrl4", 0, Caption, 50, RowCategory, 5, L, "4."},
    {"qrlPatPkCaption", 0, Text, 55, RowCategory, 23, L, "Personas kods"},
    {"qrlSexCaption", 0, Text, 0, RowSex, 15, L, "Dzimums"},
    {"qrlSexLegend", 0, Small, 20, RowSex + 0.8, 20, L, "1-vīr.,2-siev"},
    {"qrlAtvkCaption", 0, Text, 60, RowSex, 18, L, "ATVK kods"},
    {"qrl5", 0, Caption, 0, RowAddress, 5, L, "5."},
    {"qrlAddressCaption", 0, Text, 5, RowAddress, 31, L, "Dzīvesvietas adrese"},
    {"qrlAddress", 0, Value, 36, RowAddress, 92, L, " ", 0, 0, TPlaceFrame::Under},

    {"qrl6", 0, Caption, 0, RowDiagnoses, 5, L, "6."},
    {"qrlSSKCaption", 0, Text, 5, RowDiagnoses, 22, L, "SSK - 10 kods"},
    {"qrlDiagPamatCaption", 0, Small, 28, RowDiagnoses + 0.8, 19, L, "pamatdiagn."},
    {"qrlDiagBlakusCaption", 0, Small, 48, RowDiagnoses + 0.8, 19, L, "blakusdiagn."},
    {"qrlDiagBlakus2Caption", 0, Small, 68, RowDiagnoses + 0.8, 19, L, "blakusdiagn."},
    {"qrlDiagBlakus3Caption", 0, Small, 88, RowDiagnoses + 0.8, 19, L, "blakusdiagn."},
    {"qrlProfApskCaption", 0, Small, 108, RowDiagnoses + 0.8, 20, L, "dg prof. apskatē"},

    {"qrlFromDoctorCaption", 0, Caption, 0, RowReferrer, 16, L, "No ārsta"},
    {"qrl7", 0, Caption, 17, RowReferrer, 5, L, "7."},
    {"qrlNosPkCaption", 0, Text, 22, RowReferrer, 24, L, "Personas kods"},
    {"qrlNosSpecCaption", 0, Text, 5, RowReferrerCodes, 20, L, "Specialitāte"},
    {"qrlNosIestCaption", 0, Text, 52, RowReferrerCodes, 22, L, "Iestādes kods"},

    {"qrl8", 0, Caption, 0, RowReason, 5, L, "8."},
    {"qrlEpizodeCaption", 0, Text, 5, RowReason, 42, L, "Aprūpes epizode sakarā ar:"},
    {"qrlNosuutCaption", 0, Text, 70, RowReason, 20, L, "Nosūtījums"},
    {"qrlNosuutLegend", 0, Small, 95, RowReason + 0.8, 20, L, "0-nav; 1-ir"},
    {"qrlEpizodeLegend1", 0, Small, 0, RowReasonLegend, 128, L,
        "1 - akūtu saslimšanu vai traumu; 2 - pirmoreiz mūžā diagnosticētu hronisku slimību;"},
    {"qrlEpizodeLegend2", 0, Small, 0, RowReasonLegend + LegendLine, 128, L,
        "3 - iepriekš diagnosticētas slimības paasinājumu; 4 - prof. apskati, patronāžu, vakcināciju;"},
    {"qrlEpizodeLegend3", 0, Small, 0, RowReasonLegend + 2 * LegendLine, 128, L,
        "5 - dinamisku novērošanu hron. slim. gadījumā, 6 - citiem iemesliem, 7 - tikai palīgkabinetu pakalpojumi"},

    {"qrl9", 0, Caption, 0, RowVisits, 5, L, "9."},
    {"qrlVisitsCaption", 0, Text, 5, RowVisits, 58, L, "Apmeklējumi epizodes laikā (skaits)"},
    {"qrlVisitTotal", 0, Small, 62, RowVisits + 0.8, 22, C, "kopējie, tai skaitā"},
    {"qrlVisitUrgent", 0, Small, 86, RowVisits + 0.8, 34, C, "neatliekamie"},
    {"qrlVisitPrimary", 0, Small, 86, RowVisits + 0.8 + LegendLine, 16, C, "primārie"},
    {"qrlVisitSecondary", 0, Small, 104, RowVisits + 0.8 + LegendLine, 16, C, "sekundārie"},
    {"qrlVisitRow1", 0, Text, 5, RowVisit1, 56, L, "ārstniecības iestādē"},
    {"qrlVisitRow2", 0, Text, 5, RowVisit1 + VisitStep, 56, L, "mājās pēc pacienta izsauk."},
    {"qrlVisitRow3", 0, Text, 5, RowVisit1 + 2 * VisitStep, 56, L, "mājās pēc ārsta pers. iniciat."},

    {"qrl10", 0, Caption, 0, RowHelp, 6, L, "10."},
    {"qrlHelpCaption", 0, Text, 6, RowHelp, 28, L, "Palīdzības veids:"},
    {"qrlHelpLegend1", 0, Small, 40, RowHelp + 0.2, 88, L, "1 - stacionāra slimniekam;"},
    {"qrlHelpLegend2", 0, Small, 40, RowHelp + 0.2 + LegendLine, 88, L,
        "2 - konsultācija; 3 - tiešās pieej. kons.; 0 - cita veida"},

    {"qrl11", 0, Caption, 0, RowCodes, 6, L, "11."},
    {"qrlCodesCaption", 0, Text, 6, RowCodes, 110, L, "Izdarītie izmeklējumi un manipulācijas (kodi, skaits):"},

    {"qrl12", 0, Caption, 0, RowSent, 6, L, "12."},
    {"qrlSentCaption", 0, Text, 6, RowSent, 16, L, "Nosūtīts"},
    {"qrlSentLegend", 0, Small, 36, RowSent + 0.8, 92, L,
        "1 - pie speciālista, 2 - stacionēšanai, 3 - uz palīgkabinetu"},

    {"qrl13", 0, Caption, 0, RowSignature, 6, L, "13."},
    {"qrlSignature", 0, Text, 6, RowSignature, 100, L, "Ārstniecības persona ___________________________________"},
    {"qrlSignatureSign", 0, Small, 80, RowSignature + 4.2, 14, L, "Paraksts"},
    {"qrlSignatureStamp", 0, Text, 108, RowSignature, 20, L, "Zīmogs"},
    {"qrl14", 0, Caption, 0, RowSubstitute, 6, L, "14."},
    {"qrlSubstitute", 0, Text, 6, RowSubstitute, 62, L, "Aizvietotājs ______________________"},
    {"qrlSubstituteSign", 0, Small, 44, RowSubstitute + 4.2, 14, L, "Paraksts"},
    {"qrlSubstituteStamp", 0, Text, 108, RowSubstitute, 20, L, "Zīmogs"},
    {"qrlAizvPkCaption", 0, Text, 6, RowSubstituteCode, 24, L, "Personas kods"},
};

// A row of boxes: Count boxes named Prefix1 ... PrefixN from Left, with a
// printed "-" after box DashAfter (0: none).
struct TBoxGroup {
    // Name stem of the group's boxes; each box is named by this stem plus its number from 1 to
    // Count.
    const char* Prefix;
    // How many boxes; each is Width wide and they are placed edge to edge.
    int Count;
    double Left;
    double Top;
    // With DashAfter 6 and 11 boxes at left 70, boxes 1 to 6 cover 70 to 94, the dash covers 94 to
    // 96.5, and boxes 7 to 11 cover 96.5 to 116.5.
    int DashAfter = 0;
    // No entry in Groups gives a sixth value, so all group boxes are BoxSize wide.
    double Width = BoxSize;
};

// A stem may equal another group's box name: qrbDiagBlakus2 is both the second qrbDiagBlakus box
// and a stem. Lookups stay apart because Boxes always appends a number to the stem.
const TBoxGroup Groups[] = {
    {"qrbMaks", 1, 101, RowSeries},
    {"qrbMonth", 1, 33, RowMonth},
    {"qrbFrom", 6, 38, RowEpisode},
    {"qrbTill", 6, 78, RowEpisode},
    {"qrbDocPk", 11, 70, RowDoctor, 6},
    {"qrbDocSpec", 6, 25, RowDoctorCodes},
    {"qrbDocIest", 9, 74, RowDoctorCodes, 4},
    {"qrbStrukt", 1, 30, RowUnit},
    {"qrbKateg", 4, 30, RowCategory},
    {"qrbPatPk", 11, 78, RowCategory, 6},
    {"qrbSex", 1, 15, RowSex},
    {"qrbAtvk", 6, 78, RowSex},
    {"qrbDiagPamat", 4, 28, RowDiagnosisBoxes},
    {"qrbDiagBlakus", 4, 48, RowDiagnosisBoxes},
    {"qrbDiagBlakus2", 4, 68, RowDiagnosisBoxes},
    {"qrbDiagBlakus3", 4, 88, RowDiagnosisBoxes},
    {"qrbProfApsk", 4, 108, RowDiagnosisBoxes},
    {"qrbNosPk", 11, 46, RowReferrer, 6},
    {"qrbNosSpec", 6, 25, RowReferrerCodes},
    {"qrbNosIest", 9, 74, RowReferrerCodes, 4},
    {"qrbEpizode", 1, 47, RowReason},
    {"qrbNosuut", 1, 90, RowReason},
    {"qrbVisArst", 2, 67, RowVisit1},
    {"qrbVisArstP", 1, 92, RowVisit1},
    {"qrbVisArstS", 1, 110, RowVisit1},
    {"qrbVisMaja", 2, 67, RowVisit1 + VisitStep},
    {"qrbVisMajaP", 1, 92, RowVisit1 + VisitStep},
    {"qrbVisMajaS", 1, 110, RowVisit1 + VisitStep},
    {"qrbVisInic", 2, 67, RowVisit1 + 2 * VisitStep},
    {"qrbVisInicP", 1, 92, RowVisit1 + 2 * VisitStep},
    {"qrbVisInicS", 1, 110, RowVisit1 + 2 * VisitStep},
    {"qrbHelp", 1, 34, RowHelp},
    {"qrbNosutits", 3, 22, RowSent},
    {"qrbAizvPk", 11, 30, RowSubstituteCode, 6},
};

// The places of the table, the boxes and the code pairs; names live as
// long as the program.
std::vector<TFormPlace> AllPlaces()
{
    // Both are static, so the places are built on the first call only. The deque holds the
    // generated names whose c_str pointers the places keep. A deque's emplace_back leaves earlier
    // elements in place, so those pointers stay valid as names are added.
    static std::deque<std::string> names;
    static std::vector<TFormPlace> places;
    // Later calls return a copy of the cached list.
    if (!places.empty())
        return places;
    places.assign(std::begin(Texts), std::end(Texts));
    const auto name = [](const std::string& text) { return names.emplace_back(text).c_str(); };
    // Every generated box is centred, starts as a single space, and gets BoxSize and BoxFont in
    // its last two values, whatever its width.
    const auto box = [&](const std::string& boxName, double left, double top, double width) {
        places.push_back({name(boxName), 0, TPlaceKind::Box, left, top, width, C, " ", BoxSize, BoxFont});
    };
    for (const TBoxGroup& g : Groups) {
        double left = g.Left;
        for (int i = 1; i <= g.Count; ++i) {
            box(std::string(g.Prefix) + std::to_string(i), left, g.Top, g.Width);
            // left advances by the box width, and by DashGap more after box DashAfter, so the dash
            // sits between two boxes.
            left += g.Width;
            if (i == g.DashAfter) {
                places.push_back(
                    {name(std::string(g.Prefix) + "Dash"), 0, TPlaceKind::Caption, left, g.Top, DashGap, C, "-"});
                left += DashGap;
            }
        }
    }
    // The code pairs: five columns of five, filled down each column.
    for (int pair = 0; pair < TqrSKTalons::CodePairs; ++pair) {
        // Example: pair 7 lies in column 1 at left 25.6 and row 2 at top 141.5 + 2 × 4.2 = 149.9,
        // and is named qrbCode8 and qrbCount8.
        const int column = pair / 5;
        const double left = column * CodeColumnStep;
        const double top = RowCodePairs + (pair % 5) * CodePairStep;
        // Code and count names share one number, so qrbCodeN and qrbCountN come back at the same
        // index from Boxes.
        box("qrbCode" + std::to_string(pair + 1), left, top, CodeBoxWidth);
        box("qrbCount" + std::to_string(pair + 1), left + CodeBoxWidth, top, CountBoxWidth);
    }
    return places;
}

} // namespace SKTalonsLayout

TqrSKTalons::TqrSKTalons()
{
    // A5 less 10 mm on each side leaves the 128 mm width that the layout tables use.
    paper = PaperSize::A5;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Ambulatorā pacienta talons");
    // The whole form sits on this one title band of BandHeight.
    bndTitle = addBand(BandType::Title, SKTalonsLayout::BandHeight);
    bndTitle->name = QStringLiteral("bndTitle");
    const std::vector<TFormPlace> places = SKTalonsLayout::AllPlaces();
    BuildFormLayout({bndTitle}, places);
    // Looked up after BuildFormLayout, which creates the labels from the places.
    qrlPracticeName = Field("qrlPracticeName");
}

QrLabel* TqrSKTalons::Field(const char* name) const
{
    // Returns null when no label has this name; talonWhole checks for that.
    return find<QrLabel>(QLatin1String(name));
}

QList<QrLabel*> TqrSKTalons::Boxes(const char* group) const
{
    QList<QrLabel*> boxes;
    // Counts up from 1 and stops at the first missing number, so a group's boxes must be numbered
    // without gaps. The unnumbered Dash labels are never included.
    for (int i = 1;; ++i) {
        QrLabel* box = find<QrLabel>(QLatin1String(group) + QString::number(i));
        if (!box)
            return boxes;
        boxes.append(box);
    }
}

namespace {

// Hands a copy of text to PutNextDigit box by box, left to right.
void talonDigits(const TqrSKTalons& form, const char* group, QString text)
{
    for (QrLabel* box : form.Boxes(group))
        PutNextDigit(text, box);
}

// A negative boxes fills every box of the group; otherwise only the first boxes are filled, as the
// specialty codes use 4 of their 6 boxes.
void talonChars(const TqrSKTalons& form, const char* group, QString text, int boxes = -1)
{
    const QList<QrLabel*> all = form.Boxes(group);
    for (int i = 0; i < all.size() && (boxes < 0 || i < boxes); ++i)
        PutNextChar(text, all[i]);
}

void talonWhole(const TqrSKTalons& form, const char* name, const QString& text)
{
    if (QrLabel* label = form.Field(name))
        label->setCaption(text);
}

// The whole text goes into the group's first box; a group with no boxes is left alone.
void talonBox(const TqrSKTalons& form, const char* name, const QString& text)
{
    const QList<QrLabel*> boxes = form.Boxes(name);
    if (!boxes.isEmpty())
        boxes.first()->setCaption(text);
}

} // namespace

void FillTalonReport(TqrSKTalons& form, const TTalonForm& talon, const TTalonPrintSources& sources)
{
    // Day, month and year as two digits each, one per box of the six-box date groups.
    const QString dayMonthYear = QStringLiteral("ddMMyy");
    talonWhole(form, "qrlSerija", talon.Series);
    talonWhole(form, "qrlNr", talon.Number);
    talonDigits(form, "qrbMaks", QString::number(talon.Payer));
    // One or two digits of the month stand in the one box.
    talonBox(form, "qrbMonth", talon.Month);
    talonDigits(form, "qrbFrom", talon.From.toString(dayMonthYear));
    talonDigits(form, "qrbTill", talon.Till.toString(dayMonthYear));
    talonDigits(form, "qrbDocPk", sources.DoctorSocsec);
    talonChars(form, "qrbDocSpec", sources.DoctorSpecCode, 4);
    talonDigits(form, "qrbDocIest", sources.InstitutionCode);
    talonDigits(form, "qrbStrukt", QString::number(talon.Unit));
    talonWhole(form, "qrlPatient", sources.PatientFirst + u' ' + sources.PatientLast);
    // The two category texts are joined and spread over the four boxes.
    talonDigits(form, "qrbKateg", talon.Category1 + talon.Category2);
    talonDigits(form, "qrbPatPk", sources.PatientSocsec);
    // Only "siev" prints 2; any other value, including an empty one, prints 1.
    talonDigits(form, "qrbSex",
        sources.PatientSex == QStringLiteral("siev") ? QStringLiteral("2") : QStringLiteral("1"));
    QString address = sources.PatientAddress;
    FlowTextToLabel(address, form.Field("qrlAddress"));
    talonDigits(form, "qrbAtvk", sources.PatientAddrcode);
    talonChars(form, "qrbDiagPamat", talon.DiagPamat);
    talonChars(form, "qrbDiagBlakus", talon.DiagBlakus);
    talonChars(form, "qrbDiagBlakus2", talon.DiagBlakus2);
    talonChars(form, "qrbDiagBlakus3", talon.DiagBlakus3);
    talonChars(form, "qrbProfApsk", talon.ProfApsk);
    talonDigits(form, "qrbNosPk", talon.Doctor.Pcode);
    talonChars(form, "qrbNosSpec", talon.Doctor.Spec, 4);
    talonDigits(form, "qrbNosIest", talon.Doctor.Workcode);
    talonDigits(form, "qrbEpizode", QString::number(talon.Episode));
    talonDigits(form, "qrbNosuut", talon.Referral ? QStringLiteral("1") : QStringLiteral("0"));
    // The order follows the visit rows of the form, each row's two-box total group followed by its
    // P and S groups. talon.Visits is read in the same order.
    const char* const visitGroups[] = {"qrbVisArst", "qrbVisArstP", "qrbVisArstS", "qrbVisMaja", "qrbVisMajaP",
        "qrbVisMajaS", "qrbVisInic", "qrbVisInicP", "qrbVisInicS"};
    // Loops over exactly the nine names, reading talon.Visits at indexes 0 to 8.
    for (int i = 0; i < 9; ++i)
        talonDigits(form, visitGroups[i], QString::number(talon.Visits[i]));
    talonDigits(form, "qrbHelp", QString::number(talon.HelpType));

    // The codes: rows without a code or with no count are left out.
    const QList<QrLabel*> codes = form.Boxes("qrbCode");
    // Both lists have CodePairs entries made in the same loop of AllPlaces, so counts[pair] exists
    // whenever codes[pair] does.
    const QList<QrLabel*> counts = form.Boxes("qrbCount");
    // pair only advances for printed rows, so skipped rows leave no empty box. Rows with codes A,
    // blank and B fill pairs 1 and 2, and rows beyond the 25th printed one are dropped.
    int pair = 0;
    for (const TCouponCode& row : talon.Codes) {
        if (pair >= codes.size())
            break;
        if (row.Code.trimmed().isEmpty() || row.Count == 0)
            continue;
        codes[pair]->setCaption(row.Code);
        counts[pair]->setCaption(QString::number(row.Count));
        ++pair;
    }

    // Each chosen referral kind adds its digit. Specialist and auxiliary give "13", which fills
    // the first two of the three boxes.
    QString kinds;
    if (talon.ToSpecialist)
        kinds += u'1';
    if (talon.ToHospital)
        kinds += u'2';
    if (talon.ToAuxiliary)
        kinds += u'3';
    talonDigits(form, "qrbNosutits", kinds);
    talonDigits(form, "qrbAizvPk", talon.SubstituteCode);
}

TTalonPrintSources CurrentTalonPrintSources(const PatientFieldReader& patient)
{
    // The print options and the patient's fields are read at call time, so the sources reflect the
    // state when printing starts.
    const PrintSettings settings = CurrentPrintSettings();
    TTalonPrintSources sources;
    sources.PatientFirst = PatientFieldText(patient, "First");
    sources.PatientLast = PatientFieldText(patient, "Last");
    sources.PatientSocsec = PatientFieldText(patient, "Socsec");
    sources.PatientSex = PatientFieldText(patient, "Sex");
    sources.PatientAddrcode = PatientFieldText(patient, "Addrcode");
    sources.PatientAddress = PatientAddressLine(patient);
    sources.DoctorSocsec = settings.doctorSocsec;
    sources.DoctorSpecCode = UserSettings().GetDocSpecCode();
    sources.InstitutionCode = settings.practiceCode;
    return sources;
}

bool PrintTalon(bool print, QWidget* owner, const PatientFieldReader& patient, const TTalonForm& talon)
{
    // Sources are gathered once, before the print flow. The lambda captures talon and sources by
    // reference, and both live for the whole call.
    const TTalonPrintSources sources = CurrentTalonPrintSources(patient);
    return DocumentPrintFlow<TqrSKTalons>(print, owner,
        [&](TqrSKTalons& form) { FillTalonReport(form, talon, sources); });
}
