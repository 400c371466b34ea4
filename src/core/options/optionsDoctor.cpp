// The options form's commands on the doctor's page: the speciality list from
// the reference database and the doctor's personal code written to patients.

#include "core/common/Funkc.h"
#include "core/common/FunkcLists.h"
#include "core/common/InputQuery.h"
#include "core/options/options.h"
#include "platform/db/EODBC.h"
#include "platform/db/OneOffSql.h"
#include "platform/widgets/AppMessageBox.h"

namespace {
const QString InputCaption = QStringLiteral("Ievade");
const QString InputPrompt = QStringLiteral("Ārsta personas kods");
const QString MsgBadCode = QStringLiteral("Nekorekts personas kods.");
const QString AskChangeCode
    = QStringLiteral("Vai esat pārliecināts, ka vēlaties nomainīt visiem pacientiem ārsta personas kodu uz ");
const QString MsgCodeChanged = QStringLiteral("Nomainīts pacientu ārsta personas kods.");
} // namespace

void TfmOptions::LoadSpecialities()
{
    // Without the reference database the stored choice is kept (OK does not
    // overwrite it), so the doctor can still work once told.
    if (THdbc* reference = ReferenceDatabase())
        FillSpecialities(ccbDocSpec, reference);
}

void TfmOptions::Button4Click()
{
    QString code;
    if (!InputQuery(InputCaption, InputPrompt, code) || code.isEmpty())
        return;
    if (!IsValidPersonalCode(code)) {
        AppMessageBox::error(MsgBadCode, this);
        return;
    }
    if (!AppMessageBox::askYesNo(AskChangeCode + code, this))
        return;
    Sql::Exec(Hdbc1, QStringLiteral("UPDATE patient SET Paa_pcode = :code WHERE Paa_pcode IS NULL OR Paa_pcode = ''"),
        {{QStringLiteral("code"), code}});
    emit patientsChanged();
    AppMessageBox::information(MsgCodeChanged, this);
}
