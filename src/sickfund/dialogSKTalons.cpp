/*
 * Edits one outpatient coupon, the current row of the module's sktalons dataset. The constructor
 * builds the controls and then fills them, either for a new coupon (the number after the last
 * stored one, today's dates, default visits) or from the stored row and its manipulation rows.
 * Save runs the checks from SKTalonsRules, opens the edit, writes every field and posts it,
 * writing the manipulation rows inside the post's callback. Print and preview run the same checks
 * and send Form() to the report. Any close other than an accepted save cancels the edit. Button
 * handlers run through RunGuarded, and the codes grid calls back into the dialog as its host.
 */
#include "sickfund/dialogSKTalons.h"

#include "clinical/classifier/dialogDiagTree.h"
#include "core/common/FunkcLists.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/print/repfunkc.h"
#include "platform/db/OneOffSql.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/NamedChild.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "sickfund/ColumnCombo.h"
#include "sickfund/SKTalonsCodesGrid.h"
#include "sickfund/VisitCountEdit.h"
#include "sickfund/dialogSKTalonsDoc.h"
#include "sickfund/repSKTalons.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace TalonDialogTexts {

// UTF-8 byte strings; the texts shown in the dialog are passed through lv().
const char* const Caption = "Ārsta Talons Slimokasei";
const char* const Series = "Sērija";
const char* const Number = "Numurs";
const char* const Payer = "Maksātājs";
const char* const Month = "Atsk. mēnesis";
const char* const Unit = "Struktūrvienība";
const char* const From = "Aprūpes epizodes sākums";
const char* const Till = "Aprūpes epizodes beigas";
const char* const Categories = "Iemaksu kateg.";
const char* const Doctor = "Ārsts";
const char* const DoctorAddHint = "Pievienot ārstu";
const char* const DoctorDeleteHint = "Dzēst ārstu";
const char* const Referral = "Nosūtījums";
const char* const DiagPamat = "Pamatdiagnoze";
const char* const DiagBlakus = "Blakusdiagnoze";
const char* const ProfApsk = "Profapskate";
const char* const Episode = "Aprūpes epizode sakarā ar:";
const char* const HelpType = "Palīdzības veids";
const char* const VisitsGroup = " Apmeklējumu skaits epizodes laikā ";
const char* const VisitRows[] = {"ārstniecības iestādē", "mājās pēc pac. izsauk.", "mājās pēc ārstn. pers. iniciat."};
const char* const VisitColumns[] = {"kopā", "primārie", "sekundārie"};
const char* const SentGroup = " Nosūtīts ";
const char* const SentKinds[] = {"1 - pie speciālista", "2 - stacionēšanai", "3 - uz palīgkabinetu"};
const char* const Codes = "Izdarītie izmeklējumi un manipulācijas (kodi):";
const char* const ReadCodes = "Ielasīt kodus par norādīto laika intervālu tabulā";
const char* const Insurance = "Apdrošināšanas sabiedrība";
const char* const Substitute = "Ārsta aizvietotāja pers. kods";
const char* const Save = "&Saglabāt";
const char* const Print = "&Drukāt";
const char* const Preview = "&Apskatīt";
const char* const Cancel = "Atcelt";
const char* const DeleteDoctorQuestion = "Vai vēlaties izdzēst ārstu";

// An item's index is the value stored: ShowStoredCoupon sets the index from Maks_kods, Strukt_vien
// and Pveids, and Form reads currentIndex back, so reordering items changes saved data.
const char* const Payers[] = {"0 - slimokase", "1 - pacients", "2 - trešā persona"};
const char* const Units[]
    = {"0 - cita", "1 - uzņemšanas nodaļa", "2 - traumpunkts", "3 - NP stacija", "4 - dienas stac.", "5 - dežūrārsts"};
// Episodes are stored one above their index: Form saves item 0 as 1, and ShowStoredCoupon
// subtracts 1 when reading.
const char* const Episodes[] = {"1 - akūtu saslimšanu vai traumu", "2 - pirmoreiz mūžā diagnosticētu hronisku slimību",
    "3 - iepriekš diagnosticētas slimības paasinājumu", "4 - prof. apskati, patronāžu, vakcināciju",
    "5 - dinamisku novērošanu hron. slim. gadījumā", "6 - citiem iemesliem", "7 - tikai palīgkabinetu pakalpojumi"};
const char* const HelpTypes[]
    = {"0 - cita veida", "1 - stacionāra slimniekam", "2 - konsultācija", "3 - tiešās pieej. kons."};

// The coupon's visit counts, row by row, with their edits and columns.
const char* const VisitEdits[] = {"edKSslimnica", "edKSslimnicaP", "edKSslimnicaS", "edKSmajas", "edKSmajasP",
    "edKSmajasS", "edKSmajasInic", "edKSmajasInicP", "edKSmajasInicS"};
// Parallel to VisitEdits, VisitDefaults and the Visits array, indexed row*3+column: index 4 (row
// 1, column 1) pairs edKSmajasP with K_sk_mppp.
const char* const VisitFields[] = {"Kontaktiarst", "K_sk_iestp", "K_sk_iests", "Kontaktimaja", "K_sk_mppp", "K_sk_mpps",
    "Kontaktiinic", "K_sk_mpap", "K_sk_mpas"};
// A new coupon counts one visit at the institution.
const int VisitDefaults[] = {1, 0, 0, 0, 0, 0, 0, 0, 0};

// The substitute's code: six digits, "-", five digits, each optional.
const char* const SubstituteMask = "000000-00000;_";
// Diagnosis codes are kept in six characters.
constexpr int DiagnosisLength = 6;
// How many of the patient's diagnosis codes the combos offer.
constexpr int FrequentDiagnoses = 30;
// Coupons without a fund id get this one.
constexpr int DefaultFundId = 37;

} // namespace TalonDialogTexts

namespace {

// The columns of a referring doctor item, and of an insurer item.
enum TalonDoctorColumn { DocName = 0, DocPcode = 1, DocSpec = 2, DocWorkcode = 3 };
// Doctor columns follow the order of AddDoctorItem; insurer columns follow the SELECT in FillLists
// (nosaukums, kods, id). Reordering either side shifts every FindInColumn and CurrentColumnText
// lookup.
enum TalonInsurerColumn { InsName = 0, InsCode = 1, InsId = 2 };

// Builds a fixed list whose item indexes are the stored values. N comes from the array, so the
// loop needs no count.
template <size_t N>
QComboBox* talonList(QWidget* parent, const char* name, const char* const (&items)[N])
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    for (const char* item : items)
        combo->addItem(QString::fromUtf8(item));
    return combo;
}

// Editable, but NoInsert keeps typed codes out of the item list. Completion is inline and ignores
// case. The six-character limit is wider than CheckTalon's 4 or 5, so a longer typed code reaches
// the check and is refused there.
QComboBox* talonDiagnosisCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    combo->lineEdit()->setMaxLength(TalonDialogTexts::DiagnosisLength);
    combo->setMinimumContentsLength(7);
    return combo;
}

// autoDefault is off so a focused button does not take Enter; Enter goes to btPrint, the one
// default button.
QPushButton* talonButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// Adds code and text columns in ExemptionCategories order and selects the first, so a new coupon
// starts on "00".
void fillExemptionList(TColumnComboBox* combo)
{
    for (const TExemptionCategory& c : ExemptionCategories())
        combo->AddRow({QLatin1String(c.Code), QString::fromUtf8(c.Text)});
    combo->setCurrentIndex(0);
}

// Reads a column of the dataset's current row by name.
QString talonField(const TOEDataSet* dataSet, const char* column)
{
    return dataSet->FieldByName(QLatin1String(column))->AsString();
}

int talonInteger(const TOEDataSet* dataSet, const char* column)
{
    return dataSet->FieldByName(QLatin1String(column))->AsInteger();
}

} // namespace

// BuildControls must come before FormShow, because FormShow fills the controls it creates.
TfmDlgSKTalons::TfmDlgSKTalons(TDM1& module, bool isNew, QWidget* owner)
    : QDialog(owner)
    , IsNew(isNew)
    , m_module(module)
{
    setObjectName(QStringLiteral("fmDlgSKTalons"));
    setWindowTitle(lv(TalonDialogTexts::Caption));
    setModal(true);
    BuildControls();
    FormShow();
}

TfmDlgSKTalons::~TfmDlgSKTalons() = default;

void TfmDlgSKTalons::BuildControls()
{
    using namespace TalonDialogTexts;
    const auto edit = [this](const char* name, int length) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        return e;
    };
    edSerija = edit("edSerija", 2);
    edSerija->setMaximumWidth(50);
    // textEdited fires only for the user's typing, so the setText here does not re-enter. setText
    // moves the cursor to the end, which is why its position is saved and restored.
    connect(edSerija, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int at = edSerija->cursorPosition();
        edSerija->setText(text.toUpper());
        edSerija->setCursorPosition(at);
    });
    // Six digits are typed; a seventh, from a number run out, shows so that
    // the check refuses it.
    edNr = edit("edNr", 7);
    edNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edNr));
    edNr->setMaximumWidth(90);
    // The filter pads the number when focus leaves (see eventFilter).
    edNr->installEventFilter(this);
    cbMaksaat = talonList(this, "cbMaksaat", Payers);
    edMonth = new QSpinBox(this);
    edMonth->setObjectName(QStringLiteral("edMonth"));
    // ShowStoredCoupon clamps a stored month into this range before setting it.
    edMonth->setRange(1, 12);
    cbStruktVien = talonList(this, "cbStruktVien", Units);
    const auto picker = [this](const char* name) {
        auto* p = new TMyDateTimePicker(this);
        p->setObjectName(QLatin1String(name));
        p->setDateFormat(dfLong);
        return p;
    };
    dtpFrom = picker("dtpFrom");
    dtpTill = picker("dtpTill");
    ccbAtbrKat1 = new TColumnComboBox("ccbAtbrKat1", 2, 0, this);
    ccbAtbrKat2 = new TColumnComboBox("ccbAtbrKat2", 2, 0, this);
    // The closed lists show the code, the open ones the code and its text.
    for (TColumnComboBox* list : {ccbAtbrKat1, ccbAtbrKat2}) {
        list->setMinimumContentsLength(4);
        list->view()->setMinimumWidth(420);
    }
    ccbDoc = new TColumnComboBox("ccbDoc", 4, DocName, this);
    ccbDoc->setMinimumContentsLength(24);
    ccbDoc->view()->setMinimumWidth(460);
    const auto toolButton = [this](const char* name, const char* text, const char* hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(text));
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    sbDocAdd = toolButton("sbDocAdd", "+", DoctorAddHint);
    sbDocDel = toolButton("sbDocDel", "-", DoctorDeleteHint);
    cbNosuut = new QCheckBox(lv(Referral), this);
    cbNosuut->setObjectName(QStringLiteral("cbNosuut"));
    edDiagPamat = talonDiagnosisCombo(this, "edDiagPamat");
    edDiagBlakus = talonDiagnosisCombo(this, "edDiagBlakus");
    edDiagBlakus2 = talonDiagnosisCombo(this, "edDiagBlakus2");
    edDiagBlakus3 = talonDiagnosisCombo(this, "edDiagBlakus3");
    edProfApsk = talonDiagnosisCombo(this, "edProfApsk");
    cbEpizode = talonList(this, "cbEpizode", Episodes);
    cbHelpType = talonList(this, "cbHelpType", HelpTypes);

    auto* visits = new QGroupBox(lv(VisitsGroup), this);
    visits->setObjectName(QStringLiteral("gbVisits"));
    auto* visitGrid = new QGridLayout(visits);
    // Row 0 holds the column headers, and column 0 holds the row labels, so the edits sit at r+1,
    // c+1.
    for (int c = 0; c < 3; ++c)
        visitGrid->addWidget(new QLabel(lv(VisitColumns[c]), visits), 0, c + 1, Qt::AlignCenter);
    for (int r = 0; r < 3; ++r) {
        visitGrid->addWidget(new QLabel(lv(VisitRows[r]), visits), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            auto* spin = new TVisitCountEdit(visits);
            // Visits[r*3+c] follows VisitEdits order, which Form and WriteFields rely on when
            // pairing edits with VisitFields.
            spin->setObjectName(QLatin1String(VisitEdits[r * 3 + c]));
            Visits[r * 3 + c] = spin;
            visitGrid->addWidget(spin, r + 1, c + 1);
        }
    }

    auto* sent = new QGroupBox(lv(SentGroup), this);
    sent->setObjectName(QStringLiteral("gbNosutits"));
    auto* sentLayout = new QVBoxLayout(sent);
    // Pointers to the members let one loop create all three boxes. Their order is kinds 1, 2, 3,
    // as NosutitsValue and NosutitsHasKind read them.
    QCheckBox** kinds[] = {&cbNosuzKons, &cbNosuzStac, &cbNosuzPalig};
    const char* const kindNames[] = {"cbNosuzKons", "cbNosuzStac", "cbNosuzPalig"};
    for (int k = 0; k < 3; ++k) {
        *kinds[k] = new QCheckBox(lv(SentKinds[k]), sent);
        (*kinds[k])->setObjectName(QLatin1String(kindNames[k]));
        sentLayout->addWidget(*kinds[k]);
    }
    sentLayout->addStretch();

    // The dialog itself is the grid's host; the grid reaches LookupName and PickProcedure through
    // it.
    asgKodi = new TCouponCodesGrid(*this, this);
    asgKodi->setMinimumHeight(140);
    btReadCode = talonButton(this, "btReadCode", ReadCodes);
    ccbInsurance = new TColumnComboBox("ccbInsurance", 3, InsName, this);
    ccbInsurance->setMinimumContentsLength(24);
    edAizvPCode = edit("edAizvPCode", 12);
    // Untyped positions show '_', so WriteFields keeps the code only if at least one digit was
    // typed.
    edAizvPCode->setInputMask(QLatin1String(SubstituteMask));
    edAizvPCode->setMaximumWidth(140);

    btSave = talonButton(this, "btSave", Save);
    btPrint = talonButton(this, "btPrint", Print);
    // Enter prints, because every button has autoDefault switched off.
    btPrint->setDefault(true);
    btPreview = talonButton(this, "btPreview", Preview);
    btCancel = talonButton(this, "btCancel", Cancel);

    // The layout: the coupon's head, the episode, the diagnoses, the
    // visits and referrals side by side, the codes, then the buttons.
    auto* head = new QFormLayout;
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(edSerija);
    numberRow->addWidget(new QLabel(lv(Number), this));
    numberRow->addWidget(edNr);
    numberRow->addStretch();
    head->addRow(lv(Series), numberRow);
    head->addRow(lv(Payer), cbMaksaat);
    head->addRow(lv(Month), edMonth);
    head->addRow(lv(Unit), cbStruktVien);
    head->addRow(lv(From), dtpFrom);
    head->addRow(lv(Till), dtpTill);
    auto* categories = new QHBoxLayout;
    categories->addWidget(ccbAtbrKat1);
    categories->addWidget(ccbAtbrKat2);
    categories->addStretch();
    head->addRow(lv(Categories), categories);

    auto* people = new QFormLayout;
    auto* doctorRow = new QHBoxLayout;
    doctorRow->addWidget(ccbDoc, 1);
    doctorRow->addWidget(sbDocAdd);
    doctorRow->addWidget(sbDocDel);
    people->addRow(lv(Doctor), doctorRow);
    people->addRow(QString(), cbNosuut);
    people->addRow(lv(DiagPamat), edDiagPamat);
    people->addRow(lv(DiagBlakus), edDiagBlakus);
    people->addRow(lv(DiagBlakus), edDiagBlakus2);
    people->addRow(lv(DiagBlakus), edDiagBlakus3);
    people->addRow(lv(ProfApsk), edProfApsk);
    people->addRow(lv(Insurance), ccbInsurance);
    people->addRow(lv(Substitute), edAizvPCode);

    auto* top = new QHBoxLayout;
    top->addLayout(head, 1);
    top->addSpacing(16);
    top->addLayout(people, 1);

    auto* reasons = new QFormLayout;
    reasons->setRowWrapPolicy(QFormLayout::WrapAllRows);
    reasons->addRow(lv(Episode), cbEpizode);
    reasons->addRow(lv(HelpType), cbHelpType);
    auto* middle = new QHBoxLayout;
    middle->addLayout(reasons, 1);
    middle->addWidget(visits, 1);
    middle->addWidget(sent);

    auto* codesLabel = new QLabel(lv(Codes), this);
    codesLabel->setBuddy(asgKodi);
    auto* codesHead = new QHBoxLayout;
    codesHead->addWidget(codesLabel);
    codesHead->addStretch();
    codesHead->addWidget(btReadCode);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btSave, btPrint, btPreview, btCancel})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(codesHead);
    layout->addWidget(asgKodi, 1);
    layout->addLayout(buttons);

    connect(btSave, &QPushButton::clicked, this, [this] {
        bool saved = false;
        // Closes as Accepted only when RunGuarded returns true and btSaveClick reports a save. A
        // failed check or a failed edit leaves the dialog open.
        if (RunGuarded([&] { saved = btSaveClick(); }) && saved)
            QDialog::done(QDialog::Accepted);
    });
    for (QPushButton* b : {btPrint, btPreview})
        connect(b, &QPushButton::clicked, this, [this, b] { RunGuarded([&] { btPrintClick(b); }); });
    // reject goes through done(), which cancels the edit begun by a save attempt.
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btReadCode, &QPushButton::clicked, this, [this] { RunGuarded([this] { btReadCodeClick(); }); });
    connect(sbDocAdd, &QToolButton::clicked, this, [this] { RunGuarded([this] { sbDocAddClick(); }); });
    connect(sbDocDel, &QToolButton::clicked, this, [this] { RunGuarded([this] { sbDocDelClick(); }); });
    // activated fires only on the user's choice, so the setCurrentIndex calls in ShowStoredCoupon
    // do not overwrite the stored Referral tick.
    connect(ccbDoc, &QComboBox::activated, this, &TfmDlgSKTalons::ccbDocChange);
}

TOEDataSet* TfmDlgSKTalons::DataSet() const
{
    return m_module.setSKTalons;
}

// nullopt when manipulacijas has no row for the code.
std::optional<QString> TfmDlgSKTalons::LookupName(const QString& code)
{
    return ManipulationName(m_module.HdbcDati, code);
}

// nullopt when there is no tree dialog, it is not accepted, or the choice is a diagnosis;
// otherwise returns the procedure's code and name.
std::optional<std::pair<QString, QString>> TfmDlgSKTalons::PickProcedure()
{
    if (!fmDialogDiagTree || fmDialogDiagTree->exec() != QDialog::Accepted || fmDialogDiagTree->IsDiagnosis)
        return std::nullopt;
    return std::make_pair(fmDialogDiagTree->ResultCode, fmDialogDiagTree->ResultName);
}

// ---- filling -----------------------------------------------------------------

void TfmDlgSKTalons::FormShow()
{
    // The lists must be filled first, because ShowStoredCoupon finds stored values in them with
    // FindInColumn.
    FillLists();
    if (IsNew)
        ShowNewCoupon();
    else
        ShowStoredCoupon();
}

void TfmDlgSKTalons::FillLists()
{
    const int pacid = PatientPacid().toInt();
    for (QComboBox* combo : {edDiagPamat, edDiagBlakus, edDiagBlakus2, edDiagBlakus3, edProfApsk}) {
        // Clears the edit text after filling, so a new coupon starts with blank diagnoses;
        // ShowStoredCoupon sets the stored ones later.
        FillFrequentValues(combo, QStringLiteral("surgery,checkup"), QStringLiteral("Diagcode,Diagcode"),
            TalonDialogTexts::FrequentDiagnoses, pacid, m_module.Hdbc1);
        combo->setEditText(QString());
    }
    ccbDoc->ClearRows();
    // A blank first row means no doctor: Check, Form and sbDocDelClick all treat index 0 as none.
    ccbDoc->AddRow({});
    for (const TCouponDoctor& doctor : ReadReferringDoctors(m_module.Hdbc1))
        AddDoctorItem(doctor);
    ccbDoc->setCurrentIndex(0);

    ccbInsurance->ClearRows();
    // As with doctors, index 0 is the blank choice; Form then saves an empty insurer code.
    ccbInsurance->AddRow({});
    for (const QVariantList& row :
        Sql::Rows(m_module.HdbcDati, QStringLiteral("SELECT nosaukums, kods, id FROM apdrosinasana ORDER BY id")))
        ccbInsurance->AddRow({row.value(0).toString(), row.value(1).toString(), row.value(2).toString()});
    ccbInsurance->setCurrentIndex(0);

    fillExemptionList(ccbAtbrKat1);
    fillExemptionList(ccbAtbrKat2);
}

void TfmDlgSKTalons::AddDoctorItem(const TCouponDoctor& doctor)
{
    ccbDoc->AddRow({doctor.Name, doctor.Pcode, doctor.Spec, doctor.Workcode});
}

void TfmDlgSKTalons::ShowNewCoupon()
{
    const QDate today = QDate::currentDate();
    dtpFrom->setDate(today);
    dtpTill->setDate(today);
    edMonth->setValue(today.month());
    // Counts on from the last stored number: "AB000123" shows as AB 000124. An empty text leaves
    // the series untouched and gives "000001".
    const QString last = LastTalonNumber(m_module.Hdbc1);
    FillTalonNumber(last, true);
    for (QComboBox* list : {cbHelpType, cbEpizode, cbMaksaat, cbStruktVien})
        list->setCurrentIndex(0);
    for (int i = 0; i < 9; ++i)
        Visits[i]->setValue(TalonDialogTexts::VisitDefaults[i]);
}

void TfmDlgSKTalons::ShowStoredCoupon()
{
    using namespace TalonDialogTexts;
    const TOEDataSet* ds = DataSet();
    // A stored number is shown as it is, without counting on.
    FillTalonNumber(talonField(ds, "Talnr"), false);
    cbMaksaat->setCurrentIndex(talonInteger(ds, "Maks_kods"));
    // An empty or out-of-range month is clamped; a stored 0 shows as 1.
    edMonth->setValue(qBound(1, talonInteger(ds, "Atsk_men"), 12));
    cbStruktVien->setCurrentIndex(talonInteger(ds, "Strukt_vien"));
    const QDate created = ds->FieldByName(QStringLiteral("Dat"))->AsDate();
    const QDate from = ds->FieldByName(QStringLiteral("Datfrom"))->AsDate();
    const QDate till = ds->FieldByName(QStringLiteral("Dattill"))->AsDate();
    // Episode dates fall back to the coupon's creation date Dat when they are missing.
    dtpFrom->setDate(from.isValid() ? from : created);
    dtpTill->setDate(till.isValid() ? till : created);
    // Atbkk holds both two-character codes end to end: "0011" selects "00" in the first list and
    // "11" in the second.
    const QString categories = talonField(ds, "Atbkk");
    ccbAtbrKat1->setCurrentIndex(ccbAtbrKat1->FindInColumn(0, categories.mid(0, 2)));
    ccbAtbrKat2->setCurrentIndex(ccbAtbrKat2->FindInColumn(0, categories.mid(2, 2)));
    const int doctor = ccbDoc->FindInColumn(DocPcode, talonField(ds, "Docpcode"));
    // An empty Docpcode selects the blank row instead of searching for it.
    ccbDoc->setCurrentIndex(talonField(ds, "Docpcode").isEmpty() ? 0 : doctor);
    cbNosuut->setChecked(ds->FieldByName(QStringLiteral("Ir_nosuut"))->AsBoolean());
    edDiagPamat->setEditText(talonField(ds, "Diagpamat"));
    edDiagBlakus->setEditText(talonField(ds, "Diagblakus"));
    edDiagBlakus2->setEditText(talonField(ds, "Diagblakus2"));
    edDiagBlakus3->setEditText(talonField(ds, "Diagblakus3"));
    edProfApsk->setEditText(talonField(ds, "Profapsk"));
    cbEpizode->setCurrentIndex(talonInteger(ds, "Aprepizode") - 1);
    cbHelpType->setCurrentIndex(talonInteger(ds, "Pveids"));
    for (int i = 0; i < 9; ++i)
        Visits[i]->setValue(talonInteger(ds, VisitFields[i]));
    // 13 ticks the specialist and auxiliary boxes and leaves the hospital box clear.
    const int nosutits = talonInteger(ds, "Nosutits");
    cbNosuzKons->setChecked(NosutitsHasKind(nosutits, 1));
    cbNosuzStac->setChecked(NosutitsHasKind(nosutits, 2));
    cbNosuzPalig->setChecked(NosutitsHasKind(nosutits, 3));
    const QString insurer = talonField(ds, "Apdr_kods");
    ccbInsurance->setCurrentIndex(insurer.isEmpty() ? 0 : ccbInsurance->FindInColumn(InsCode, insurer));
    edAizvPCode->setText(talonField(ds, "Aizv_pk"));

    // Rows are read in Id order. AddManipulationCode adds a repeated code's count onto its first
    // row.
    const QList<QVariantList> stored = Sql::Rows(m_module.Hdbc1,
        QStringLiteral("SELECT Kods, Skaits FROM sktalons_manip WHERE Sktid = :sktid ORDER BY Id"),
        {{QStringLiteral("sktid"), talonInteger(ds, "Sktid")}});
    for (const QVariantList& code : stored)
        asgKodi->AddManipulationCode(code.value(0).toString(), code.value(1).toInt());
}

// The series is replaced only when the text has at least two characters; a shorter text keeps
// whatever the series edit holds.
void TfmDlgSKTalons::FillTalonNumber(const QString& talnr, bool increment)
{
    const TTalonNumber number = SplitTalonNumber(talnr, increment);
    if (talnr.size() > 1)
        edSerija->setText(number.Series);
    edNr->setText(number.Number);
}

// ---- the user's edits -----------------------------------------------------------

bool TfmDlgSKTalons::eventFilter(QObject* watched, QEvent* event)
{
    // Passing on to the base filter keeps the focus-out event going to edNr.
    if (watched == edNr && event->type() == QEvent::FocusOut)
        edNrExit();
    return QDialog::eventFilter(watched, event);
}

void TfmDlgSKTalons::edNrExit()
{
    // "12" becomes "000012"; an empty edit becomes "000000".
    edNr->setText(TalonNumberText(edNr->text()));
}

void TfmDlgSKTalons::ccbDocChange()
{
    // Ticks Referral for any real doctor and clears it for the blank row, keeping the two
    // CheckTalon doctor rules satisfied by default.
    cbNosuut->setChecked(ccbDoc->currentIndex() > 0);
}

void TfmDlgSKTalons::SelectDoctor(const QString& pcode)
{
    // setCurrentIndex does not emit activated, so ccbDocChange is called by hand.
    ccbDoc->setCurrentIndex(ccbDoc->FindInColumn(DocPcode, pcode));
    ccbDocChange();
}

void TfmDlgSKTalons::sbDocAddClick()
{
    // Accepted adds the entered doctor to the list and selects it. QMessageBox::Yes only selects
    // the doctor by personal code without adding a row. Any other result changes nothing.
    TfmDlgSKTalonsDoc dialog(*m_module.Hdbc1, *m_module.HdbcDati, this);
    const int result = dialog.exec();
    const TNewDoctor doctor = dialog.Doctor();
    if (result == QDialog::Accepted) {
        AddDoctorItem({doctor.Last + u' ' + doctor.First, doctor.Pcode, doctor.Spec, doctor.Workcode});
        SelectDoctor(doctor.Pcode);
    } else if (result == QMessageBox::Yes) {
        SelectDoctor(doctor.Pcode);
    }
}

void TfmDlgSKTalons::sbDocDelClick()
{
    const int index = ccbDoc->currentIndex();
    // Index 0 is the blank row and -1 means no selection; neither can be deleted.
    if (index < 1)
        return;
    const QString question = lv(TalonDialogTexts::DeleteDoctorQuestion) + QStringLiteral(" \"")
        + ccbDoc->ColumnText(index, DocName) + QStringLiteral("\"?");
    if (!AppMessageBox::askDelete(question, this, AppMessageBox::Icon::Error))
        return;
    // The doctor is deleted from the database before the item leaves the list, keyed by personal
    // code.
    DeleteReferringDoctor(m_module.Hdbc1, ccbDoc->ColumnText(index, DocPcode));
    {
        // Signals are blocked while the item is removed; the Referral tick is then reset
        // explicitly.
        const QSignalBlocker block(ccbDoc);
        ccbDoc->removeItem(index);
    }
    ccbDoc->setCurrentIndex(0);
    ccbDocChange();
    ccbDoc->setFocus();
}

void TfmDlgSKTalons::btReadCodeClick()
{
    // Searches from the From day up to, but not including, the day after Till, so the whole Till
    // day counts. Dates are passed as yyyy-MM-dd text.
    const QList<QVariantList> rows = Sql::Rows(m_module.Hdbc1,
        QStringLiteral("SELECT Suacode, Subcode, Succode, Sudcode FROM surgery"
                       " WHERE Pacid = :pacid AND Dat >= :from AND Dat < :after ORDER BY Dat, Suid"),
        {{QStringLiteral("pacid"), PatientPacid()},
            {QStringLiteral("from"), dtpFrom->Date().toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("after"), dtpTill->Date().addDays(1).toString(QStringLiteral("yyyy-MM-dd"))}});
    // Each of the four code columns goes in with count 1; AddManipulationCode skips blanks and
    // adds repeats onto one row.
    for (const QVariantList& row : rows) {
        for (const QVariant& code : row)
            asgKodi->AddManipulationCode(code.toString(), 1);
    }
}

// ---- checks, saving and printing ---------------------------------------------------------

TTalonCheck TfmDlgSKTalons::Check() const
{
    TTalonCheck check;
    check.Series = edSerija->text();
    check.Number = edNr->text();
    check.From = dtpFrom->Date();
    check.Till = dtpTill->Date();
    // Any current item counts as chosen, "00" included; only -1 fails.
    check.FirstCategoryChosen = ccbAtbrKat1->currentIndex() >= 0;
    check.SecondCategoryChosen = ccbAtbrKat2->currentIndex() >= 0;
    check.DoctorChosen = ccbDoc->currentIndex() > 0;
    check.Referral = cbNosuut->isChecked();
    check.DiagPamat = edDiagPamat->currentText();
    check.DiagBlakus = edDiagBlakus->currentText();
    check.DiagBlakus2 = edDiagBlakus2->currentText();
    check.DiagBlakus3 = edDiagBlakus3->currentText();
    check.ProfApsk = edProfApsk->currentText();
    return check;
}

// Gathers everything the report and WriteFields need. The doctor stays default-built when the
// blank row is chosen, the episode is shifted to its stored value 1..7, and the insurer code is
// empty for the blank row.
TTalonForm TfmDlgSKTalons::Form() const
{
    TTalonForm form;
    form.Series = edSerija->text();
    form.Number = edNr->text();
    form.Payer = cbMaksaat->currentIndex();
    form.Month = edMonth->text();
    form.Unit = cbStruktVien->currentIndex();
    form.From = dtpFrom->Date();
    form.Till = dtpTill->Date();
    form.Category1 = ccbAtbrKat1->CurrentColumnText(0);
    form.Category2 = ccbAtbrKat2->CurrentColumnText(0);
    if (ccbDoc->currentIndex() > 0)
        form.Doctor = {ccbDoc->CurrentColumnText(DocName), ccbDoc->CurrentColumnText(DocPcode),
            ccbDoc->CurrentColumnText(DocSpec), ccbDoc->CurrentColumnText(DocWorkcode)};
    form.Referral = cbNosuut->isChecked();
    form.DiagPamat = edDiagPamat->currentText();
    form.DiagBlakus = edDiagBlakus->currentText();
    form.DiagBlakus2 = edDiagBlakus2->currentText();
    form.DiagBlakus3 = edDiagBlakus3->currentText();
    form.ProfApsk = edProfApsk->currentText();
    form.Episode = cbEpizode->currentIndex() + 1;
    form.HelpType = cbHelpType->currentIndex();
    for (int i = 0; i < 9; ++i)
        form.Visits[i] = Visits[i]->value();
    form.ToSpecialist = cbNosuzKons->isChecked();
    form.ToHospital = cbNosuzStac->isChecked();
    form.ToAuxiliary = cbNosuzPalig->isChecked();
    form.Codes = asgKodi->Rows();
    form.InsuranceCode = ccbInsurance->currentIndex() > 0 ? ccbInsurance->CurrentColumnText(InsCode) : QString();
    form.SubstituteCode = edAizvPCode->text();
    return form;
}

bool TfmDlgSKTalons::ValidateTalon()
{
    // Pads the number first, so text still in the edit, such as "5", is checked as "000005".
    edNrExit();
    const TTalonRefusal refusal = CheckTalon(Check());
    if (refusal.isEmpty())
        return true;
    AppMessageBox::error(refusal.Message, this);
    // Finds the control by the name CheckTalon returns; those names must match the object names
    // set in BuildControls.
    NamedChild<QWidget>(this, refusal.Control)->setFocus();
    return false;
}

void TfmDlgSKTalons::WriteFields(TOEDataSet* ds)
{
    using namespace TalonDialogTexts;
    const TTalonForm form = Form();
    // The current time with its milliseconds removed, so Dat and Dat_changed get whole seconds.
    const QDateTime now = QDateTime(QDate::currentDate(), QTime::currentTime().addMSecs(-QTime::currentTime().msec()));
    const auto set
        = [ds](const char* column, const QVariant& value) { ds->FieldByName(QLatin1String(column))->SetValue(value); };
    set("Pacid", PatientPacid());
    // Dat is the creation time and is set only while empty; Dat_changed is set on every save.
    if (ds->FieldByName(QStringLiteral("Dat"))->IsNull())
        set("Dat", now);
    set("Dat_changed", now);

    // A changed series or number gives the coupon a new identifier; one
    // that stays keeps its identifier.
    const QString talnr = form.Series + form.Number;
    // A new identifier is drawn for a new coupon, for a changed series or number, or when none is
    // stored. The callback counts existing rows, so MakeTalid draws again while the identifier is
    // in use.
    if (IsNew || talnr != talonField(ds, "Talnr") || talonField(ds, "Talid").isEmpty()) {
        set("Talid", MakeTalid(talnr, [this](const QString& talid) {
            return Sql::Scalar(m_module.Hdbc1, QStringLiteral("SELECT COUNT(*) FROM sktalons WHERE Talid = :talid"),
                       {{QStringLiteral("talid"), talid}})
                       .toInt()
                > 0;
        }));
    }
    set("Talnr", talnr);
    set("Maks_kods", form.Payer);
    set("Atsk_men", edMonth->value());
    set("Strukt_vien", form.Unit);
    set("Datfrom", form.From);
    set("Dattill", form.Till);
    set("Atbkk", form.Category1 + form.Category2);
    set("Docpcode", form.Doctor.Pcode);
    set("Docspec", form.Doctor.Spec);
    set("Dociest", form.Doctor.Workcode);
    set("Ir_nosuut", form.Referral);
    set("Diagpamat", form.DiagPamat);
    set("Diagblakus", form.DiagBlakus);
    set("Diagblakus2", form.DiagBlakus2);
    set("Diagblakus3", form.DiagBlakus3);
    set("Profapsk", form.ProfApsk);
    set("Aprepizode", form.Episode);
    set("Pveids", form.HelpType);
    for (int i = 0; i < 9; ++i)
        set(VisitFields[i], form.Visits[i]);
    set("Nosutits", NosutitsValue(form.ToSpecialist, form.ToHospital, form.ToAuxiliary));
    set("Apdr_kods", form.InsuranceCode);
    // A code of which nothing was typed is no code.
    const bool substitute = form.SubstituteCode.contains(QRegularExpression(QStringLiteral("\\d")));
    set("Aizv_pk", substitute ? form.SubstituteCode : QString());
    // Skf_id is filled only while it is null, so a stored value is kept.
    if (ds->FieldByName(QStringLiteral("Skf_id"))->IsNull())
        set("Skf_id", DefaultFundId);
}

bool TfmDlgSKTalons::btSaveClick()
{
    // The order matters: check, open the edit, write the fields, post. A refused check or a failed
    // Edit leaves the dataset and the dialog as they were.
    if (!ValidateTalon())
        return false;
    TOEDataSet* ds = DataSet();
    if (!m_edit.Edit(ds))
        return false;
    WriteFields(ds);
    // The coupon and its manipulations are written together or not at all.
    return m_edit.Post([&] {
        WriteCouponManipulations(m_module.Hdbc1, ds->FieldByName(QStringLiteral("Sktid"))->AsInteger(),
            asgKodi->Rows());
    });
}

void TfmDlgSKTalons::done(int result)
{
    // Whatever closes the dialog without saving undoes the edit it began;
    // the data module cancels a new row itself.
    if (result != QDialog::Accepted)
        m_edit.Cancel();
    QDialog::done(result);
}

bool TfmDlgSKTalons::btPrintClick(QObject* sender)
{
    if (!ValidateTalon())
        return false;
    // Prints when the sender is btPrint and previews otherwise. The checks run, but nothing is
    // saved.
    return PrintTalon(sender == btPrint, this, CurrentPatientOf(*m_module.setPatient), Form());
}

QVariant TfmDlgSKTalons::PatientPacid() const
{
    // The Pacid of the module's current patient row; btReadCodeClick, FillLists and WriteFields
    // use it.
    return CurrentPatientOf(*m_module.setPatient)(QStringLiteral("Pacid"));
}

// ---- statements ---------------------------------------------------------------------------

QString LastTalonNumber(THdbc* hdbc)
{
    // Takes the row with the highest Sktid, the most recently added one, whatever its number.
    return Sql::Scalar(hdbc, QStringLiteral("SELECT Talnr FROM sktalons ORDER BY Sktid DESC LIMIT 1")).toString();
}

void WriteCouponManipulations(THdbc* hdbc, int sktid, const QList<TCouponCode>& rows)
{
    // Replaces the coupon's rows outright: every existing row is deleted, then the grid's rows are
    // inserted in order.
    Sql::Exec(hdbc, QStringLiteral("DELETE FROM sktalons_manip WHERE Sktid = :sktid"),
        {{QStringLiteral("sktid"), sktid}});
    for (const TCouponCode& row : rows) {
        const QString code = row.Code.trimmed();
        // Blank grid rows are skipped, and codes are stored trimmed.
        if (code.isEmpty())
            continue;
        Sql::Exec(hdbc,
            QStringLiteral("INSERT INTO sktalons_manip (Sktid, Kods, Skaits) VALUES (:sktid, :kods, :skaits)"),
            {{QStringLiteral("sktid"), sktid}, {QStringLiteral("kods"), code}, {QStringLiteral("skaits"), row.Count}});
    }
}

std::optional<QString> ManipulationName(THdbc* hdbcDati, const QString& code)
{
    const QList<QVariantList> rows = Sql::Rows(hdbcDati,
        QStringLiteral("SELECT manip FROM manipulacijas WHERE kods = :kods"), {{QStringLiteral("kods"), code}});
    if (rows.isEmpty())
        return std::nullopt;
    // With several matching rows, the first row's name is returned.
    return rows.first().value(0).toString();
}
