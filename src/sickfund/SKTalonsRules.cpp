/*
 * Holds the coupon rules that need no window or database: splitting and padding the coupon number,
 * drawing its identifier, packing the ticked referral kinds into one integer, and the checks run
 * before a save or a print. CheckTalon stops at the first rule that fails. It returns that rule's
 * message and the object name of a dialog control, and the dialog looks that control up by name to
 * give it focus, so these names must match the names set in the dialog. Whether an identifier is
 * free is left to the caller's `taken` callback.
 */
#include "sickfund/SKTalonsRules.h"

#include <QRandomGenerator>

namespace TalonTexts {

// UTF-8 byte strings; CheckTalon's refuse lambda turns them into QString.
const char* const BadSeries = "Nekorekts talona sērijas lauks.";
const char* const BadNumber = "Nekorekts talona numura lauks.";
const char* const BadEpisode = "Aprūpes epizodes sākuma datums lielāks par beigu datumu.";
const char* const NoCategory = "Nav izvēlēta izmaksu kategorija.";
const char* const ReferralWithoutDoctor = "Ir izvēlēts nosūtījums, bet nav izvēlēts ārsts.";
const char* const DoctorWithoutReferral = "Ir izvēlēts ārsts, bet nav izvēlēts nosūtījums.";
const char* const BadMainDiagnosis = "Nekorekta pamatdiagnoze.";
const char* const BadSecondDiagnosis = "Nekorekta blakusdiagnoze.";
const char* const BadPreventive = "Nekorekta profapskate.";

// The fund's categories of exemption from the patient's fee. The texts of
// the codes the practice did not give us name the code only.
const QList<TExemptionCategory> Categories = {
    {"00", "Pacienti, kuri nav atbrīvoti no pacientu iemaksas"},
    {"02", "Atbrīvojuma kategorija 02"},
    {"03", "Atbrīvojuma kategorija 03"},
    {"04", "Atbrīvojuma kategorija 04"},
    {"08", "Atbrīvojuma kategorija 08"},
    {"11", "Bērns līdz 18 gadu vecumam"},
    {"12", "Atbrīvojuma kategorija 12"},
    {"13", "Atbrīvojuma kategorija 13"},
    {"14", "Atbrīvojuma kategorija 14"},
    {"15", "Atbrīvojuma kategorija 15"},
    {"16", "Atbrīvojuma kategorija 16"},
    {"17", "Atbrīvojuma kategorija 17"},
    {"18", "Atbrīvojuma kategorija 18"},
    {"19", "Atbrīvojuma kategorija 19"},
    {"20", "Invalīds"},
    {"21", "Atbrīvojuma kategorija 21"},
    {"22", "Atbrīvojuma kategorija 22"},
    {"23", "Atbrīvojuma kategorija 23"},
    {"24", "Atbrīvojuma kategorija 24"},
    {"31", "Atbrīvojuma kategorija 31"},
    {"34", "Atbrīvojuma kategorija 34"},
    {"35", "Atbrīvojuma kategorija 35"},
    {"36", "Atbrīvojuma kategorija 36"},
    {"37", "Atbrīvojuma kategorija 37"},
    {"38", "Atbrīvojuma kategorija 38"},
    {"39", "Atbrīvojuma kategorija 39"},
    {"50", "Atbrīvojuma kategorija 50"},
    {"51", "Atbrīvojuma kategorija 51"},
    {"52", "Atbrīvojuma kategorija 52"},
    {"53", "Atbrīvojuma kategorija 53"},
    {"55", "Atbrīvojuma kategorija 55"},
    {"56", "Atbrīvojuma kategorija 56"},
    {"57", "Atbrīvojuma kategorija 57"},
    {"59", "Atbrīvojuma kategorija 59"},
    {"60", "Personas, kas vecākas par 80 gadiem"},
    {"61", "Miris"},
    {"67", "Atbrīvojuma kategorija 67"},
    {"68", "Atbrīvojuma kategorija 68"},
    {"71", "Atbrīvojuma kategorija 71"},
    {"73", "Atbrīvojuma kategorija 73"},
    {"74", "Atbrīvojuma kategorija 74"},
    {"75", "Atbrīvojuma kategorija 75"},
    {"76", "Atbrīvojuma kategorija 76"},
    {"77", "Atbrīvojuma kategorija 77"},
    {"79", "Atbrīvojuma kategorija 79"},
    {"80", "Atbrīvojuma kategorija 80"},
    {"81", "Atbrīvojuma kategorija 81"},
    {"82", "Atbrīvojuma kategorija 82"},
    {"A1", "Atbrīvojuma kategorija A1"},
    {"A2", "Atbrīvojuma kategorija A2"},
    {"A3", "Atbrīvojuma kategorija A3"},
    {"A4", "Atbrīvojuma kategorija A4"},
    {"A5", "Atbrīvojuma kategorija A5"},
    {"A6", "Atbrīvojuma kategorija A6"},
    {"A7", "Atbrīvojuma kategorija A7"},
    {"A8", "Atbrīvojuma kategorija A8"},
};

} // namespace TalonTexts

namespace {

// Characters the identifier's suffix is drawn from: draw 0-9 gives the
// digit, 10-35 the letters.
const char* const TalidAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Must equal the length of TalidAlphabet: it is both the random bound and the upper clamp of a
// draw.
constexpr int TalidAlphabetSize = 36;

// Trims first, so " 42 " gives 42; an empty or non-numeric text gives 0, the same as a real 0.
int talonTextInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

// Example: "AB000123" with increment gives Series "AB" and Number "000124"; "7" has no series and
// gives "000007". The width only pads, so 999999 counting on becomes the seven digits "1000000".
TTalonNumber SplitTalonNumber(const QString& talnr, bool increment)
{
    TTalonNumber number;
    QString rest = talnr;
    if (rest.size() > 1) {
        number.Series = rest.left(2);
        rest.remove(0, 2);
    }
    const int value = talonTextInteger(rest) + (increment ? 1 : 0);
    number.Number = QStringLiteral("%1").arg(value, 6, 10, QLatin1Char('0'));
    return number;
}

// "-3" gives 0 and "abc" gives 0.
int IntegerEditValue(const QString& text)
{
    return std::max(0, talonTextInteger(text));
}

QString TalonNumberText(const QString& text)
{
    // "123" becomes "000123" and an empty text becomes "000000".
    return QStringLiteral("%1").arg(IntegerEditValue(text), 6, 10, QLatin1Char('0'));
}

QString MakeTalid(const QString& talnr, const std::function<bool(const QString&)>& taken,
    const std::function<int()>& draw)
{
    // A draw outside 0..35 is clamped, so 40 gives 'Z' and -1 gives '0'.
    const auto next = [&draw] {
        const int value = draw ? draw() : int(QRandomGenerator::system()->bounded(TalidAlphabetSize));
        return QLatin1Char(TalidAlphabet[qBound(0, value, TalidAlphabetSize - 1)]);
    };
    QString talid;
    // Without a `taken` callback the loop runs once; with one, it draws both characters again
    // until the callback reports the identifier free.
    do {
        const QChar first = next();
        const QChar second = next();
        talid = talnr + first + second;
    } while (taken && taken(talid));
    return talid;
}

// Digits are added in ascending kind order and each at most once. Kinds 1 and 2 give "12", which
// reads as 12; nothing ticked gives 0.
int NosutitsValue(bool toSpecialist, bool toHospital, bool toAuxiliary)
{
    QString digits;
    if (toSpecialist)
        digits += u'1';
    if (toHospital)
        digits += u'2';
    if (toAuxiliary)
        digits += u'3';
    return digits.isEmpty() ? 0 : digits.toInt();
}

// Tests for the kind's digit in the decimal text: 13 holds kinds 1 and 3, so kind 2 gives false.
bool NosutitsHasKind(int nosutits, int kind)
{
    return QString::number(nosutits).contains(QChar(u'0' + kind));
}

bool IsCouponDiagnosisCode(const QString& code)
{
    // "J06.9" and "J06." pass, "J069" fails because its fourth character is '9', and "" passes as
    // an unfilled field. The size test comes first, so at(3) is always in range.
    return code.isEmpty() || ((code.size() == 4 || code.size() == 5) && code.at(3) == u'.');
}

TTalonRefusal CheckTalon(const TTalonCheck& talon)
{
    using namespace TalonTexts;
    // Pairs the message with the object name of the control that ValidateTalon will focus.
    const auto refuse = [](const char* message, const char* control) {
        return TTalonRefusal{QString::fromUtf8(message), QLatin1String(control)};
    };
    // The order of these checks decides which refusal the user sees when several fail.
    if (talon.Series.size() != 2)
        return refuse(BadSeries, "edSerija");
    if (talon.Number.size() != 6)
        return refuse(BadNumber, "edNr");
    if (talon.From > talon.Till)
        return refuse(BadEpisode, "dtpFrom");
    // The dialog sets these flags when a category combo has any current item, code "00" included.
    if (!talon.FirstCategoryChosen)
        return refuse(NoCategory, "ccbAtbrKat1");
    if (!talon.SecondCategoryChosen)
        return refuse(NoCategory, "ccbAtbrKat2");
    // A referral and a doctor must come together; each way round gets its own message and its own
    // control.
    if (talon.Referral && !talon.DoctorChosen)
        return refuse(ReferralWithoutDoctor, "ccbDoc");
    if (talon.DoctorChosen && !talon.Referral)
        return refuse(DoctorWithoutReferral, "cbNosuut");
    // Holds references into `talon`; the table lives only for this call, so the references stay
    // valid.
    const struct {
        const QString& Code;
        const char* Message;
        const char* Control;
    } diagnoses[] = {
        {talon.DiagPamat, BadMainDiagnosis, "edDiagPamat"},
        {talon.DiagBlakus, BadSecondDiagnosis, "edDiagBlakus"},
        {talon.DiagBlakus2, BadSecondDiagnosis, "edDiagBlakus2"},
        {talon.DiagBlakus3, BadSecondDiagnosis, "edDiagBlakus3"},
        {talon.ProfApsk, BadPreventive, "edProfApsk"},
    };
    for (const auto& d : diagnoses)
        if (!IsCouponDiagnosisCode(d.Code))
            return refuse(d.Message, d.Control);
    // An empty Message means every check passed (see isEmpty).
    return {};
}

const QList<TExemptionCategory>& ExemptionCategories()
{
    return TalonTexts::Categories;
}
