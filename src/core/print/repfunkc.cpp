/*
 * Implements the report helpers that the form fillers share. Print settings come from a
 * replaceable source function and otherwise from the user's options, and they are read anew
 * through CurrentPrintSettings at each use. Patient data arrives as a PatientFieldReader, a
 * function from column name to value, so fillers work on any row source; CurrentPatientOf binds
 * one to a data set's current row. Text fillers consume a caller-owned QString piece by piece, so
 * a chain of labels or boxes is filled by calling the same helper once per label, in order.
 */
#include "core/print/repfunkc.h"

#include "core/options/UserSettings.h"
#include "core/print/DateWords.h"
#include "core/print/PrintFailure.h"
#include "platform/db/TOEDataSet.h"
#include "platform/report/LayoutIni.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>

namespace {

// A function-local static, so the source exists before its first use whatever the order of static
// initialisation; it stays empty until SetPrintSettingsSource is called.
std::function<PrintSettings()>& settingsSource()
{
    static std::function<PrintSettings()> source;
    return source;
}

// Reads each value from the user's settings into a new PrintSettings; it is used whenever no
// source has been set.
PrintSettings settingsOfTheUser()
{
    const TUserSettings& user = UserSettings();
    PrintSettings s;
    s.practiceName = user.DocPrName();
    s.practiceAddress = user.DocAddress();
    s.practicePhone = user.DocPhone();
    s.practiceRegNr = user.DocRegNr();
    s.practiceCode = user.DocCode();
    s.sickFundName = user.DocSlKase();
    s.footerText = user.PageFooterText();
    s.doctorFirst = user.DocFirst();
    s.doctorLast = user.DocLast();
    s.doctorSocsec = user.DocSocsec();
    s.doctorDepartment = user.DocNodala();
    s.doctorSpecName = user.GetDocSpecName();
    s.fontSizeIndex = user.PrintFontSizeIndex();
    return s;
}

// Joins one insurer's columns into a line: the company, then each non-blank policy, group and
// insured value after its own prefix, then a valid end date as dd.mm.yyyy. Blank parts are
// skipped, but the later prefixes still begin with a comma, so a line with a blank company and
// policy 123 is ", pol. # 123".
QString insurerLine(const PatientFieldReader& patient, const char* company, const char* policy, const char* group,
    const char* insured, const char* until)
{
    QString line;
    const QString companyText = PatientFieldText(patient, company);
    if (!companyText.trimmed().isEmpty())
        line += companyText;
    const std::pair<const char*, const char*> parts[] = {{", pol. # ", policy}, {", gr. # ", group}, {", ", insured}};
    for (const auto& [prefix, column] : parts) {
        const QString value = PatientFieldText(patient, column);
        if (!value.trimmed().isEmpty())
            line += QLatin1String(prefix) + value;
    }
    // A null reader, or a null or invalid date, adds nothing; the value is read directly because
    // the date is needed as a QDate, not as text.
    const QVariant untilValue = patient ? patient(QLatin1String(until)) : QVariant();
    const QDate untilDate = untilValue.toDate();
    if (!untilValue.isNull() && untilDate.isValid())
        line += QStringLiteral(", līdz ") + FormatDateLv(untilDate, QStringLiteral("dd'.'mm'.'yyyy"));
    return line;
}

// "\r\n" is tried first, so the whole pair is consumed with length 2; a lone "\n" has length 1,
// and a lone "\r" is no break.
bool isLineBreakAt(const QString& text, int pos, int* length)
{
    if (text.mid(pos, 2) == QLatin1String("\r\n")) {
        *length = 2;
        return true;
    }
    if (text[pos] == QLatin1Char('\n')) {
        *length = 1;
        return true;
    }
    return false;
}

// The first line break of the text ("\r\n", or "\n" as Qt's editors give it).
int firstLineBreak(const QString& text, int* length)
{
    // Returns -1 when there is no break; *length is then left as the caller set it.
    for (int i = 0; i < text.size(); ++i)
        if (isLineBreakAt(text, i, length))
            return i;
    return -1;
}

} // namespace

// A set source wins; otherwise the user's settings are read at every call, so a change in the
// options shows at the next print.
PrintSettings CurrentPrintSettings()
{
    return settingsSource() ? settingsSource()() : settingsOfTheUser();
}

// Stores the source for every later CurrentPrintSettings call; moving in an empty function makes
// them read the user's settings again.
void SetPrintSettingsSource(std::function<PrintSettings()> source)
{
    settingsSource() = std::move(source);
}

// The lambda holds a reference to the data set and reads its current row at each call, so moving
// the cursor changes what the reader returns. A missing column, or a closed or empty set, gives an
// invalid QVariant.
PatientFieldReader CurrentPatientOf(const TOEDataSet& patients)
{
    return [&patients](const QString& column) {
        if (!patients.Active() || patients.IsEmpty())
            return QVariant();
        const TField* field = patients.FindField(column);
        return field ? field->Value() : QVariant();
    };
}

// A null reader gives an empty string instead of being called.
QString PatientFieldText(const PatientFieldReader& patient, const char* column)
{
    return patient ? patient(QLatin1String(column)).toString() : QString();
}

QString PatientFullName(const PatientFieldReader& patient)
{
    // The blank is always there, so a patient with neither name gives " ".
    return PatientFieldText(patient, "First") + QLatin1Char(' ') + PatientFieldText(patient, "Last");
}

void FlowTextToLabel(QString& text, QrLabel* label)
{
    if (!label)
        return;
    if (text.isEmpty()) {
        label->setCaption(QString());
        return;
    }
    // The trailing blank ensures that the last word also ends at a blank and can be taken by the
    // loop; e.g. "ab cd" becomes "ab cd ".
    if (!text.endsWith(QLatin1Char(' ')))
        text += QLatin1Char(' ');
    // A label of several lines takes a line break as a new line of its own;
    // in a one-line label a line break ends the label.
    const bool severalLines = label->wordWrap() && (label->autoStretch || label->lineCapacity() > 1);
    QString caption;
    QString lastPiece;
    QString putBack; // what goes back to the text when the last piece does not fit
    int pieces = 0;
    // Each round appends one piece while the caption still fits, so the loop stops one piece past
    // the fit, or when no blank is left; that last piece is undone below. A line break before the
    // next blank ends the piece there: in a multi-line label it becomes "\n" and filling goes on,
    // while in a one-line label it becomes a blank and the label ends.
    while (label->fits(caption)) {
        const int blank = int(text.indexOf(QLatin1Char(' ')));
        if (blank < 0)
            break;
        int breakLength = 0;
        const int lineBreak = firstLineBreak(text, &breakLength);
        if (lineBreak >= 0 && lineBreak < blank) {
            lastPiece = text.left(lineBreak) + (severalLines ? QStringLiteral("\n") : QStringLiteral(" "));
            // putBack keeps the break's own characters, so the text is restored exactly if this
            // piece is undone.
            putBack = text.left(lineBreak + breakLength);
            text.remove(0, lineBreak + breakLength);
            caption += lastPiece;
            ++pieces;
            if (!severalLines)
                break;
            continue;
        }
        // A word piece includes its trailing blank; e.g. "ab cd " gives the piece "ab " and leaves
        // "cd ".
        lastPiece = text.left(blank + 1);
        putBack = lastPiece;
        text.remove(0, blank + 1);
        caption += lastPiece;
        ++pieces;
    }
    // The piece that made the label overflow goes on to the next label; a
    // label's only word stays, cut at the edge, so that it is not lost.
    if (!label->fits(caption) && pieces > 1) {
        text.prepend(putBack);
        caption.chop(lastPiece.size());
    }
    label->setCaption(caption);
}

// Blank text clears the memo; otherwise a line holding a single blank is appended after the text.
void SetMemoText(const QString& text, QrMemo* memo)
{
    if (!memo)
        return;
    if (text.trimmed().isEmpty())
        memo->setLines(QString());
    else
        memo->setLines(text + QStringLiteral("\n "));
}

namespace {

// Consumes characters from the front of the text until one passes wanted, prints that one and
// stops; the skipped characters are dropped. Empty text blanks the label, while text with no
// wanted character is consumed whole and the label keeps its caption.
template <class Wanted>
void putNext(QString& text, QrLabel* label, Wanted wanted)
{
    if (!label)
        return;
    if (text.isEmpty()) {
        label->setCaption(QString());
        return;
    }
    while (!text.isEmpty()) {
        const QChar c = text[0];
        text.remove(0, 1);
        if (wanted(c)) {
            label->setCaption(QString(c));
            return;
        }
    }
}

} // namespace

// E.g. "12-3" fills successive boxes with 1, 2 and 3; the dash is dropped on the way to 3.
void PutNextDigit(QString& text, QrLabel* label)
{
    putNext(text, label, [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Only blanks and the separators . : ; are skipped; letters, digits and dashes are all placed.
void PutNextChar(QString& text, QrLabel* label)
{
    putNext(text, label, [](QChar c) {
        return c != QLatin1Char(' ') && c != QLatin1Char('.') && c != QLatin1Char(':') && c != QLatin1Char(';');
    });
}

// An unchecked box is set to a single blank.
void SetCheckMark(bool flag, QrLabel* label)
{
    if (label)
        label->setCaption(flag ? QStringLiteral("X") : QStringLiteral(" "));
}

// An invalid date gives a single blank. Styles 1, 3, 4 and 5 spell the day from the ordinal stem
// at date.day() plus a case ending, then take the month's name in the matching case at
// date.month(), so the tables are indexed directly by day 1–31 and month 1–12. Styles 4 and 5 add
// the year.
QString DateLabelText(const QDate& date, int style)
{
    if (!date.isValid())
        return QStringLiteral(" ");
    const QString& stem = DayOrdinalStems[date.day()];
    const int month = date.month();
    const QString year = FormatDateLv(date, QStringLiteral(" yyyy'. g.'"));
    switch (style) {
    case 0:
        return FormatDateLv(date, QStringLiteral("dd'.'mm'.'yyyy"));
    case 1:
        return stem + QStringLiteral("ā ") + MonthNamesGenitive[month];
    case 2:
        return FormatDateLv(date, QStringLiteral("dd'. 'mmmm yyyy"));
    case 3:
        return stem + QStringLiteral("ajam ") + MonthNamesDative[month];
    case 4:
        return stem + QStringLiteral("ajam ") + MonthNamesDative[month] + year;
    case 5:
        return stem + QStringLiteral("ā ") + MonthNamesGenitive[month] + year;
    default:
        return QStringLiteral(" ");
    }
}

// When hasDate is false the date is ignored and the label gets a blank, as it does for an invalid
// date.
void SetDateLabel(const QDate& date, bool hasDate, QrLabel* label, int style)
{
    if (!label)
        return;
    label->setCaption(hasDate ? DateLabelText(date, style) : QStringLiteral(" "));
}

// City and zip are each appended after ", " only when not blank; the address is used as it is, so
// a blank address with city X gives ", X".
QString PatientAddressLine(const QString& address, const QString& city, const QString& zip)
{
    QString line = address;
    if (!city.trimmed().isEmpty())
        line += QStringLiteral(", ") + city;
    if (!zip.trimmed().isEmpty())
        line += QStringLiteral(", ") + zip;
    return line;
}

QString PatientAddressLine(const PatientFieldReader& patient)
{
    return PatientAddressLine(PatientFieldText(patient, "Address"), PatientFieldText(patient, "City"),
        PatientFieldText(patient, "Zip"));
}

// Builds up to three lines: the address, the telephone after its prefix, then the register number
// and code joined by ", ". A newline goes in only when something came before, so absent parts
// leave no empty lines. The code counts when it is not blank, the other parts when they are not
// empty.
QString PracticeHeaderMemoText(const PrintSettings& s)
{
    QString text = s.practiceAddress;
    if (!s.practicePhone.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QStringLiteral("Tālr. ") + s.practicePhone;
    }
    const bool hasCode = !s.practiceCode.trimmed().isEmpty();
    if (!s.practiceRegNr.isEmpty() || hasCode) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        if (!s.practiceRegNr.isEmpty()) {
            text += s.practiceRegNr;
            if (hasCode)
                text += QStringLiteral(", ");
        }
        if (hasCode)
            text += QStringLiteral("kods ") + s.practiceCode;
    }
    return text;
}

// Both places are filled from one reading of the settings; the name is flowed from a copy, so
// whatever does not fit the label is dropped.
void FillPracticeHeader(QrLabel* label, QrMemo* memo)
{
    const PrintSettings settings = CurrentPrintSettings();
    QString name = settings.practiceName;
    FlowTextToLabel(name, label);
    if (memo)
        memo->setLines(PracticeHeaderMemoText(settings));
}

// The sick fund line always comes first, with the patient's register number when there is one; the
// primary and secondary insurer lines follow only when not empty, so the list holds one to three
// items.
QStringList InsuranceChoices(const PatientFieldReader& patient, const QString& sickFundName)
{
    QString fund = sickFundName;
    const QString regNr = PatientFieldText(patient, "Pregnr");
    if (!regNr.trimmed().isEmpty())
        fund += QStringLiteral(", reģ. # ") + regNr;
    QStringList choices{fund};
    const QString primary = insurerLine(patient, "Picomp", "Ppolicyid", "Pgroup", "Pinsured", "Phlong");
    if (!primary.isEmpty())
        choices.append(primary);
    const QString secondary = insurerLine(patient, "Sicomp", "Spolicyid", "Sgroup", "Sinsured", "Shlong");
    if (!secondary.isEmpty())
        choices.append(secondary);
    return choices;
}

void FillInsuranceChoices(QComboBox* combo, const PatientFieldReader& patient)
{
    if (!combo)
        return;
    combo->clear();
    combo->addItems(InsuranceChoices(patient, CurrentPrintSettings().sickFundName));
    // Filling a list must not choose an item: the text stays the caller's.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
    // The drop-down is as wide as its longest line, however narrow the
    // field, so the policy number reads whole.
    QAbstractItemView* list = combo->view();
    // The widest item plus a frame on each side; a scroll bar's width is added when there are more
    // items than the list shows at once.
    int width
        = list->sizeHintForColumn(0) + 2 * list->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, list);
    if (combo->count() > combo->maxVisibleItems())
        width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setMinimumWidth(width);
}

void ApplyPrintFontSize(QrReport* report)
{
    if (!report)
        return;
    // Index 0, 1 and 2 give 9, 10 and 11 pt; an index out of range is clamped, e.g. 5 gives 11 pt.
    const int index = std::clamp(CurrentPrintSettings().fontSizeIndex, 0, 2);
    report->font.pointSize = 9 + index;
}

// A null report gives false. The settings' footer is applied before either path. Printing returns
// the print's own result, false when the set-up was cancelled or a file failed; preview returns
// true even when its file write failed and was reported.
bool PrintOrPreview(bool print, QrRenderable* report)
{
    if (!report)
        return false;
    report->useFooterIfNone(CurrentPrintSettings().footerText);
    if (print)
        return PrintReportingFileFailure([report] { return report->print(); }, report->owner);
    // The preview's own print may go into a file too.
    PrintReportingFileFailure(
        [report] {
            report->preview();
            return true;
        },
        report->owner);
    return true;
}

// Each missing key takes the same default as the struct's own, and -1 marks a position or size as
// absent.
PrintedFieldSection PrintedFieldSection::read(const LayoutIni& ini, const QString& section)
{
    PrintedFieldSection field;
    field.Top = ini.intValue(section, QStringLiteral("Top"), -1);
    field.Left = ini.intValue(section, QStringLiteral("Left"), -1);
    field.Width = ini.intValue(section, QStringLiteral("Width"), -1);
    field.Size = ini.intValue(section, QStringLiteral("Size"), 9);
    field.Height = ini.intValue(section, QStringLiteral("Height"), -1);
    field.Align = ini.value(section, QStringLiteral("Align"), QStringLiteral("left"));
    field.Caption = ini.value(section, QStringLiteral("Caption"));
    return field;
}

// Gives null without a band or when Top, Left or Width is missing. The font is the report's font
// at the section's size, and the positions are converted from design screen pixels to millimetres,
// with the height set to 0 at first.
QrLabel* CreateLabelFromIni(const QString& section, const LayoutIni& ini, QrBand* band)
{
    if (!band)
        return nullptr;
    const PrintedFieldSection field = PrintedFieldSection::read(ini, section);
    if (!field.placed())
        return nullptr;
    auto* label = new QrLabel(band);
    label->name = section;
    label->transparent = true;
    ReportFont font = band->report() ? band->report()->font : ReportFont{};
    font.pointSize = field.Size;
    label->setFont(font);
    label->setBounds(screenPixelsToMm(field.Left), screenPixelsToMm(field.Top), screenPixelsToMm(field.Width), 0);
    // Any Align other than center or right keeps the label's default alignment.
    if (field.Align == QLatin1String("center"))
        label->alignment = TextAlign::Center;
    else if (field.Align == QLatin1String("right"))
        label->alignment = TextAlign::Right;
    // Without a Height the label stays on one line; with one it wraps within that height.
    if (field.Height < 0) {
        label->setWordWrap(false);
    } else {
        label->setWordWrap(true);
        label->setHeight(screenPixelsToMm(field.Height));
    }
    // An empty Caption leaves the label's caption untouched.
    if (!field.Caption.isEmpty())
        label->setCaption(field.Caption);
    return label;
}
