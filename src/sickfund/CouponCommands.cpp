/*
 * Checks the fund settings needed for the monthly coupon export and opens the export and journal
 * dialogs. The check is a separate function of three strings that returns the message of the first
 * rule broken, or empty text. OpenCouponExport passes it the user settings and shows an error box
 * instead of the dialog when that text is not empty.
 */
#include "sickfund/CouponCommands.h"

#include "core/options/UserSettings.h"
#include "platform/widgets/AppMessageBox.h"
#include "sickfund/dialogSKTalonsAtskaite.h"
#include "sickfund/dialogSKTalonsReport.h"

namespace CouponCommandTexts {

const char* const NoSubmitterCode
    = "Nav ievadīta slimokases reģistrācijas atslēga.\nOrdivale ir nepieciešams reģistrēt jaunu atslēgu VOVAAā.";
const char* const NoFundCode = "Nav ievadīts slimokases kods.";
const char* const NoInstitutionCode = "Nav ievadīts korekts iestādes kods.";

} // namespace CouponCommandTexts

QString CouponExportSettingsRefusal(const QString& submitterCode, const QString& fundCode,
    const QString& institutionCode)
{
    using namespace CouponCommandTexts;
    // The checks run in this order and only the first failure is reported: a submitter code
    // "12345" gives this message even when the fund code is also wrong.
    if (submitterCode.trimmed().size() != 4)
        return QString::fromUtf8(NoSubmitterCode);
    if (fundCode.trimmed().size() != 2)
        return QString::fromUtf8(NoFundCode);
    const QString institution = institutionCode.trimmed();
    // "123-45678" has 9 characters but is refused for its "-"; "12345678" is refused for having 8.
    if (institution.size() != 9 || institution.contains(u'-'))
        return QString::fromUtf8(NoInstitutionCode);
    return {};
}

void OpenCouponExport(THdbc& practice, QWidget* owner)
{
    const TUserSettings& settings = UserSettings();
    const QString refusal
        = CouponExportSettingsRefusal(settings.DocSKUserName(), settings.DocSlKaseKods(), settings.DocCode());
    if (!refusal.isEmpty()) {
        AppMessageBox::error(refusal, owner);
        return;
    }
    // The dialog is built only after the check passes and lives on the stack until its modal loop
    // ends.
    TfmDlgSKTalonsAtskaite dialog(practice, owner);
    dialog.exec();
}

void OpenCouponJournal(TDM1& module, QWidget* owner)
{
    TfmDlgSKTalonsReport dialog(module, owner);
    dialog.exec();
}
