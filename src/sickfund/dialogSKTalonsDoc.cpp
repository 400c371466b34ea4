/*
 * Checks a new referring doctor field by field, inserts him into table doctor unless his personal
 * code is already there, and also deletes and lists doctors for the coupon dialog. The dialog
 * fills its specialty list from the reference database the first time it is shown. On save it
 * trims the names and runs CheckNewDoctor. On a refusal it shows the message and focuses the
 * control named in the refusal. Otherwise it calls AddReferringDoctor on the practice database and
 * closes with Accepted, or with QMessageBox::Yes when the code already existed.
 */
#include "sickfund/dialogSKTalonsDoc.h"

#include "core/common/Funkc.h"
#include "core/errors/ApplicationErrors.h"
#include "platform/db/OneOffSql.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/NamedChild.h"
#include "sickfund/ColumnCombo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace DoctorTexts {

const char* const Caption = "Ārsta pievienošana";
const char* const First = "Vārds";
const char* const Last = "Uzvārds";
const char* const PCode = "Personas kods";
const char* const Spec = "Specialitāte";
const char* const WorkCode = "Iestādes kods";
const char* const Save = "&Saglabāt";
const char* const Cancel = "Atcelt";
const char* const NoFirst = "Tukšs ārsta vārda lauks.";
const char* const NoLast = "Tukšs ārsta uzvārda lauks.";
const char* const FirstTooLong = "Ārsta vārds ir garāks par 20 burtiem.";
const char* const LastTooLong = "Ārsta uzvārds ir garāks par 20 burtiem.";
const char* const BadPCode = "Nekorekts ārsta personas kods.";
const char* const NoSpec = "Nav izvēlēta ārsta specialitāte.";
const char* const BadWorkCode = "Tukšs ārsta darbavietas koda lauks.";
const char* const Exists = "Ārsts ar šādu personas kodu jau ekistē.";
// Masks: six digits, "-", five digits; four digits, "-", five digits.
const char* const PCodeMask = "999999-99999; ";
const char* const WorkCodeMask = "9999-99999; ";
// The columns of table doctor hold names of this many characters.
constexpr int NameLength = 20;

} // namespace DoctorTexts

namespace {

// The trimmed code must have exactly the given length and no inner space. A blank mask position is
// a space, so "123456-12   " trims to 9 characters and fails, and "123 56-12345" fails on the
// inner space.
bool doctorCodeHasLength(const QString& text, int length)
{
    const QString code = text.trimmed();
    return code.size() == length && !code.contains(u' ');
}

} // namespace

TDoctorRefusal CheckNewDoctor(const TNewDoctor& doctor)
{
    using namespace DoctorTexts;
    // Pairs the message with the control's object name, which btSaveClick uses to find and focus
    // that control.
    const auto refuse = [](const char* message, const char* control) {
        return TDoctorRefusal{lv(message), QLatin1String(control)};
    };
    // The checks run in the order of the form's fields, and the first failure returns, so the user
    // sees one message at a time.
    if (doctor.First.trimmed().isEmpty())
        return refuse(NoFirst, "edFirst");
    // Length is counted on the trimmed text: 20 characters pass and 21 are refused.
    if (doctor.First.trimmed().size() > NameLength)
        return refuse(FirstTooLong, "edFirst");
    if (doctor.Last.trimmed().isEmpty())
        return refuse(NoLast, "edLast");
    if (doctor.Last.trimmed().size() > NameLength)
        return refuse(LastTooLong, "edLast");
    // 12 is six digits, the hyphen and five digits. The trimmed code must also pass
    // IsValidPersonalCode.
    if (!doctorCodeHasLength(doctor.Pcode, 12) || !IsValidPersonalCode(doctor.Pcode.trimmed()))
        return refuse(BadPCode, "edPCode");
    // Spec is the code column of the chosen specialty. It is empty when none is chosen, as after
    // FormShow.
    if (doctor.Spec.isEmpty())
        return refuse(NoSpec, "cbSpec");
    // 10 is four digits, the hyphen and five digits. Only the shape is checked here.
    if (!doctorCodeHasLength(doctor.Workcode, 10))
        return refuse(BadWorkCode, "edWorkCode");
    return {};
}

TDoctorAdded AddReferringDoctor(THdbc* hdbc, const TNewDoctor& doctor)
{
    // Compares the code exactly as passed, including the mask's hyphen.
    const bool exists = Sql::Scalar(hdbc, QStringLiteral("SELECT COUNT(*) FROM doctor WHERE Pcode = :pcode"),
                            {{QStringLiteral("pcode"), doctor.Pcode}})
                            .toInt()
        > 0;
    if (exists)
        return TDoctorAdded::AlreadyThere;
    // Values go in as bound parameters, as given. The names arrive trimmed from Doctor().
    Sql::Exec(hdbc,
        QStringLiteral("INSERT INTO doctor (Last, First, Pcode, Spec, Workcode)"
                       " VALUES (:last, :first, :pcode, :spec, :workcode)"),
        {{QStringLiteral("last"), doctor.Last}, {QStringLiteral("first"), doctor.First},
            {QStringLiteral("pcode"), doctor.Pcode}, {QStringLiteral("spec"), doctor.Spec},
            {QStringLiteral("workcode"), doctor.Workcode}});
    return TDoctorAdded::Inserted;
}

void DeleteReferringDoctor(THdbc* hdbc, const QString& pcode)
{
    // Removes every row that has this personal code.
    Sql::Exec(hdbc, QStringLiteral("DELETE FROM doctor WHERE Pcode = :pcode"), {{QStringLiteral("pcode"), pcode}});
}

QList<TCouponDoctor> ReadReferringDoctors(THdbc* hdbc)
{
    QList<TCouponDoctor> doctors;
    // Sorted by surname, then first name, under the LV collation. Each doctor's display name is
    // the surname and first name joined by one space, followed by the code, specialty and work
    // code.
    for (const QVariantList& row : Sql::Rows(hdbc,
             QStringLiteral(
                 "SELECT Last, First, Pcode, Spec, Workcode FROM doctor ORDER BY Last COLLATE LV, First COLLATE LV")))
        doctors.append({row.value(0).toString() + u' ' + row.value(1).toString(), row.value(2).toString(),
            row.value(3).toString(), row.value(4).toString()});
    return doctors;
}

TfmDlgSKTalonsDoc::TfmDlgSKTalonsDoc(THdbc& practice, THdbc& reference, QWidget* owner)
    : QDialog(owner)
    , m_practice(practice)
    , m_reference(reference)
{
    using namespace DoctorTexts;
    setObjectName(QStringLiteral("fmDlgSKTalonsDoc"));
    setWindowTitle(lv(Caption));
    setModal(true);
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    edFirst = edit("edFirst");
    edLast = edit("edLast");
    edPCode = edit("edPCode");
    edPCode->setInputMask(QLatin1String(PCodeMask));
    cbSpec = new TColumnComboBox("cbSpec", 2, 1, this);
    // Room for the longest specialty name in the list.
    cbSpec->setMinimumContentsLength(34);
    edWorkCode = edit("edWorkCode");
    edWorkCode->setInputMask(QLatin1String(WorkCodeMask));

    btSave = new QPushButton(lv(Save), this);
    btSave->setObjectName(QStringLiteral("btSave"));
    btSave->setDefault(true);
    btCancel = new QPushButton(lv(Cancel), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    // Enter in a field triggers Save, the default button, not Cancel.
    btCancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(lv(First), edFirst);
    form->addRow(lv(Last), edLast);
    form->addRow(lv(PCode), edPCode);
    form->addRow(lv(Spec), cbSpec);
    form->addRow(lv(WorkCode), edWorkCode);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btSave);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(btSave, &QPushButton::clicked, this, [this] { RunGuarded([this] { btSaveClick(); }); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmDlgSKTalonsDoc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The list is filled only while it is empty, so showing the same dialog again keeps the list
    // and the current choice.
    if (!event->spontaneous() && cbSpec->count() == 0)
        FormShow();
}

void TfmDlgSKTalonsDoc::FormShow()
{
    FillSpecialities(cbSpec, &m_reference);
    // No specialty is preselected, so saving without choosing one is refused with NoSpec.
    cbSpec->setCurrentIndex(-1);
}

QString TfmDlgSKTalonsDoc::GetSpecCode() const
{
    return cbSpec->CurrentColumnText(0);
}

TNewDoctor TfmDlgSKTalonsDoc::Doctor() const
{
    return {edFirst->text().trimmed(), edLast->text().trimmed(), edPCode->text(), GetSpecCode(), edWorkCode->text()};
}

void TfmDlgSKTalonsDoc::btSaveClick()
{
    // The trimmed names are written back, so the fields show exactly what will be stored.
    edFirst->setText(edFirst->text().trimmed());
    edLast->setText(edLast->text().trimmed());
    const TNewDoctor doctor = Doctor();
    const TDoctorRefusal refusal = CheckNewDoctor(doctor);
    if (!refusal.isEmpty()) {
        AppMessageBox::error(refusal.Message, this);
        NamedChild<QWidget>(this, refusal.Control)->setFocus();
        return;
    }
    if (AddReferringDoctor(&m_practice, doctor) == TDoctorAdded::AlreadyThere) {
        AppMessageBox::warning(lv(DoctorTexts::Exists), this);
        // A result distinct from Accepted and Rejected lets the caller tell a duplicate code from
        // a fresh insert or a cancel.
        done(QMessageBox::Yes);
        return;
    }
    accept();
}
