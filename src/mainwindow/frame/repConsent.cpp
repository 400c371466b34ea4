/*
 * Builds and fills the printed operation consent form for one patient. The Places table describes
 * every fixed label, line and memo by band, position and width. The constructor creates the four
 * bands, lets BuildFormLayout place the table's items in them, then looks up by name the items
 * that change with each patient and adds the logo. FillConsent must run after construction. It
 * sets the header text from a file (ConsentHeaderText), the logo, the date line, diagnosis,
 * operation and the consent text naming the doctor.
 */
#include "mainwindow/frame/repConsent.h"

#include "core/print/DateWords.h"
#include "core/print/FormLayout.h"
#include "platform/report/QrImage.h"
#include "platform/report/QrMemo.h"
#include "platform/text/RtfText.h"

#include <QFile>
#include <QImageReader>
#include <QStringDecoder>

namespace ConsentLayout {

constexpr TextAlign L = TextAlign::Left;
constexpr TextAlign C = TextAlign::Center;
constexpr TextAlign R = TextAlign::Right;
using K = TPlaceKind;
// Band indexes into the list handed to BuildFormLayout, so their order must match it: InHeader is
// bndPageHeader, InTitle bndTitle, InConsent bndConsent, InSignatures bndSignatures.
enum { InHeader, InTitle, InConsent, InSignatures };

// A4 portrait with 10 mm margins: 190 mm between them.
constexpr double Width = 190;
constexpr double LogoWidth = 40;
constexpr double LogoHeight = 25;
constexpr double HeaderHeight = 28;
constexpr double ValueLeft = 22;
constexpr double TextPoints = 10;

// Each place is positioned in millimetres within its band, and its name is what the constructor
// looks up. The aim and risk lines leave room to write by hand, 8 mm apart at 61, 69 and 77 mm.
// The title band's height of 136 holds the last one at 133.
const TFormPlace Places[] = {
    {"qrmHeader", InHeader, K::HeaderMemo, 0, 0, Width, L, ""},

    {"qrlTitle", InTitle, K::Title, 0, 2, Width, C, "PIEKRIŠANA OPERĀCIJAI", 0, 13},
    {"qrlDateLine", InTitle, K::Text, 0, 12, Width, L,
        "Datums:                  Laiks:                    Pacients:", 0, TextPoints},
    {"qrlDiagnosisCaption", InTitle, K::Caption, 0, 20, ValueLeft, L, "Diagnoze:", 0, TextPoints},
    {"qrlDiagnosis", InTitle, K::Text, ValueLeft, 20, Width - ValueLeft, L, "", 10, TextPoints, TPlaceFrame::None,
        true},
    {"qrlOperationCaption", InTitle, K::Caption, 0, 31, ValueLeft, L, "Operācija:", 0, TextPoints},
    {"qrlOperation", InTitle, K::Text, ValueLeft, 31, Width - ValueLeft, L, "", 10, TextPoints, TPlaceFrame::None,
        true},
    {"qrlUnderstand", InTitle, K::Text, 0, 44, Width, L,
        "Saistībā ar augstāk minēto procedūru, es saprotu sekojošo:", 0, TextPoints},
    {"qrlAim", InTitle, K::Caption, 0, 52, Width, L, "Operācijas mērķis un būtība:", 0, TextPoints},
    {"qrsAim1", InTitle, K::Line, 0, 61, Width, L, ""},
    {"qrsAim2", InTitle, K::Line, 0, 69, Width, L, ""},
    {"qrsAim3", InTitle, K::Line, 0, 77, Width, L, ""},
    {"qrlRisks", InTitle, K::Text, 0, 84, Width, L,
        "Operācijas riska faktori: hematoma (asins izplūdums), būtisks asins zudums, infekcija, neglīta rēta, "
        "alerģiskas reakcijas, sirdsdarbības traucējumi un pat letāls iznākums.",
        10, TextPoints, TPlaceFrame::None, true},
    {"qrsRisks1", InTitle, K::Line, 0, 101, Width, L, ""},
    {"qrsRisks2", InTitle, K::Line, 0, 109, Width, L, ""},
    {"qrlSuccess", InTitle, K::Text, 0, 116, Width, L,
        "Panākuma iespējamība:   laba,   apšaubāma,   slikta,   nezināma", 0, TextPoints},
    {"qrlAlternative", InTitle, K::Text, 0, 124, Width, L, "Daļēja alternatīva operācijai:   nav,   ir:", 0,
        TextPoints},
    {"qrsAlternative", InTitle, K::Line, 0, 133, Width, L, ""},

    {"qrmConsent", InConsent, K::Memo, 0, 3, Width, L, "", 0, TextPoints},

    {"qrlPatientSign", InSignatures, K::Text, 0, 14, 90, L, "Pacients ______________________________", 0, TextPoints},
    {"qrlDoctorSign", InSignatures, K::Text, 100, 14, 90, R, "Ārsts ______________________________", 0, TextPoints},
};

// Both patterns go to FormatDateTimeLv, and the quoted separators are printed literally.
const QString DatePattern = QStringLiteral("dd'.'mm'.'yyyy");
const QString TimePattern = QStringLiteral("hh':'nn");
const char* const ConsentFirst
    = "PIEKRIŠANA:  augstāk minētās operācijas būtība man ir izskaidrota, ar riska faktoriem esmu iepazīstināta (ts), "
      "un uz visiem neskaidrajiem jautājumiem esmu saņēmusi (is) atbildes. Es uzticu veikt operāciju dr. %1 un "
      "piekrītu, ka asistenci un anestēziju nodrošina minētā ārsta izvēlētie speciālisti. Es apzinos, ka operācijas "
      "laikā var rasties apstākļi, kurus nebija iespējams paredzēt pirmsoperācijas periodā, un pilnībā uzticos "
      "augstākminētajam ārstam.";
const char* const ConsentSecond
    = "     Es apzinos, ka procedūras gaitā ārsts var uzzināt par apstākļiem, kas nebija saskatāmi pirms operācijas. "
      "Es ar šo piekrītu jebkuras papildprocedūras veikšanai, kuru ārsts uzskatīs par nepieciešamu.";

} // namespace ConsentLayout

// An empty path returns before any open is tried, and a file that cannot be opened also yields an
// empty string, so the header memo is simply blank.
QString ConsentHeaderText(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    if (IsRtf(bytes))
        return RtfPlainText(bytes);
    // The decoder is stateless, so hasError reflects this whole buffer. Any invalid UTF-8 byte
    // makes the entire file be decoded again as Windows-1257 instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        QStringDecoder baltic("windows-1257");
        text = baltic(bytes);
    }
    // Carriage returns are dropped so Windows line ends do not leave stray characters. Trailing
    // newlines are cut so the memo gets no blank lines at its end.
    text.remove(u'\r');
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// Sets up the empty layout once. Patient values are only applied later by FillConsent.
TqrConsent::TqrConsent()
{
    namespace L = ConsentLayout;
    paper = PaperSize::A4;
    orientation = PaperOrientation::Portrait;
    margins = ReportMargins{10, 10, 10, 10};
    documentTitle = QStringLiteral("Piekrišana operācijai");
    bndPageHeader = addBand(BandType::PageHeader, L::HeaderHeight);
    bndPageHeader->name = QStringLiteral("bndPageHeader");
    bndTitle = addBand(BandType::Title, 136);
    bndTitle->name = QStringLiteral("bndTitle");
    // The consent and signature bands are both children of the title band and are added in this
    // order, so the consent text precedes the signatures.
    bndConsent = addChildBand(bndTitle, 6);
    bndConsent->name = QStringLiteral("bndConsent");
    bndSignatures = addChildBand(bndTitle, 20);
    bndSignatures->name = QStringLiteral("bndSignatures");
    // The find calls below rely on these names matching entries in ConsentLayout::Places.
    BuildFormLayout({bndPageHeader, bndTitle, bndConsent, bndSignatures}, L::Places);
    qrmHeader = find<QrMemo>(QStringLiteral("qrmHeader"));
    qrlDateLine = find<QrLabel>(QStringLiteral("qrlDateLine"));
    qrlDiagnosis = find<QrLabel>(QStringLiteral("qrlDiagnosis"));
    qrlOperation = find<QrLabel>(QStringLiteral("qrlOperation"));
    qrmConsent = find<QrMemo>(QStringLiteral("qrmConsent"));
    // The logo has no entry in Places. It is created directly in the header band at the top left,
    // 40 by 25 mm.
    qriLogo = new QrImage(bndPageHeader);
    qriLogo->name = QStringLiteral("qriLogo");
    qriLogo->setBounds(0, 0, L::LogoWidth, L::LogoHeight);
}

void FillConsent(TqrConsent& form, const TConsentValues& v)
{
    namespace L = ConsentLayout;
    form.qrmHeader->setLines(ConsentHeaderText(v.HeaderFile));
    // With auto-transform on, a photo's stored orientation is applied when it is read.
    QImageReader reader(v.LogoFile);
    reader.setAutoTransform(true);
    // An empty LogoFile gives a null image without reading, so the header keeps its full width.
    form.qriLogo->picture = v.LogoFile.isEmpty() ? QImage() : reader.read();
    // With a logo the header text stands beside it rather than over it.
    if (!form.qriLogo->picture.isNull()) {
        // The header text starts 4 mm right of the drawn picture. For example, a picture reaching
        // 40 mm puts the text at 44 mm with 190 − 44 = 146 mm of width.
        const double textLeft = form.qriLogo->pictureRect().right() + 4;
        form.qrmHeader->setBounds(textLeft, 0, L::Width - textLeft, 0);
    }
    // This replaces the placeholder date-line text from Places with the real values.
    form.qrlDateLine->setCaption(QStringLiteral("Datums: ") + FormatDateTimeLv(v.Now, L::DatePattern)
        + QStringLiteral("   Laiks: ") + FormatDateTimeLv(v.Now, L::TimePattern) + QStringLiteral("   Pacients: ")
        + v.PatientName);
    form.qrlDiagnosis->setCaption(v.Diagnosis);
    form.qrlOperation->setCaption(v.Operation);
    // %1 in the first paragraph takes the doctor's name. The second paragraph follows on a new
    // line, and its leading spaces indent it.
    form.qrmConsent->setLines(
        QString::fromUtf8(L::ConsentFirst).arg(v.DoctorName) + u'\n' + QString::fromUtf8(L::ConsentSecond));
}
